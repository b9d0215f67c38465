#pragma once

#include <cstdint>

#include "tables/part_catalogue.h"
#include "tables/resolved_build.h"

// The figures of the machine sheet screen's numbers page, in single precision as shown.

// What the speed and jump figures are worked out from.
struct SpecFigureInputs {
    bool has_leg = false;
    float capacity = 0.0f;    // Q: the leg's capacity at its tune
    float weight = 0.0f;      // W: the machine's weight
    float own_weight = 0.0f;  // B: body and leg at tune 0
    float base_weight = 0.0f; // R: the first body and leg rows at tune 0
    std::int32_t leg_tune = 0;
    float speed = 0.0f; // the leg's speed and jump at its tune
    float jump = 0.0f;
};

struct SpecFigures {
    float durability = 0.0f;
    float speed_a = 10.0f;
    float speed_b = 20.0f;
    float jump = 2.5f;
    float camouflage = 0.0f; // seconds
    float weight = 0.0f;     // in hundreds
    float capacity = 0.0f;   // in hundreds
    float sockets = 0.0f;
};

SpecFigureInputs spec_figure_inputs(const PartCatalogue& catalogue, const ResolvedBuild& build);
// Speed A, speed B and jump from their inputs; the rest of the record is left alone.
void spec_speed_figures(const SpecFigureInputs& in, SpecFigures& out);
SpecFigures spec_figures(const PartCatalogue& catalogue, const ResolvedBuild& build);
