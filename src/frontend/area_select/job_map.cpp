/*
 * Walks a tournament's entrants over the area map along the stage's route graph, and draws them
 * together with the entrant and rules panels. Setup has to come first: it loads the stage table
 * and the graph and puts the walkers on routes. Each update then runs the timers, which take
 * entrants out of the slot's roster and draw new ones in, and moves those present. Walker i
 * belongs to roster entry i, and these loops leave entry 0 out. A slot whose tournament matches a
 * group shows one fixed opponent at a gate instead, and its walkers stand still.
 */
#include "frontend/area_select/job_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <variant>

#include <SDL3/SDL_log.h>

#include "frontend/area_select/area_select_draw.h"
#include "frontend/area_select/area_select_screen.h"
#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/schedule/schedule_screen.h"
#include "frontend/text_strings.h"
#include "packs/pack_library.h"
#include "pc/pads/pad_state.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_pop_in.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/rand_draws.h"
#include "world/flow/rumble_entries.h"
#include "world/world.h"
#include "world_loaders/route_graph_loader.h"

namespace {

constexpr float kWalkDistance = 10.0f; // per second
constexpr float kEntryHeight = 10.5f;
constexpr float kEntryReach = 5.97f;
constexpr float kSearchStart = 1000.0f;
constexpr std::int32_t kSlowKind = 7;
constexpr float kSlowRadius = 2.0f;
constexpr float kRadius = 6.0f;
constexpr float kSlowStep = 0.05f;
constexpr float kStep = 0.2f;
constexpr float kClimb = 3.0f;
constexpr float kMapOffsetX = 234.0f;
constexpr float kMapOffsetY = 73.0f;
// Values of a roster entry's player field: -1 marks an entrant who is on the map, -2 a place
// waiting for a new one.
constexpr std::int16_t kEntrantPresent = -1;
constexpr std::int16_t kPlaceEmpty = -2;
constexpr std::uint32_t kWalkerColour = 0xFF6DFFF1u;
constexpr std::uint32_t kChosenColour = 0xFFFFD300u;
constexpr std::uint32_t kRingColour = 0xFF81F834u;
constexpr std::int32_t kRingTexture = 912;
constexpr std::int32_t kFighterLayer = 258;
constexpr std::int32_t kRankerRows[3] = {1, 10, 19};
constexpr std::int32_t kFirstRankerRow = 0;
constexpr std::int32_t kEntrantPanelTexture = 923;
constexpr std::int32_t kRulesPanelTexture = 898;
constexpr std::int32_t kPlateIcon = 3134;
constexpr std::int32_t kMoneySign = 3754;
constexpr std::int32_t kPanelLayer = 265;
constexpr std::int32_t kPanelTextLayer = 266;

// Indexed by area, which is also the slot number 0 to 2.
constexpr JobMapTransform kTransforms[3] = {
    {1.0378720f, 0.7853980f, 167.0f, 134.0f, 228.0f, 181.0f},
    {1.3878720f, 0.0f, 232.0f, 167.0f, 0.0f, 0.0f},
    {0.7878720f, 0.0f, 226.0f, 160.0f, 0.0f, 0.0f},
};

struct Point3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

Point3 route_point(const RouteNode& node, std::size_t index)
{
    if (node.points.empty())
        return {};
    // An index past the end gives the last point, so a curve short of control points closes on its
    // end instead of reading outside the list.
    const fixed::Vec3& p = node.points[std::min(index, node.points.size() - 1)];
    return {fixed::to_float(p.x), fixed::to_float(p.y), fixed::to_float(p.z)};
}

Point3 bezier_point(const RouteNode& node, std::int32_t segment, float t)
{
    // Segments share their end points: segment 0 uses points 0 to 3, segment 1 points 3 to 6. At t
    // = 0 the result is the first of the four, at t = 1 the last, and at 0.5 the weights are
    // 0.125, 0.375, 0.375 and 0.125.
    const std::size_t first = std::size_t(std::max(segment, 0)) * 3;
    const Point3 p0 = route_point(node, first);
    const Point3 p1 = route_point(node, first + 1);
    const Point3 p2 = route_point(node, first + 2);
    const Point3 p3 = route_point(node, first + 3);
    const float u = 1.0f - t;
    const float a = u * u * u;
    const float b = 3.0f * u * u * t;
    const float c = 3.0f * u * t * t;
    const float d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y,
            a * p0.z + b * p1.z + c * p2.z + d * p3.z};
}

void set_target(MapWalker& w, const Point3& p)
{
    w.target_x = p.x;
    w.target_y = p.y;
    w.target_z = p.z;
}

std::int32_t safe_mod(std::int32_t value, std::int32_t n)
{
    // The remainder takes the sign of the value, so -1 with n = 5 gives -1 and is lifted to 4. n
    // must be above zero.
    const std::int32_t m = value % n;
    return m < 0 ? m + n : m;
}

// Copies the machine of a roster entry into the row type that the roster look-ups take.
BattleLoadoutRow entry_loadout(const BattleSlotEntry& e)
{
    BattleLoadoutRow l;
    l.f_00 = e.f_00;
    l.body = {e.body.id, e.body.tune};
    l.leg = {e.leg.id, e.leg.tune};
    for (int k = 0; k < 4; ++k)
        l.weapons[k] = {e.weapons[k].id, e.weapons[k].tune};
    l.chip = {e.chip.id, e.chip.tune};
    l.color = e.color;
    l.sticker = e.sticker;
    for (int k = 0; k < 10; ++k)
        l.options[k] = e.options[k];
    return l;
}

// A fresh walker for roster entry e: cleared, with the pace of the state and the
// classes of the entrant's machine.
void walker_start(const FrontEnd& front_end, const Ui& ui, MapWalker& w, const BattleSlotEntry& e)
{
    w = MapWalker{};
    // Distance for one update: at cadence 30 a walker moves a third of a unit each time. The lower
    // bound of 1 avoids a division by zero.
    w.speed = kWalkDistance / float(std::max(ui.cadence, 1));
    const BattleLoadoutRow loadout = entry_loadout(e);
    w.body_class = roster_body_class_or_none(front_end.roster, loadout);
    w.leg_class = roster_leg_class(front_end.roster, loadout);
}

// cadence x base + trunc(R / 65536 x cadence x spread), R a rounded draw of 0x10000.
std::int32_t walker_timer(World& world, const Ui& ui, std::int32_t base, float spread)
{
    const std::int32_t r = rand_table_scaled_rounded(world_rand_table(world), world.random, 0x10000);
    const float cadence = float(ui.cadence);
    // With cadence 30, base 120 and spread 115, a draw of half (0x8000) gives 3600 + 1725 = 5325
    // updates.
    return ui.cadence * base + std::int32_t(fixed::to_float(r) * cadence * spread);
}

constexpr std::int32_t kStayBase = 120;
constexpr float kStaySpread = 115.0f;
constexpr std::int32_t kAwayBase = 20;
constexpr float kAwaySpread = 18.0f;

// Differs from walk_on_kind in kind 6 only: a walker may pass onto such a route but is not set
// down on one at setup.
bool spawn_kind(std::int32_t kind)
{
    return kind != 0 && kind != 1 && kind != 6 && kind != 7;
}

bool walk_on_kind(std::int32_t kind)
{
    return kind != 0 && kind != 1 && kind != 7;
}

bool kind_in(std::uint32_t mask, std::int32_t kind)
{
    // Bit n of the mask admits kind n, so a mask of 5 admits kinds 0 and 2. The range test comes
    // first because a shift by 32 or more, or by a negative count, is undefined.
    return kind >= 0 && kind < 32 && (mask >> kind & 1u) != 0;
}

void empty_place(BattleSlotEntry& e)
{
    e = BattleSlotEntry{};
    e.player = kPlaceEmpty;
    e.ticket.column = -1;
    e.ticket.tournament = -1;
}

// Null for the club slot or while the stage table isn't loaded. Area n uses stage 2n, so slot 2
// reads stage 4.
const std::vector<StageEntryPoint>* entry_points(const FrontEnd& front_end, std::int32_t slot)
{
    if (!front_end.job_map.stages_loaded || slot < 0 || slot > 2)
        return nullptr;
    return &front_end.job_map.stages.stages[std::size_t(2 * slot)].entry_points;
}

std::int32_t job_slot_tournament(const AreaSelectScreen& screen)
{
    return screen.slot >= 0 && screen.slot < kAreaSlots ? screen.lineup[std::size_t(screen.slot)] : -1;
}

// True when the day's tournament belongs to a group; the slot then has a fixed opponent in place
// of the walking entrants.
bool ranker_slot(const FrontEnd& front_end, const AreaSelectScreen& screen)
{
    return tournament_group_match(front_end.schedule, screen.slot, job_slot_tournament(screen)) != 0;
}

// At the end of a route: a linked route drawn at random, skipping the ones not walked on.
void next_route(FrontEnd& front_end, MapWalker& w)
{
    const std::vector<RouteNode>& nodes = front_end.job_map.routes.nodes;
    const RouteNode& node = nodes[std::size_t(w.route)];
    const std::int32_t n = std::int32_t(node.links.size());
    if (n == 0)
        return; // a dead end: the walker stays at its last point
    World& world = *front_end.world;
    const std::int32_t k = safe_mod(rand_table_next(world_rand_table(world), world.random), n);
    std::int32_t chosen = -1;
    // Starts at the drawn link and goes once round the list, so a walkable link is found if there
    // is one. With three links and k = 2 the order is 2, 0, 1.
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t link = node.links[std::size_t((k + i) % n)];
        if (link >= 0 && std::size_t(link) < nodes.size() && walk_on_kind(nodes[std::size_t(link)].kind)) {
            chosen = link;
            break;
        }
    }
    // No link is walkable: the drawn one is taken all the same, provided it names an existing
    // route. Otherwise the walker keeps its present route and target.
    if (chosen < 0) {
        const std::int32_t first = node.links[std::size_t(k)];
        if (first < 0 || std::size_t(first) >= nodes.size())
            return;
        chosen = first;
    }
    // Route, segment, progress, segment count and target belong together; changing the route
    // without the others would leave the walker following the old curve's position.
    w.route = chosen;
    w.segment = 0;
    w.progress = 0.0f;
    w.segments = nodes[std::size_t(chosen)].segments;
    set_target(w, route_point(nodes[std::size_t(chosen)], 0));
}

// The walker isn't tied to the curve. It heads straight for a target, and the target moves a step
// further along the curve each time the walker comes near it.
void walk(FrontEnd& front_end, MapWalker& w)
{
    const std::vector<RouteNode>& nodes = front_end.job_map.routes.nodes;
    if (w.route >= 0 && std::size_t(w.route) < nodes.size()) {
        const RouteNode& node = nodes[std::size_t(w.route)];
        const float dx = w.target_x - w.x;
        const float dy = w.target_y - w.y;
        const float dz = w.target_z - w.z;
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        const float h = std::sqrt(dx * dx + dz * dz);
        const bool slow = node.kind == kSlowKind;
        const float radius = slow ? kSlowRadius : kRadius;
        // The second test lets a target count as reached when it is close on the ground but well
        // above or below. With h = 4 and dy = 8 the full distance is about 8.9, outside the radius
        // of 6, yet the target still moves on.
        if (d < radius || (h < radius && std::fabs(dy) > kClimb)) {
            w.progress += slow ? kSlowStep : kStep;
            if (w.progress < 1.0f) {
                set_target(w, bezier_point(node, w.segment, w.progress));
            } else if (w.segment + 1 < w.segments) {
                // The next segment begins at the point where the last one ended, index 3 *
                // segment.
                w.progress = 0.0f;
                w.segment += 1;
                set_target(w, route_point(node, std::size_t(w.segment) * 3));
            } else {
                next_route(front_end, w);
            }
        }
    }
    // Measured again because the target may just have moved. These names hide the ones in the
    // block above.
    const float dx = w.target_x - w.x;
    const float dy = w.target_y - w.y;
    const float dz = w.target_z - w.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Standing exactly on the target would divide by zero; the walker then keeps its last
    // direction, which also turns its icon.
    if (d > 0.0f) {
        w.dir_x = dx / d;
        w.dir_y = dy / d;
        w.dir_z = dz / d;
        w.x += w.dir_x * w.speed;
        w.y += w.dir_y * w.speed;
        w.z += w.dir_z * w.speed;
    }
}

void draw_centred(Ui& ui, std::int32_t texture, float x, float y, float angle, std::int32_t layer,
                  std::uint32_t colour, std::uint32_t flags)
{
    // A negative texture draws nothing. job_map_icon_sprite returns -1 for a machine without an
    // icon, so callers needn't test for it.
    if (texture < 0)
        return;
    SpriteDraw sprite = ui_sprite(ui, texture);
    sprite.x = x;
    sprite.y = y;
    sprite.angle = angle;
    sprite.blend = layer;
    sprite.color = colour;
    sprite.flags |= kSpriteCentred | flags;
    ui_draw_sprite(ui, sprite);
}

MapPoint gate_point(Ui& ui, std::int32_t slot, std::int32_t gate)
{
    // Six numbers for each slot, as three x, y pairs: slot 1, gate 2 reads entries 10 and 11.
    const std::int32_t n = 6 * slot + 2 * gate;
    return {float(ui_table_number(ui, "job", "job_gate_points", n, 0)),
            float(ui_table_number(ui, "job", "job_gate_points", n + 1, 0))};
}

std::string list_text(const std::vector<std::string>& list, std::int32_t index)
{
    return index >= 0 && std::size_t(index) < list.size() ? list[std::size_t(index)] : std::string();
}

void draw_money(Ui& ui, std::int64_t value, std::int32_t x, std::int32_t y)
{
    // The number runs right from x and gives its width as a negative; the mark follows it.
    const std::int32_t w = ui_draw_number_font(ui, 0, value, x, y, kPanelLayer, 0xFFFFFFFFu, 8, 1, 4);
    // As w is negative, subtracting it moves right: a number 50 wide at x = 60 puts the mark at 60
    // + 2 + 50 = 112.
    ui_draw_sprite_at(ui, kMoneySign, kPanelLayer, 0xFFFFFFFFu, 0, float(x + 2 - w), float(y), 1.0f);
}

// Pops a panel texture in with its top-left corner at (x, y); true once it is in.
bool panel_in(Ui& ui, AreaSelectScreen& screen, std::int32_t texture, std::int32_t x, std::int32_t y)
{
    screen.panel_timer.sprite = texture;
    // The pop-in takes the panel's centre, so half the texture's size is added to the corner.
    // Callers hold back the panel's text until this returns true.
    const float cx = float(x) + float(ui_texture_width(ui, texture)) / 2.0f;
    const float cy = float(y) + float(ui_texture_height(ui, texture)) / 2.0f;
    return !ui_draw_pop_in(ui, screen.panel_timer, std::int32_t(cx), std::int32_t(cy), kPanelLayer);
}

} // namespace

// Fills one card from either of two sources: the opponent tables for a grouped tournament, or the
// live roster entry under the cursor. The second needs a world and a valid slot, which the entrant
// panel checks before it calls.
EntrantCard job_entrant_card(const FrontEnd& front_end, const AreaSelectScreen& screen)
{
    EntrantCard card;
    const std::int32_t t = job_slot_tournament(screen);
    if (ranker_slot(front_end, screen)) {
        const BattleOpponentRow& o =
            roster_opponent(front_end.roster, job_map_ranker_row(front_end, screen.slot, t));
        const BattlePilotRow& p = roster_pilot(front_end.roster, o.pilot);
        card.identity = p.identity;
        card.gantrek_identity = p.gantrek_identity;
        card.team = p.team;
        card.name = list_text(front_end.roster.loadout_names, o.loadout);
        const RosterCurve curve{p.destruction_base, p.destruction_at_mid, p.destruction_at_max,
                                p.destruction_mid, p.destruction_negative};
        std::int32_t value = int_curve_value(curve, o.level);
        if (o.level > 0)
            value = std::int32_t((float(o.level) / 64.0f + 1.0f) * float(value));
        card.value = value;
        return card;
    }
    const BattleSlotEntry& e = front_end.world->rumble[std::size_t(screen.slot)]
                                   .roster[std::size_t(std::clamp(screen.entrant_cursor, 0, 5))];
    card.identity = e.pilot_identity;
    card.gantrek_identity = e.pilot_gantrek_identity;
    card.team = e.pilot_team;
    // Stops at the first zero byte or at the end of the array, so a name that fills the whole
    // array is read correctly.
    card.name.assign(e.name, std::find(e.name, e.name + sizeof e.name, '\0'));
    card.value = e.value;
    return card;
}

namespace {

void draw_entrant_card(FrontEnd& front_end, Ui& ui, const EntrantCard& card)
{
    const RosterTables& roster = front_end.roster;
    ui_draw_icon_plate(ui, 241, 374, kPanelTextLayer, kPlateIcon, 26);
    // With no pilot identity the card shows just the name, on the second line; the first and third
    // stay blank.
    if (card.identity == -1) {
        schedule_text_draw(ui, card.name, 60, 248, kPanelTextLayer);
    } else {
        schedule_text_draw(ui, list_text(roster.identity_names, card.identity), 60, 213, kPanelTextLayer);
        schedule_text_draw(ui, card.name, 60, 248, kPanelTextLayer);
        if (card.gantrek_identity != -1)
            schedule_text_draw(ui, list_text(roster.identity_names, card.gantrek_identity), 60, 283,
                               kPanelTextLayer);
    }
    // The list is shifted by one: team -1 reads entry 0 and team 0 reads entry 1. Entry 0, an
    // empty name and an index outside the list all show the fallback text instead.
    std::string team = list_text(roster.team_names, card.team + 1);
    if (team.empty() || (!roster.team_names.empty() && team == roster.team_names[0]))
        team = text_string_by_key(ui, "str.17bd40");
    schedule_text_draw(ui, team, 60, 318, kPanelTextLayer);
    draw_money(ui, card.value, 60, 353);
    const auto sprite_of = [&](std::int32_t identity) {
        return identity >= 0 && std::size_t(identity) < roster.identity_sprites.size()
                   ? roster.identity_sprites[std::size_t(identity)]
                   : -1;
    };
    ui_draw_sprite_at(ui, sprite_of(card.identity), 267, 0xFFFFFFFFu, 0, 180.0f, 126.0f, 1.0f);
    ui_draw_sprite_at(ui, sprite_of(card.gantrek_identity), 267, 0xFFFFFFFFu, 0, 252.0f, 126.0f, 1.0f);
}

// Both panels end their update with this. A press clears the panel and sets the step back to the
// job menu; without one nothing changes.
void panel_back(Ui& ui, AreaSelectScreen& screen)
{
    if (!ui_back_pressed(ui))
        return;
    ui_play_sound(ui, 0, 8);
    screen.panel = 0;
    screen.step = std::int32_t(AreaPhase::kJobMenu);
}

} // namespace

const JobMapTransform& job_map_transform(std::int32_t area)
{
    // An area outside 0 to 2 gets the transform of area 0.
    return kTransforms[area >= 0 && area < 3 ? area : 0];
}

MapPoint job_map_screen_point(std::int32_t area, float x, float z)
{
    const JobMapTransform& m = job_map_transform(area);
    // Scales and shifts the world position, turns it about the centre, then moves it to the map's
    // place on the screen. At angle 0 the centre cancels out and the result across is x * scale +
    // offset_x + 234.
    const float u = x * m.scale + m.offset_x - m.centre_x;
    const float v = z * m.scale + m.offset_y - m.centre_y;
    const float c = std::cos(m.angle);
    const float s = std::sin(m.angle);
    return {u * c + v * s + m.centre_x + kMapOffsetX, -u * s + v * c + m.centre_y + kMapOffsetY};
}

std::int32_t job_map_fixed(float value)
{
    // Below 2^-33 the rounding gives 0 already.
    return fixed::table_number_to_fixed(value);
}

void job_map_setup(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen)
{
    const std::int32_t slot = screen.slot;
    if (slot < 0 || slot > 2 || front_end.world == nullptr)
        return;
    JobMapData& map = front_end.job_map;
    std::string error;
    // The stage table is read once and kept. A failed read is logged, and the next setup tries
    // again.
    if (!map.stages_loaded) {
        if (ui.packs == nullptr)
            error = "no packs to read the stage table from";
        else if (pack_load_stage_table(ui.packs->core(), map.stages, error))
            map.stages_loaded = true;
        if (!map.stages_loaded)
            SDL_Log("job map: %s", error.c_str());
    }
    const std::int32_t stage = 2 * slot;
    if (map.route_stage != stage) {
        // Cleared before loading, so that a failed load doesn't leave the graph marked as
        // belonging to the earlier stage. The walkers' update compares this mark with its own slot
        // and does nothing if they differ.
        map.route_stage = -1;
        if (ui.packs == nullptr) {
            error = "no packs to read the route graph from";
        } else if (route_graph_for_stage(map.routes, *ui.packs, stage, error)) {
            map.route_stage = stage;
        }
        if (map.route_stage != stage) {
            SDL_Log("job map: %s", error.c_str());
            return;
        }
    }
    const std::vector<RouteNode>& nodes = map.routes.nodes;
    if (!map.stages_loaded || nodes.empty())
        return;
    World& world = *front_end.world;
    RumbleContext& context = world.rumble[std::size_t(slot)];
    const std::int32_t count = std::int32_t(nodes.size());
    // Limited by the entrants and by the six places, because the walkers' array has no more.
    for (std::int32_t i = 1; i < context.entrants && i < kRosterPlaces; ++i) {
        MapWalker& w = screen.walkers[std::size_t(i)];
        walker_start(front_end, ui, w, context.roster[i]);
        // Takes the first route fit for spawning from a random position in the list onwards,
        // wrapping at the end, and sets the walker at its first point.
        const std::int32_t first =
            safe_mod(rand_table_scaled(world_rand_table(world), world.random, count), count);
        for (std::int32_t k = 0; k < count; ++k) {
            const RouteNode& node = nodes[std::size_t((first + k) % count)];
            if (spawn_kind(node.kind)) {
                const Point3 p = route_point(node, 0);
                w.x = p.x;
                w.y = p.y;
                w.z = p.z;
                break;
            }
        }
        w.timer = walker_timer(world, ui, kStayBase, kStaySpread);
        // Comes after the position is set, since the search for a route measures from there.
        job_map_walker_place(front_end, slot, w, kWalkKinds);
    }
}

void job_map_walker_place(FrontEnd& front_end, std::int32_t slot, MapWalker& walker, std::uint32_t kinds)
{
    // A walker placed before keeps its present route if the search finds nothing; a new one falls
    // back to route 0.
    std::int32_t route = walker.placed ? walker.route : 0;
    if (!walker.placed) {
        if (const std::vector<StageEntryPoint>* points = entry_points(front_end, slot)) {
            for (const StageEntryPoint& p : *points) {
                const float dy = walker.y - p.point[1];
                const float dx = walker.x - p.point[0];
                const float dz = walker.z - p.point[2];
                // A new walker less than 10.5 above an entry point and within 5.97 of it on the
                // ground may use entry routes only, whatever kinds the caller passed. One standing
                // exactly on the point has dy = 0 and doesn't match it, so job_map_walkers_update
                // asks for the entry kind itself.
                if (dy > 0.0f && dy < kEntryHeight && std::sqrt(dx * dx + dz * dz) < kEntryReach) {
                    kinds = kEntryKind;
                    break;
                }
            }
        }
    }
    const std::vector<RouteNode>& nodes = front_end.job_map.routes.nodes;
    float best = kSearchStart;
    Point3 target;
    for (std::size_t r = 0; r < nodes.size(); ++r) {
        const RouteNode& node = nodes[r];
        if (!kind_in(kinds, node.kind) || node.points.empty())
            continue;
        // Covers all points but the last of the route: two segments have seven points, of which 0
        // to 5 are compared. Control points between the curve's ends count as well.
        for (std::size_t j = 0; j < std::size_t(std::max(node.segments, 0)) * 3; ++j) {
            const Point3 p = route_point(node, j);
            const float dx = p.x - walker.x;
            const float dy = p.y - walker.y;
            const float dz = p.z - walker.z;
            const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
            // The strict comparison keeps the first of equally near points, and points 1000 or
            // more away are never chosen.
            if (d < best) {
                best = d;
                route = std::int32_t(r);
                target = p;
            }
        }
    }
    // The nearest point only sets where the walker heads first. From there it follows the route
    // from segment 0.
    walker.route = route;
    walker.segment = 0;
    walker.progress = 0.0f;
    walker.segments =
        route >= 0 && std::size_t(route) < nodes.size() ? nodes[std::size_t(route)].segments : 0;
    set_target(walker, target);
    walker.placed = true;
}

void job_map_walkers_update(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen)
{
    const std::int32_t slot = screen.slot;
    // The loaded graph must belong to this slot's stage, because the walkers' route numbers are
    // indexes into it.
    if (slot < 0 || slot > 2 || front_end.world == nullptr || front_end.job_map.route_stage != 2 * slot ||
        ranker_slot(front_end, screen))
        return;
    World& world = *front_end.world;
    RumbleContext& context = world.rumble[std::size_t(slot)];
    if (context.entrants < 2)
        return;
    for (std::int32_t i = 1; i < context.entrants && i < kRosterPlaces; ++i) {
        MapWalker& w = screen.walkers[std::size_t(i)];
        BattleSlotEntry& e = context.roster[i];
        // One timer serves both states: the time left on the map for an entrant who is there, and
        // the time until the next draw for an empty place.
        w.timer -= 1;
        if (e.player != kPlaceEmpty) {
            // The last entrant present doesn't leave. The timer goes on below zero while that
            // entrant keeps walking, and the departure follows once someone else is on the map.
            if (w.timer < 0 && area_entrants_present(front_end, screen) > 1) {
                rumble_return_ticket(world, front_end.schedule, front_end.roster, slot, i, false, false);
                e.player = kPlaceEmpty;
                w.timer = walker_timer(world, ui, kAwayBase, kAwaySpread);
                continue;
            }
            walk(front_end, w);
        } else if (w.timer < 0) {
            const RumbleDraw draw = rumble_draw_ticket(world, slot);
            // No ticket to draw: the place is cleared and the timer stays negative, so the next
            // update tries again.
            if (!draw.valid) {
                empty_place(e);
                continue;
            }
            // The entry must be filled before the walker starts, because walker_start reads the
            // classes from the new machine.
            rumble_fill_entrant(world, front_end.roster, slot, i, draw.ticket, draw.queue);
            walker_start(front_end, ui, w, e);
            w.timer = walker_timer(world, ui, kStayBase, kStaySpread);
            e.player = kEntrantPresent;
            const std::vector<StageEntryPoint>* points = entry_points(front_end, slot);
            if (points != nullptr && !points->empty()) {
                const std::int32_t n = std::int32_t(points->size());
                // A new entrant appears at a random entry point of the stage. Without entry points
                // the walker keeps its cleared position.
                const std::int32_t k =
                    safe_mod(rand_table_scaled(world_rand_table(world), world.random, n), n);
                const StageEntryPoint& p = (*points)[std::size_t(k)];
                w.x = p.point[0];
                w.y = p.point[1];
                w.z = p.point[2];
            }
            job_map_walker_place(front_end, slot, w, kEntryKind);
        }
    }
}

void job_map_start_positions(FrontEnd& front_end, AreaSelectScreen& screen)
{
    if (front_end.world == nullptr || screen.slot < 0 || screen.slot >= kAreaSlots)
        return;
    RumbleContext& context = front_end.world->rumble[std::size_t(screen.slot)];
    for (std::int32_t i = 0; i < context.entrants && i < kRosterPlaces; ++i) {
        const MapWalker& w = screen.walkers[std::size_t(i)];
        // Entries whose walker was never placed keep their start data untouched.
        if (!w.placed)
            continue;
        BattleSlotEntry& e = context.roster[i];
        e.start_flag = 1;
        // The start is the point the walker is heading for, not the spot where it stands.
        e.start[0] = job_map_fixed(w.target_x);
        e.start[1] = job_map_fixed(w.target_y);
        e.start[2] = job_map_fixed(w.target_z);
    }
}

std::int32_t job_map_icon_sprite(Ui& ui, std::int32_t body_class, std::int32_t leg_class)
{
    if (body_class < 0 || leg_class < 0 || leg_class > 8)
        return -1;
    // Nine leg classes for each body class: body 1 with legs 4 reads entry 13. Legs above 8 would
    // run into the next body's entries, hence the test above.
    return ui_table_number(ui, "job", "job_map_icon_sprites", 9 * body_class + leg_class, -1);
}

std::int32_t job_map_ranker_row(const FrontEnd& front_end, std::int32_t slot, std::int32_t tournament)
{
    const std::int32_t g = tournament_group_match(front_end.schedule, slot, tournament);
    // Group 2, and any slot without an area, uses row 0. Otherwise slots 0, 1 and 2 use rows 1, 10
    // and 19.
    if (g == 2 || slot < 0 || slot > 2)
        return kFirstRankerRow;
    return kRankerRows[slot];
}

void job_map_fighters_draw(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen, std::int32_t selected)
{
    const std::int32_t slot = screen.slot;
    if (slot < 0 || slot > 2 || front_end.world == nullptr)
        return;
    const std::int32_t t = job_slot_tournament(screen);
    if (ranker_slot(front_end, screen)) {
        const BattleOpponentRow& o =
            roster_opponent(front_end.roster, job_map_ranker_row(front_end, slot, t));
        const BattleLoadoutRow& l = roster_loadout(front_end.roster, o.loadout);
        const std::int32_t icon = job_map_icon_sprite(ui, roster_body_class_or_none(front_end.roster, l),
                                                      roster_leg_class(front_end.roster, l));
        // The fixed opponent is drawn on the slot's blocked gate, unturned and in the chosen
        // colour, and no walkers are drawn.
        const MapPoint at = gate_point(ui, slot, screen.blocked_gate[std::size_t(slot)]);
        draw_centred(ui, icon, at.x, at.y, 0.0f, kFighterLayer, kChosenColour, 0);
        return;
    }
    const RumbleContext& context = front_end.world->rumble[std::size_t(slot)];
    const float angle = job_map_transform(slot).angle;
    for (std::int32_t i = 1; i < context.entrants && i < kRosterPlaces; ++i) {
        if (context.roster[i].player == kPlaceEmpty)
            continue;
        const MapWalker& w = screen.walkers[std::size_t(i)];
        const std::int32_t icon = job_map_icon_sprite(ui, w.body_class, w.leg_class);
        const MapPoint at = job_map_screen_point(slot, w.x, w.z);
        // Turns the icon to the walking direction and takes the map's own rotation into account.
        // On a map with angle 0, heading along +x gives -pi/2 and heading along -z gives -pi.
        const float turn = -angle - std::numbers::pi_v<float> / 2.0f - std::atan2(-w.dir_z, w.dir_x);
        // Walkers start at 1, so a selected value of -1, as the rules panel passes, marks nobody.
        const bool chosen = i == selected;
        draw_centred(ui, icon, at.x, at.y, turn, kFighterLayer + i, chosen ? kChosenColour : kWalkerColour,
                     chosen ? kSpritePulseHigh : 0);
        // The ring's angle follows the tick, a tenth of a radian each, so it keeps turning.
        if (chosen)
            draw_centred(ui, kRingTexture, at.x, at.y, float(ui.tick) / 10.0f, 259, kRingColour, 0);
    }
}

std::int32_t area_entrants_present(const FrontEnd& front_end, const AreaSelectScreen& screen)
{
    if (screen.slot < 0 || screen.slot > 2 || front_end.world == nullptr)
        return 0;
    const RumbleContext& context = front_end.world->rumble[std::size_t(screen.slot)];
    if (context.entrants <= 1)
        return 0;
    std::int32_t present = 0;
    // Counts only entries whose player is -1; the comparison adds 1 or 0. Entry 0 is left out, and
    // so is any other player value.
    for (std::int32_t i = 1; i < context.entrants && i < kRosterPlaces; ++i)
        present += context.roster[i].player == kEntrantPresent;
    return present;
}

void job_entrant_panel_update(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen)
{
    if (front_end.world == nullptr || screen.slot < 0 || screen.slot >= kAreaSlots) {
        // Nothing can be shown here, but the back press still works, so the player isn't held in
        // the panel.
        panel_back(ui, screen);
        return;
    }
    const RumbleContext& context = front_end.world->rumble[std::size_t(screen.slot)];
    const std::int32_t entrants = std::min(context.entrants, kRosterPlaces);
    // Below two entrants there is no range to step over (and entry 0 is never shown).
    if (entrants >= 2) {
        const std::int32_t before = screen.entrant_cursor;
        PadState pad;
        menu_input_snapshot(pad, ui);
        const std::int32_t step = pad_cursor_step(pad, &screen.entrant_cursor, 1, entrants - 1, 31);
        if (step != 0) {
            const std::int32_t dir = step > 0 ? 1 : -1;
            // Steps on in the same direction past places without an entrant. With six entrants the
            // cursor wraps from 5 to 1 and from 1 to 5. The limit on tries ends the loop when
            // nobody is present.
            for (std::int32_t tries = 0;
                 tries < entrants - 1 && context.roster[screen.entrant_cursor].player != kEntrantPresent;
                 ++tries)
                screen.entrant_cursor = 1 + safe_mod(screen.entrant_cursor - 1 + dir, entrants - 1);
        }
        // Compared with the cursor from before the step, so a search that comes back to the same
        // entrant makes no sound.
        if (screen.entrant_cursor != before) {
            ui_play_sound(ui, 0, 3);
            ui.pulse_base = ui.tick;
        }
    }
    // The screen and the map's icons are drawn first, and the panel comes on top of them in a
    // higher layer.
    area_select_draw(front_end, ui, screen);
    job_map_fighters_draw(front_end, ui, screen, screen.entrant_cursor);
    if (entrants >= 2 && panel_in(ui, screen, kEntrantPanelTexture, 41, 113))
        draw_entrant_card(front_end, ui, job_entrant_card(front_end, screen));
    // Read last, so the panel is still drawn in the update in which it is closed.
    panel_back(ui, screen);
}

void job_rules_panel_update(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen)
{
    area_select_draw(front_end, ui, screen);
    job_map_fighters_draw(front_end, ui, screen, -1);
    const std::int32_t t = job_slot_tournament(screen);
    // Without a tournament the test stops before panel_in, so the panel doesn't even begin to pop
    // in.
    if (t >= 0 && panel_in(ui, screen, kRulesPanelTexture, 40, 166)) {
        ui_draw_icon_plate(ui, 231, 374, kPanelTextLayer, kPlateIcon, 26);
        schedule_text_draw(ui, list_text(front_end.roster.tournament_names, t), 60, 213, kPanelTextLayer);
        tournament_rules_text_draw(front_end, ui, t, 60, 248, kPanelTextLayer);
        const std::int32_t rule = tournament_id_at(front_end.schedule, t);
        draw_money(ui, schedule_rule(front_end.schedule, rule).entry_fee, 60, 353);
    }
    panel_back(ui, screen);
}

// Gives three lines for body, legs and extra condition. Each is the rule's own subtitle where the
// rule restricts that point, and the common "any" text where it doesn't. A rule outside the table
// gives no lines.
std::vector<std::string> tournament_rule_lines(FrontEnd& front_end, Ui& ui, std::int32_t tournament)
{
    const std::int32_t rule = tournament_id_at(front_end.schedule, tournament);
    if (rule < 0 || std::size_t(rule) >= front_end.schedule.rules.size())
        return {};
    const BattleRuleRow& row = front_end.schedule.rules[std::size_t(rule)];
    const std::string label = list_text(front_end.roster.rule_subtitles, rule);
    const std::string any = text_string_by_key(ui, "str.17bd28");
    bool legs_limited = false;
    // An entry limits the legs unless it is 8 or negative, and one such entry is enough.
    for (const std::int32_t c : row.leg_classes)
        legs_limited = legs_limited || (c != 8 && c >= 0);
    // Body 7 counts as open here, and extra values 0 and 1 as restrictions. A row with body 7,
    // legs 8 and extra 2 therefore gives the "any" text three times.
    return {row.body_class == 7 ? any : label, legs_limited ? label : any, row.extra < 2 ? label : any};
}

void tournament_rules_text_draw(FrontEnd& front_end, Ui& ui, std::int32_t tournament, std::int32_t x,
                                std::int32_t y, std::int32_t layer)
{
    const std::vector<std::string> lines = tournament_rule_lines(front_end, ui, tournament);
    for (std::size_t i = 0; i < lines.size(); ++i)
        schedule_text_draw(ui, lines[i], x, y + 35 * std::int32_t(i), layer);
}
