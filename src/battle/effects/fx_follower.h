#pragma once

#include <cstdint>

#include "battle/effects/emitter_handle.h"

// An effect that follows a fighter who picked up an item.
struct FxFollower {
    EmitterHandle handle = kNoEmitter;
    std::int32_t fighter = -1;
    std::int32_t spare = 0;

    friend bool operator==(const FxFollower&, const FxFollower&) = default;
};
