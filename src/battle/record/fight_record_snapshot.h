#pragma once

#include <string>

struct World;

// A complete plain record of the recorder's fight, or empty when it holds none or no step
// is logged yet. With a World during a recorded fight the record ends with its step count
// and scrubbed whole-state hash; else with -1 and 0.
std::string fight_record_snapshot(const World* world);
