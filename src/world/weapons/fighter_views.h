#pragma once

#include <array>
#include <cstdint>

#include "world/camera/view_frame.h"
#include "world/fighter/fighter_slot.h"
#include "world/world.h"

// Each fighter's view for one step. The sight pass and the lock-on both look through it, and
// its three normalisations are a fair share of a step, so it is worked out once and kept while
// the camera's eye, target, yaw and pitch are what it came from.
class FighterViews {
public:
    // slot: 0 .. World::kFighters - 1, the fighter's place in the world.
    const ViewFrame& of(int slot, const FighterSlot& fighter);

private:
    struct Kept {
        bool valid = false;
        std::array<std::uint32_t, 8> camera{};
        ViewFrame frame{};
    };
    std::array<Kept, World::kFighters> kept_{};
};
