#pragma once

#include <cstddef>
#include <cstdint>

#include "world/flow/battle_slot_entry.h"

// One story rumble context: three ticket queues, quotas and the six entrants.
struct RumbleContext {
    struct Queue {
        static constexpr int kTickets = 72;
        RumbleTicket tickets[kTickets];
        std::int32_t drawable;
        std::int32_t count;
        std::int32_t out;
        std::int32_t ready;
    };

    Queue queues[3];
    std::int32_t regular_quota;
    std::int32_t entrants;
    BattleSlotEntry roster[6];
    std::uint8_t fixed_queued;
    std::uint8_t pool_queued[8];
    std::uint8_t reserved_5441[3];
};
// The save's name for a context's ticket queue.
using RumbleQueue = RumbleContext::Queue;

static_assert(sizeof(RumbleContext::Queue) == 1456);
static_assert(sizeof(RumbleContext) == 5444);
static_assert(offsetof(RumbleContext, regular_quota) == 4368);
static_assert(offsetof(RumbleContext, entrants) == 4372);
static_assert(offsetof(RumbleContext, roster) == 4376);
static_assert(offsetof(RumbleContext, fixed_queued) == 5432);
static_assert(offsetof(RumbleContext, pool_queued) == 5433);
