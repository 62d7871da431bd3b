#pragma once

namespace Zarel::Ui {

/// Makes the toolkit's components known to templates and to the rest of reflection.
void RegisterTypes();

}  // namespace Zarel::Ui
