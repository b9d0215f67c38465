/*
 * Appends a zeroed event with its kind, point and three values to the stage's array, and sets the
 * hit and shake counters. When the array is full the event is dropped and nothing tells the
 * caller.
 */
#include "world/stage/stage_event_list.h"

void stage_event_add(StageState& stage, std::uint8_t kind, const fixed::Vec3& position, std::int32_t a,
                     std::int32_t b, std::int32_t c)
{
    if (stage.event_count < 0 || stage.event_count >= StageState::kEvents) {
        return;
    }
    StageEvent e{};
    e.kind = kind;
    e.a = a;
    e.b = b;
    e.c = c;
    e.position[0] = position.x;
    e.position[1] = position.y;
    e.position[2] = position.z;
    stage.events[stage.event_count] = e;
    ++stage.event_count;
}

void stage_set_hit_ticks(StageState& stage, std::int32_t ticks)
{
    stage.hit_ticks = ticks;
}

void stage_set_shake_ticks(StageState& stage, std::int32_t ticks)
{
    stage.shake_ticks = ticks;
}
