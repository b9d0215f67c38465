#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AreaSelectScreen;
struct FrontEnd;
struct MapWalker;
struct Ui;

// Route kinds as a mask, bit k for kind k.
inline constexpr std::uint32_t kWalkKinds = 0x38; // kinds 3, 4 and 5
inline constexpr std::uint32_t kEntryKind = 0x1;  // kind 0, the way in from an entry point

// Where a map's picture sits: a stage point (x, z) turns about the centre by the angle.
struct JobMapTransform {
    float scale = 1.0f;
    float angle = 0.0f;
    float offset_x = 0.0f;
    float offset_y = 0.0f;
    float centre_x = 0.0f;
    float centre_y = 0.0f;
};

struct MapPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The transform of area 0..2 (area 0's for any other).
const JobMapTransform& job_map_transform(std::int32_t area);
MapPoint job_map_screen_point(std::int32_t area, float x, float z);
// A stage coordinate as 16.16 fixed point: halves away from zero, saturated; NaN and
// magnitudes below 2^-33 give 0.
std::int32_t job_map_fixed(float value);

// Loads what the selected area's map needs and puts the day's entrants on its routes.
void job_map_setup(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen);
// One update of the walkers: walking the routes, leaving, and newcomers arriving.
void job_map_walkers_update(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen);
// Puts a walker on the nearest point of a route whose kind is in the mask.
void job_map_walker_place(FrontEnd& front_end, std::int32_t slot, MapWalker& walker, std::uint32_t kinds);
// The walkers' targets as the entrants' start positions in the fight.
void job_map_start_positions(FrontEnd& front_end, AreaSelectScreen& screen);
// The entrants' icons on the map, or the ranker waiting at its gate.
void job_map_fighters_draw(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen, std::int32_t selected);
// The icon of a body and leg class; -1 outside the table.
std::int32_t job_map_icon_sprite(Ui& ui, std::int32_t body_class, std::int32_t leg_class);
// The entrants present on the map of slots 0..2.
std::int32_t area_entrants_present(const FrontEnd& front_end, const AreaSelectScreen& screen);
// The opponent row of the ranker waiting in a slot whose tournament matches its group.
std::int32_t job_map_ranker_row(const FrontEnd& front_end, std::int32_t slot, std::int32_t tournament);
// What the entrant panel shows of the entry under its cursor, or of the ranker waiting
// in a ranker slot.
struct EntrantCard {
    std::int32_t identity = -1;
    std::int32_t gantrek_identity = -1;
    std::int32_t team = -1;
    std::string name;
    std::int64_t value = 0;
};
EntrantCard job_entrant_card(const FrontEnd& front_end, const AreaSelectScreen& screen);
void job_entrant_panel_update(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen);
void job_rules_panel_update(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen);
// The three limit lines of a tournament's rule: its class label where the rule limits the
// body, the legs or the options, else the text of no limit; none without a rule.
std::vector<std::string> tournament_rule_lines(FrontEnd& front_end, Ui& ui, std::int32_t tournament);
// The three limit lines of a tournament's rule at (x, y), 35 apart.
void tournament_rules_text_draw(FrontEnd& front_end, Ui& ui, std::int32_t tournament, std::int32_t x,
                                std::int32_t y, std::int32_t layer);
