#pragma once

#include <cstdint>

#include "model/vec3f.h"

struct FxState;

// Writes the next mark of the ring across the surface at position, its local z along
// -normal, turned by the ring's spin; the 101st mark takes the oldest one's place.
void fx_mark_add(FxState& fx, std::int32_t kind, const Vec3f& normal, const Vec3f& position, float scale);
