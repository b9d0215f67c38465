#pragma once

#include <string>

// Results of run_setup.
inline constexpr int kSetupDataReady = 0; // the game data is in place
inline constexpr int kSetupClosed = 1;    // the user quit first, or the data is still missing
inline constexpr int kSetupFailed = 2;    // the setup window could not run (it printed why)

enum class GameData {
    present,  // manifest.sexp is a regular file
    missing,  // nothing named manifest.sexp: the setup may make the data
    unusable, // something else stands there (a folder, a FIFO, a device), or an empty file
};

inline constexpr const char* kEmptyManifestReason =
    "empty, it lists no files (move the data folder aside to extract the game again)";

// What the data folder's manifest.sexp is; when unusable, error reads
// "<data_dir>/manifest.sexp: not a regular file", or the empty reason after the path.
GameData find_game_data(const std::string& data_dir, std::string& error);
// true when the data folder holds manifest.sexp as a regular file.
bool game_data_present(const std::string& data_dir);
