/*
 * Works out the fill and colour of the durability and energy gauges and draws both as flat bars.
 * Durability is the shown value kept in HudFighter, set against the fighter's own, while energy
 * comes straight from the fighter. hud.draw_view has to be a valid slot before a call, as it
 * indexes both world.fighters and hud.fighters.
 */
#include "battle/hud/hud_gauges.h"

#include <algorithm>

#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_draw_primitives.h"
#include "battle/hud/hud_fighter_values.h"
#include "battle/hud/hud_panel_fields.h"
#include "world/world.h"

namespace hud {

namespace {

constexpr std::int32_t kGaugePulsePeriod = 10;
constexpr std::uint32_t kGaugeLow = 0xFFC04040u;
constexpr std::uint32_t kGaugeDurability = 0xFFFFC823u;
constexpr std::uint32_t kGaugeRising = 0xFF8080E1u;
constexpr std::uint32_t kGaugeEnergy = 0xFF3F77C1u;
constexpr std::uint32_t kGaugeEnergyLow = 0xFFC040C0u;
constexpr std::uint32_t kGaugeRecharge = 0xFF64FF6Eu;
constexpr float kGaugeLowRatio = 0.25f;
constexpr float kGaugeBarDy = 100.0f;

// Positions in the rows hud_layout_table returns, so the order here must match the order of the
// layout tables.
enum GaugeRow : std::size_t { kEnergyBar = 0, kEnergyFrame = 1, kDurabilityBar = 2, kDurabilityFrame = 3 };

} // namespace

HudGauge hud_durability_gauge(const HudState& hud, const World& world)
{
    const FighterSlot& f = world.fighters[hud.draw_view];
    const std::int32_t d = hud.fighters[std::size_t(hud.draw_view)].durability_shown;
    HudGauge g;
    // The divisor is at least 1, so a maximum of 0 cannot divide by zero.
    g.ratio = float(d) / float(std::max(hud_max_durability(f), 1));
    // The test is strict: 250 of 1000 keeps the normal colour, 249 turns low.
    g.colour = g.ratio < kGaugeLowRatio ? kGaugeLow : kGaugeDurability;
    // A shown value behind the fighter's own means the gauge still has to rise, and it pulses from
    // whichever colour was just chosen.
    if (d < hud_durability(f))
        g.colour = hud_pulse_colour(hud, kGaugePulsePeriod, g.colour, kGaugeRising);
    return g;
}

HudGauge hud_energy_gauge(const HudState& hud, const World& world)
{
    const HudEnergy e = hud_energy(world.fighters[hud.draw_view]);
    switch (e.state) {
    case 0:
        return {1.0f, kGaugeEnergy};
    case 9:
    case 10:
        if (e.recharge_total == 0)
            return {1.0f, kGaugeEnergy};
        // The fill shrinks as recharge_done grows: 50 of 200 done gives 0.75.
        return {(float(e.recharge_total) - float(e.recharge_done)) / float(e.recharge_total),
                hud_pulse_colour(hud, kGaugePulsePeriod, kGaugeRecharge, kGaugeEnergy)};
    case 11:
        // With ratio 0 hud_draw_row skips the bar, so just the frame is drawn.
        return {0.0f, kGaugeEnergyLow};
    default: {
        // Guarded like every other ratio: a fighter without energy has a maximum of 0.
        const float r = float(e.energy) / float(std::max(e.maximum, 1));
        return {r, r < kGaugeLowRatio ? kGaugeEnergyLow : kGaugeEnergy};
    }
    }
}

void hud_draw_bars(const HudState& hud, Ui& ui, const World& world)
{
    const HudLayoutRow* rows = hud_layout_table(hud);
    const bool one_view = hud.view_layout <= 1;
    // Frames and bars share this offset, so they move together, by 100 at a full blend.
    const float dy = kGaugeBarDy * hud.fighters[std::size_t(hud.draw_view)].view_switch_blend;
    const HudGauge d = hud_durability_gauge(hud, world);
    hud_draw_row(ui, rows[kDurabilityFrame], 0, false, 1.0f, 1.0f, 0.0f, dy);
    // The ratio scales the width: half durability is 8 times the row's width in one view, 6.375
    // times in the others.
    hud_draw_row(ui, rows[kDurabilityBar], d.colour, true, (one_view ? 16.0f : 12.75f) * d.ratio, 1.0f, 0.0f,
                 dy);
    const HudGauge e = hud_energy_gauge(hud, world);
    hud_draw_row(ui, rows[kEnergyFrame], 0, false, 1.0f, 1.0f, 0.0f, dy);
    hud_draw_row(ui, rows[kEnergyBar], e.colour, true, (one_view ? 9.0f : 7.25f) * e.ratio, 1.0f, 0.0f, dy);
}

} // namespace hud
