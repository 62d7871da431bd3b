#pragma once

/// Connects the menus to the game services: their messages come up in a dialog, and the profile's screens follow the
/// local profile.
void ConnectMenus();
