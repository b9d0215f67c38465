#include "battle/effects/particle_force_direction.h"

#include <cmath>

#include "battle/effects/fx_turn.h"

Vec3f particle_force_direction(float x, float y, float z)
{
    // The turn about x leaves (1, 0, 0) as it is unless the angle is not finite.
    const Vec3f along_x = std::isfinite(x) ? Vec3f{1.0f, 0.0f, 0.0f} : fx_turn_x({1.0f, 0.0f, 0.0f}, x);
    return fx_turn_z(fx_turn_y(along_x, y), z);
}
