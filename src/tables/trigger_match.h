#pragma once

#include <cstdint>

// The event trigger chosen for a state change: its row (kTriggerRows when none
// passed) and the state to go to.
struct TriggerMatch {
    int index = 0;
    int32_t state = 0;
};
