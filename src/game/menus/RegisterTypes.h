#pragma once

/// The menus' share of `RegisterGameTypes`.
void RegisterMenuTypes();
