#pragma once

#include "brindle/api/input_snapshot.h"
#include "brindle/input/pointer_geometry.h"

// Clears the pointer fields: the pointer is over nothing.
void clear_pointer(InputSnapshot& snapshot);
// From the snapshot's mouse position: the pointer across the window, and, when it lies
// over the render target as fitted (or stretched) into the window, across the target
// and in its pixels.
void map_pointer(InputSnapshot& snapshot, const PointerGeometry& geometry);
