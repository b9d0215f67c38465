#pragma once

#include <cstdint>

// What kind of fight the menus ask for; the codes are those of the menus' fight field.
enum class FightKind : std::int32_t {
    kNone = 0,   // nothing asked
    kFight = 1,  // the fight of the current set-up (story, tournament, test drive, versus)
    kShow = 2,   // a fight that is only watched (attract demo, result screen)
    kReplay = 3, // the replay of the last recorded fight
};
