/*
 * Names the outcomes that a save and a sync can report.
 */
#pragma once

namespace Zarel::Saving {

enum class SaveResult { Success, Error, NotRequired };
enum class SyncResult { Success, Conflict, Failed, Error };

}  // namespace Zarel::Saving
