#pragma once

#include "brindle/brindle_handle.h"
#include "brindle/brindle_start_config.h"

// Fills the handle with a new framework object holding its defaults.
void brindle_create(BrindleHandle& handle);
// Copies the configuration in and starts the framework; it always reports success.
bool brindle_start(BrindleHandle& handle, const BrindleStartConfig& config);
// Shuts the framework down; safe to run again.
void brindle_shutdown(BrindleHandle& handle);
