#pragma once

#include "model/vec3f.h"

// A point of the stage craft in drawing space: where it is, where it was at the previous
// effects update, and its unit direction.
struct CraftPointPlace {
    Vec3f position;
    Vec3f previous;
    Vec3f direction;
};
