#pragma once

#include "packs/cooked_model_set.h"

// Copies one model object (its leading values, vertices, indices, sections with their
// texture names and nodes) over another, reusing the destination's storage where it is
// large enough.
void model_meshes_assign(ModelObject& destination, const ModelObject& source);
