#pragma once

#include <string>

// Results of run_setup.
inline constexpr int kSetupDataReady = 0; // the game data is in place
inline constexpr int kSetupClosed = 1;    // the user quit first, or the data is still missing
inline constexpr int kSetupFailed = 2;    // the setup window could not run (it printed why)

// The setup takes the launch options' data folder (data_dir), not the options record,
// so it does not depend on the application shell.

// true when the data folder holds manifest.sexp.
bool game_data_present(const std::string& data_dir);
// Runs the first-run setup in its own window on the data folder.
int run_setup(const std::string& data_dir);
