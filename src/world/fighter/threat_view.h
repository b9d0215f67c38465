#pragma once

#include <cstdint>

// A copy of the shots threatening one fighter, summarised for the computer pilot.
struct ThreatView {
    static constexpr int kLockedAtMe = 9;
    static constexpr int kIncoming = 29;
    static constexpr int kMelee = 4;
    static constexpr int kLasers = 4;

    struct Summary {
        std::int32_t shot = -1;
        std::int32_t position[3]{};
        std::int32_t motion[3]{}; // velocity; the previous position in the melee list
        std::uint16_t seen_mask = 0;
        std::int32_t fighter = -1; // the shooting fighter, -1 none
    };

    Summary locked_at_me[kLockedAtMe];
    std::int32_t locked_at_me_count = 0;
    Summary incoming[kIncoming];
    std::int32_t incoming_count = 0;
    Summary melee[kMelee];
    std::int32_t melee_count = 0;
    Summary lasers[kLasers];
    std::int32_t laser_count = 0;
};
