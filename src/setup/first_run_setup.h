#pragma once

struct LaunchOptions;

// Results of run_setup.
inline constexpr int setup_data_ready = 0; // the game data is in place
inline constexpr int setup_closed = 1;     // the user quit first, or the data is still missing
inline constexpr int setup_failed = 2;     // the setup window could not run (it printed why)

// true when the data folder holds manifest.sexp.
bool game_data_present(const LaunchOptions& options);
// Runs the first-run setup in its own window on the data folder.
int run_setup(const LaunchOptions& options);
