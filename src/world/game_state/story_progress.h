#pragma once

#include <cstddef>
#include <cstdint>

#include "world/game_state/cheat_rules.h"

// The story-progress record of the World: pools, tournaments, day, money, songs,
// talk events, the day's entries, the PC cheat rules and the finale figures. Its
// layout is fixed: fight records and the world hash walk it byte for byte.
struct StoryProgress {
    static constexpr int kPoolRows = 272;
    static constexpr int kTournaments = 56;
    static constexpr int kSongs = 210;
    static constexpr int kEventWords = 5; // 160 talk-event done marks
    static constexpr std::int32_t kMoneyMax = 99999999;

    std::int8_t pool_states[kPoolRows][9];      // 0 not beaten, 1 beaten, -1 nobody there
    std::uint8_t won_tournaments[kTournaments]; // 1 won; 255 when there is no fixed opponent
    std::int32_t day;
    std::int32_t money;
    std::uint8_t beaten;
    std::uint8_t songs[kSongs]; // one state byte per song, 0 = not owned
    std::uint8_t reserved_2723;
    std::uint32_t events_done[kEventWords]; // event i is bit i % 32 of word i / 32
    std::int32_t lineup[4];                 // tournament per entry slot, -1 none
    std::int32_t cycles;
    std::int32_t days_played;
    CheatRules rules;
    std::uint8_t reserved_2774[2];
    std::int32_t map_spin_money;
    std::int32_t area_selected; // entry slot x 2 + night, -1..7
    std::int32_t class_wins_at_entry;
    std::int32_t ranker_wins_at_entry;
    std::int32_t talk_src;
    std::int32_t talk_dst;
    std::uint8_t finale_set;
    std::uint8_t reserved_2801[3];
    std::int32_t finale_durability;
    std::int32_t finale_ammo[4];
    std::uint8_t finale_ready[4];
    std::uint8_t finale_broken[4];
};
static_assert(sizeof(StoryProgress) == 2832);
static_assert(offsetof(StoryProgress, won_tournaments) == 2448);
static_assert(offsetof(StoryProgress, day) == 2504);
static_assert(offsetof(StoryProgress, money) == 2508);
static_assert(offsetof(StoryProgress, beaten) == 2512);
static_assert(offsetof(StoryProgress, songs) == 2513);
static_assert(offsetof(StoryProgress, events_done) == 2724);
static_assert(offsetof(StoryProgress, lineup) == 2744);
static_assert(offsetof(StoryProgress, days_played) == 2764);
static_assert(offsetof(StoryProgress, map_spin_money) == 2776);
static_assert(offsetof(StoryProgress, cycles) == 2760);
static_assert(offsetof(StoryProgress, rules) == 2768);
static_assert(offsetof(StoryProgress, rules) + offsetof(CheatRules, tune_divisor) == 2770);
static_assert(offsetof(StoryProgress, rules) + offsetof(CheatRules, shop_divisor) == 2772);
static_assert(offsetof(StoryProgress, rules) + offsetof(CheatRules, money_won) == 2773);
static_assert(offsetof(StoryProgress, area_selected) == 2780);
static_assert(offsetof(StoryProgress, talk_dst) == 2796);
static_assert(offsetof(StoryProgress, class_wins_at_entry) == 2784);
static_assert(offsetof(StoryProgress, ranker_wins_at_entry) == 2788);
static_assert(offsetof(StoryProgress, talk_src) == 2792);
static_assert(offsetof(StoryProgress, finale_set) == 2800);
static_assert(offsetof(StoryProgress, finale_durability) == 2804);
static_assert(offsetof(StoryProgress, finale_ammo) == 2808);
static_assert(offsetof(StoryProgress, finale_ready) == 2824);
static_assert(offsetof(StoryProgress, finale_broken) == 2828);
