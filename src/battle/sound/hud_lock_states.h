#pragma once

#include <cstdint>

// The per-slot lock states of the fight's HUD, two per fighter slot: the first for another
// fighter's multi-lock on the slot, the second for another fighter's main lock on it. The
// fight sounds repeat the lock warning while either is kHudLockWarning.
using HudLockStates = std::int32_t[6][2];

// The state of a lock someone holds on the slot: the panel then shows its lock warning.
inline constexpr std::int32_t kHudLockWarning = 4;
