#pragma once
// The parts of a desktop run that every mode shares: the data and asset
// folders it uses, and the game in a window until it ends (the desktop
// executable's window mode, and the native host start of libgame).
#include <string>

#include "app/DesktopGame.h"
#include "app/DesktopOptions.h"

inline constexpr int kExitFailed = 1;
inline constexpr int kExitRefused = 2;

// Makes the data directory when it is missing and saves go there from now on;
// false, said on standard error, when it cannot be used.
bool UseDataDir(const std::string& dir);

// Pictures, sounds and the font come from `dir`. The game still runs (and
// saves) without them; a folder that cannot give them is named.
void UseAssets(const std::string& dir);

// Both of the options' folders; false when the data directory cannot be used.
bool UseFolders(const DesktopOptions& options);

// The game in a window on the options' folders with `host` answering the host
// calls, until it ends: 0; kExitFailed when the data directory cannot be used,
// kExitRefused when the profile cannot be played on.
int RunWindowGame(const DesktopOptions& options, DesktopGame::Host host);
