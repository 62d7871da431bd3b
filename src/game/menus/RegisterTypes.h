#pragma once

/// The menus' and the start-up's share of `RegisterGameTypes`.
void RegisterMenuTypes();
