#pragma once

#include "battle/effects/emitter_handle.h"

// The emitters of one exhaust point of a fighter.
struct FxExhaust {
    EmitterHandle burst_a = 0;
    EmitterHandle burst_b = 0;
    EmitterHandle stop_burst = 0;

    friend bool operator==(const FxExhaust&, const FxExhaust&) = default;
};
