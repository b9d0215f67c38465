#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The asset ids the sample folder's tables and manifest share.
struct SampleIds {
    std::int32_t stage_model = 300;
    std::int32_t stage_textures = 100;
    std::int32_t collision = 400;
    std::int32_t body_models[2] = {310, 311};
    std::int32_t body_textures = 101;
    std::int32_t leg_models[2] = {320, 321};
    std::int32_t leg_textures = 102;
    std::int32_t leg_motion = 330;
    std::int32_t body_motion = 331;
    std::int32_t weapon_block = 340;
    std::int32_t arm_model = 312; // arm A class 0, whose pack a drawn fighter opens
    // The stage objects' props, supply craft and sky craft sets, and the fixed set.
    std::int32_t object_sets[4] = {350, 351, 352, 214};
};

// Texts in the forms the extraction writes; numbers vary with seed only where nothing
// is tied to them.
std::string stage_scene_text(const SampleIds& ids);
std::string sv_graphs_text();
std::string fighter_assets_text(const SampleIds& ids);
std::string collision_grid_text(std::int32_t asset);
// The yard's collision grid: 32 x 4 x 32 cells of 4 x 8 x 4 units about the origin, and its
// floor at y 0 reaching kSampleFloorHalf from the middle each way, as far as the yard's model.
inline constexpr int kSampleGridCells = 32;
inline constexpr int kSampleGridLayers = 4;
inline constexpr int kSampleGridCellXz = 4;
inline constexpr int kSampleFloorHalf = 32;
// Every motion slot of a leg class plays the one clip, so a fighter poses in any motion.
inline constexpr int kSampleMotionSlots = 37;
std::string motion_set_text(std::int32_t asset, std::uint32_t seed);
// The other tables the game reads from the core pack, by file name under tables/, with
// made-up rows for the two builds.
std::vector<std::pair<std::string, std::string>> game_tables(std::uint32_t seed);
// The least the front end's start reads, by file name under tables/: the states and songs
// tables, empty story tables (triggers, tournaments, rules, days, pools, groups, teams,
// identities, colours, stickers, shop stock), and one opponent, pilot, machine and part
// row of each kind. game_tables holds all of them, some with fuller rows.
std::vector<std::pair<std::string, std::string>> front_end_start_tables();
// A route graph of two nodes joined both ways, for stage selector 0.
std::string route_graph_text(std::int32_t asset);

// The story road's schedule: 56 tournaments (tournament d on day d in slot d for days 0..2,
// its rule kSampleRoadRules[d]; tournament 1 at night; the others rule 5), 24 rules of one
// entry fee and a 60-day schedule.
inline constexpr int kSampleTournaments = 56;
inline constexpr int kSampleRules = 24;
inline constexpr int kSampleDays = 60;
inline constexpr int kSampleRoadRules[3] = {0, 22, 23};
inline constexpr int kSampleEntryFee = 500;
std::string road_tournaments_text();
std::string road_rules_text();
std::string road_days_text();
// The event triggers: row 0 plays the sample's one talk on the way from the name entry to the
// club, whatever the day, tournament or night; rows 1..109 match no step.
inline constexpr int kSampleTriggers = 110;
std::string road_triggers_text();
// The fight's bark rules: every chance 0, so the road's fight says nothing.
inline constexpr int kSampleBarkKinds = 35;
std::string road_barks_text();
