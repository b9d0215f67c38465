#pragma once

#include <cstdint>

#include "battle/effects/craft_family_places.h"
#include "battle/effects/craft_point_place.h"
#include "battle/effects/emitter_set_start.h"

struct FxState;
struct World;

// Craft point 0..6 through the craft's matrices of this and the previous update; point 0
// for any other number.
CraftPointPlace craft_point(const FxState& fx, std::int32_t point);
// Family 0 at craft point 6; each further family where the one before it is, unless its point
// code names one of the three fixed family points.
CraftFamilyPlaces craft_family_points(const FxState& fx);
// Starts the emitters of craft group 0..2 on its points that have none running.
void craft_group_start(FxState& fx, std::int32_t group, const EmitterSetStart& start);
void craft_group_start(FxState& fx, std::int32_t group);
// The craft's matrix from the World's craft transform.
void craft_matrix_refresh(FxState& fx, const World& world);
