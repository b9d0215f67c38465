#pragma once

#include "battle/scene/model/mat4.h"

// The identity, the start value of every effects matrix.
inline constexpr Mat4 kFxIdentity = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                     0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
