/*
 * Builds the list of cockpit instruments for the fighter in hud.draw_view: an id, a matrix, a
 * colour and a gauge value for each. hud_build_cockpit_quads first turns the fighter's meters into
 * cell offsets in instrument_params, then adds the energy lamp, and last the instruments in three
 * groups that share a matrix. The groups turn with hud_cockpit_turn, while the lamp stays fixed.
 * The results go into hud.cockpit, so draw_view must name the right slot before the call.
 */
#include "battle/hud/hud_cockpit.h"

#include <algorithm>
#include <cmath>

#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_gauges.h"
#include "battle/hud/hud_panel_fields.h"
#include "battle/hud/hud_world_fields.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

namespace hud {

namespace {

constexpr std::uint32_t kCockpitPlain = 0xFF64FF6Eu; // instruments without a colour of their own
constexpr std::uint32_t kCockpitLamp = 0xFF1E0F64u;
constexpr std::int32_t kCockpitLampId = 1245;
constexpr float kCockpitCell = 1.0f / 512.0f;
constexpr float kCockpitDistance = 8.0f;

void cockpit_add(HudState& hud, std::int32_t id, const Mat4& matrix, std::uint32_t colour = kCockpitPlain,
                 float value = -1.0f)
{
    hud.cockpit.cockpit_instruments.push_back(HudInstrument{id, matrix, colour, value});
}

// Stores the cell's corner as a fraction of 512, so cell 256 becomes 0.5. The id must lie within
// 1245..1265, as it indexes the array unchecked.
void cockpit_param(HudState& hud, std::int32_t id, const CellPair& cell)
{
    hud.cockpit.instrument_params[std::size_t(id - kFirstInstrumentId)] = {float(cell[0]) * kCockpitCell,
                                                                           float(cell[1]) * kCockpitCell};
}

// min(trunc(n x v), n - 1), never below 0.
std::size_t cockpit_cell(float v, std::size_t n)
{
    // With n = 8, v = 0.5 gives cell 4, and v = 1 gives 8, which is held to 7. Capping c at n
    // before the cast keeps a huge v from overflowing the integer.
    const float c = std::trunc(float(n) * v);
    return c > 0.0f ? std::min(std::size_t(std::min(c, float(n))), n - 1) : 0;
}

// The energy lamp's colour by the energy state and its time; false for no lamp.
bool cockpit_lamp(const HudEnergy& e, std::uint32_t& colour)
{
    const std::int32_t g = e.state;
    if (g == 3 || g == 4) {
        colour = kCockpitLamp;
        return true;
    }
    const float m = fixed::to_float(e.time);
    float v = 0.0f;
    if (g == 7 || g == 8)
        v = m / 20.0f;
    else if (g == 5 || g == 6)
        v = m / 60.0f;
    else if (g == 1 || g == 2)
        v = 1.0f - m / 60.0f;
    else
        return false;
    if (v == 0.0f)
        return false;
    // A fraction becomes the alpha byte: state 7 at time 10 gives v = 0.5, alpha trunc(127.5) =
    // 127 and colour 0x7F1E0F64. Above 1 the full colour is used, since 255 * v would not fit the
    // byte. A negative v gives alpha 0 but still counts as a lamp.
    const std::uint32_t rgb = kCockpitLamp & 0x00FFFFFFu;
    if (v > 1.0f)
        colour = kCockpitLamp;
    else if (v > 0.0f)
        colour = rgb | (std::uint32_t(std::trunc(255.0f * v)) << 24);
    else
        colour = rgb;
    return true;
}

} // namespace

Mat4 hud_cockpit_turn(const FighterSlot& fighter)
{
    Mat4 r;
    return mat4_rotation_y(r, -fixed::angle_to_float(hud_view_angle_sum(fighter)));
}

void hud_build_cockpit_quads(HudState& hud, const World& world)
{
    const int j = hud.draw_view;
    if (!fighter_slot_valid(j))
        return;
    const HudFighter& g = hud.fighters[std::size_t(j)];
    const HudLayout& layout = hud.layout;
    // hud_draw and hud_view_draw drop this flag but leave the instrument list alone, so the flag,
    // not an empty list, tells whether the instruments belong to the current frame.
    hud.cockpit.cockpit_quads_on = true;
    hud.cockpit.cockpit_instruments.clear();

    // A walk cell lasts four counts of meter_cycle, so counts 8 to 11 pick cell 2; the index stops
    // at the last cell.
    const std::size_t walk = std::min(std::size_t(std::max(g.meter_cycle / 4, 0)), kMeterWalkCells - 1);
    cockpit_param(hud, 1261, layout.meter_walk_cells[walk]);
    cockpit_param(hud, 1249, layout.meter_jump_cells[cockpit_cell(g.meter_lift, kMeterJumpCells)]);
    cockpit_param(hud, 1250, layout.meter_bar_cells[cockpit_cell(g.meter_lift, kMeterBarCells)]);
    const std::size_t stride = cockpit_cell(g.meter_stride, kMeterBarCells);
    cockpit_param(hud, 1263, layout.meter_speed_cells[stride]);
    cockpit_param(hud, 1264, layout.meter_bar_cells[stride]);

    Mat4 a;
    Mat4 b;
    std::uint32_t lamp = 0;
    if (cockpit_lamp(hud_energy(world.fighters[j]), lamp)) {
        Mat4 m;
        mat4_multiply(m, mat4_scale(a, 1.5f, 1.0f, 1.0f), mat4_translation(b, 0.0f, 0.0f, 1.0f));
        cockpit_add(hud, kCockpitLampId, m, lamp);
    }

    // As s goes from 0 to 1, instrument 1265 moves up by 3 units and the others down by 3, which
    // parts them.
    const float s = g.view_switch_blend;
    const Mat4 r = hud_cockpit_turn(world.fighters[j]);
    mat4_translation(a, 0.0f, -0.1f - 0.5f * g.turn_drift, kCockpitDistance);
    Mat4 up;
    Mat4 down;
    // The inner product is written to the same matrix the outer one reads, so mat4_multiply has to
    // allow its output as its right operand.
    mat4_multiply(up, r, mat4_multiply(up, a, mat4_translation(b, 0.0f, 3.0f * s, 0.0f)));
    mat4_multiply(down, r, mat4_multiply(down, a, mat4_translation(b, 0.0f, -3.0f * s, 0.0f)));
    cockpit_add(hud, 1265, up);
    for (const std::int32_t id : {1246, 1257, 1261, 1249})
        cockpit_add(hud, id, down);

    Mat4 gm;
    // This group drifts the other way and less: a turn_drift of 0.2 puts it at -0.06, and the
    // groups above at -0.2.
    mat4_translation(a, 0.0f, 0.2f * g.turn_drift - 0.1f, kCockpitDistance);
    mat4_multiply(gm, r, mat4_multiply(gm, a, mat4_translation(b, 0.0f, -3.0f * s, 0.0f)));
    for (const std::int32_t id : {1247, 1264, 1250})
        cockpit_add(hud, id, gm);
    cockpit_add(hud, 1251, gm, kCockpitPlain, g.meter_lift);
    cockpit_add(hud, 1258, gm, kCockpitPlain, g.meter_lift);
    const HudGauge durability = hud_durability_gauge(hud, world);
    cockpit_add(hud, 1248, gm, durability.colour, durability.ratio);
    cockpit_add(hud, 1253, gm, kCockpitPlain, g.meter_stride);
    cockpit_add(hud, 1260, gm, kCockpitPlain, g.meter_stride);
    // 1264 comes twice in this list, as it always has: the cockpit pass draws it twice.
    for (const std::int32_t id : {1264, 1263, 1256})
        cockpit_add(hud, id, gm);
    const HudGauge energy = hud_energy_gauge(hud, world);
    cockpit_add(hud, 1255, gm, energy.colour, energy.ratio);
}

} // namespace hud
