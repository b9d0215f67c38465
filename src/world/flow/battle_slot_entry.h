/*
 * Lays out one rumble entrant as a flat, fixed-size record: parts, pilot, start and the ticket it
 * was drawn with. The set-up, the entry scenes and the repair bill all read the same row, so a
 * changed meaning reaches all of them. The checks at the end pin the size and the main offsets,
 * and the reserved bytes are the padding that keeps them there.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// A rumble ticket: who an entrant is and where it was drawn from.
struct RumbleTicket {
    std::int32_t opponent; // -1 none
    std::int32_t kind;     // 0 alternate, 1 primary, 2 fixed
    std::int32_t pool_row;
    std::int32_t column;
    std::int32_t tournament;
};
static_assert(sizeof(RumbleTicket) == 20);

// One entrant of a rumble fight.
struct BattleSlotEntry {
    struct Part {
        // An id of -1 is an empty place, for which the fight result charges no repair.
        std::int16_t id;
        std::int8_t tune;
        std::uint8_t reserved_3;
    };

    std::int16_t f_00;
    Part body;
    Part leg;
    // Places 0 and 1 are priced as arm weapons, 2 and 3 as back weapons.
    Part weapons[4];
    Part chip;
    std::int16_t color;
    std::int16_t sticker;
    std::int16_t options[10];
    std::uint8_t reserved_54[2];
    std::int16_t pilot_identity;
    std::int16_t pilot_gantrek_identity;
    std::int16_t pilot_team;
    std::int16_t pilot_f_06;
    // The "destruction-value" curve, kept in its stored float form.
    float destruction_base;
    float destruction_at_mid;
    float destruction_at_max;
    std::uint8_t destruction_mid;
    std::int8_t destruction_negative;
    std::int16_t reaction;
    std::int16_t f_1a;
    std::uint8_t reserved_82[2];
    std::int16_t level;
    std::int16_t ai_profile;
    std::int16_t player; // seat 0..3, -1 computer pilot, -2 nobody
    std::uint8_t reserved_90[2];
    std::int32_t value;
    RumbleTicket ticket;
    // The value 1 is the one tested for: it raises the entrant's rank when an opponent is chosen
    // and selects its entry event.
    std::int32_t queue;
    std::int32_t start[3];
    std::uint8_t start_flag;
    // Starts at 133 and ends at 173, so three reserved bytes round the row up to 176.
    char name[40];
    std::uint8_t reserved_173[3];
};
static_assert(sizeof(BattleSlotEntry) == 176);
static_assert(offsetof(BattleSlotEntry, body) == 2);
static_assert(offsetof(BattleSlotEntry, leg) == 6);
static_assert(offsetof(BattleSlotEntry, weapons) == 10);
static_assert(offsetof(BattleSlotEntry, chip) == 26);
static_assert(offsetof(BattleSlotEntry, color) == 30);
static_assert(offsetof(BattleSlotEntry, options) == 34);
static_assert(offsetof(BattleSlotEntry, pilot_identity) == 56);
static_assert(offsetof(BattleSlotEntry, destruction_base) == 64);
static_assert(offsetof(BattleSlotEntry, destruction_mid) == 76);
static_assert(offsetof(BattleSlotEntry, reaction) == 78);
static_assert(offsetof(BattleSlotEntry, level) == 84);
static_assert(offsetof(BattleSlotEntry, player) == 88);
static_assert(offsetof(BattleSlotEntry, value) == 92);
static_assert(offsetof(BattleSlotEntry, ticket) == 96);
static_assert(offsetof(BattleSlotEntry, queue) == 116);
static_assert(offsetof(BattleSlotEntry, start) == 120);
static_assert(offsetof(BattleSlotEntry, start_flag) == 132);
static_assert(offsetof(BattleSlotEntry, name) == 133);
