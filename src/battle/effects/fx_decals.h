#pragma once

#include <cstdint>

#include "model/mat4.h"

struct FxState;
struct World;

// The developer switch's period and distance.
struct DecalDevSwitch {
    std::int32_t period = 30;
    float distance = 8.0f;
};

// A decal placed by matrix in the first free slot; dropped when all 20 are in use.
void decal_add(FxState& fx, const Mat4& matrix);

// Ground decals of the flagged fighters, then the ageing of every decal.
void decal_spawn(FxState& fx, const World& world);

// GRAVELSTORM_DEV_DECAL's text, "%d,%f"; a missing field keeps its default.
DecalDevSwitch decal_dev_switch_parse(const char* text);
