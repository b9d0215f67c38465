/*
 * Maps an event kind to its trace word by position, so the names must keep the order of
 * CombatEvent::Kind.
 */
#include "world/weapons/combat_event.h"

const char* combat_event_name(std::uint8_t kind)
{
    static const char* const kNames[] = {"impact", "muzzle",    "hit",          "destroyed", "break",
                                         "popup",  "lock done", "lock warning", "refill",    "weapon open",
                                         "rumble", "shot hit",  "beam hit"};
    return kind < sizeof kNames / sizeof kNames[0] ? kNames[kind] : "?";
}
