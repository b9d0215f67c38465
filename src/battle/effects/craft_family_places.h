#pragma once

#include "model/vec3f.h"

// Where the four emitter families of the stage craft sit, now and at the previous effects
// update, and the one direction they share.
struct CraftFamilyPlaces {
    static constexpr int kFamilies = 4;

    Vec3f positions[kFamilies];
    Vec3f previous[kFamilies];
    Vec3f direction;
};
