/*
 * Decides when two binds count as one, comparing codes and targets exactly and floats through
 * close, and tells which binds have floats that can be compared.
 */
#include "brindle/input/bind_equality.h"

#include <cmath>

namespace {

// The difference is absolute: 1.0 and 1.0000005 match, 1.0 and 1.00001 do not. NaN gives false,
// and so do two equal infinities, whose difference is NaN.
bool close(float a, float b)
{
    return std::fabs(a - b) <= kBindShapeTolerance;
}

} // namespace

bool same_bind(const ButtonBind& a, const ButtonBind& b)
{
    return a.code == b.code && a.action == b.action;
}

bool same_bind(const Axis1dBind& a, const Axis1dBind& b)
{
    return a.code == b.code && a.axis == b.axis && close(a.scale, b.scale) && close(a.dead_zone, b.dead_zone);
}

bool same_bind(const Axis2dBind& a, const Axis2dBind& b)
{
    return a.code == b.code && a.axis == b.axis && close(a.scale_x, b.scale_x) &&
           close(a.scale_y, b.scale_y) && close(a.dead_zone, b.dead_zone);
}

bool bind_is_finite(const ButtonBind&)
{
    return true;
}

bool bind_is_finite(const Axis1dBind& bind)
{
    return std::isfinite(bind.scale) && std::isfinite(bind.dead_zone);
}

bool bind_is_finite(const Axis2dBind& bind)
{
    return std::isfinite(bind.scale_x) && std::isfinite(bind.scale_y) && std::isfinite(bind.dead_zone);
}
