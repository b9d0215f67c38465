#pragma once

#include <cstdint>

struct Ui;
struct World;

namespace hud {

struct HudState;

// A bar's fill (1 full) and its colour.
struct HudGauge {
    float ratio = 0.0f;
    std::uint32_t colour = 0;
};

// The gauges of fighter slot draw_view, as the bars and the cockpit instruments show them.
HudGauge hud_durability_gauge(const HudState& hud, const World& world);
HudGauge hud_energy_gauge(const HudState& hud, const World& world);

// The flat durability and energy bars, outside the cockpit view.
void hud_draw_bars(const HudState& hud, Ui& ui, const World& world);

} // namespace hud
