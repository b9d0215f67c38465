#pragma once

#include "model/mat4.h"

// The identity, the start value of every effects matrix.
inline constexpr Mat4 kFxIdentity = kMat4Identity;
