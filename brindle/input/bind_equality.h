#pragma once

#include "brindle/api/axis_1d_bind.h"
#include "brindle/api/axis_2d_bind.h"
#include "brindle/api/button_bind.h"

// The equality that refuses duplicate binds and finds the bind to remove: same code and
// target, and shaping values each within kBindShapeTolerance.
inline constexpr float kBindShapeTolerance = 1e-6f;

bool same_bind(const ButtonBind& a, const ButtonBind& b);
bool same_bind(const Axis1dBind& a, const Axis1dBind& b);
bool same_bind(const Axis2dBind& a, const Axis2dBind& b);

// Whether every shaping value is a finite number; a bind that is not would never equal
// anything, itself included, so it could be neither found nor removed.
bool bind_is_finite(const ButtonBind& bind);
bool bind_is_finite(const Axis1dBind& bind);
bool bind_is_finite(const Axis2dBind& bind);
