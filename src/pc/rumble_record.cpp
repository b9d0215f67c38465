#include "pc/rumble_record.h"

// No pad is driven yet: rumble comes with the seat-input work.

void rumble_update(RumbleRecord& rumble, BrindleHandle& framework)
{
    (void)framework;
    for (std::int32_t& ticks : rumble.ticks_left)
        ticks = 0;
}

void rumble_on_damage(RumbleRecord& rumble, BrindleHandle& framework, const State& state)
{
    (void)rumble;
    (void)framework;
    (void)state;
}

void rumble_from_events(RumbleRecord& rumble, BrindleHandle& framework, bool drive)
{
    (void)rumble;
    (void)framework;
    (void)drive;
}
