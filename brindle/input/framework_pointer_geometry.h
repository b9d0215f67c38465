#pragma once

#include <optional>

#include "brindle/input/pointer_geometry.h"

struct BrindleContext;

// Where the framework's own window shows its render target; nothing while the framework
// has no window of its own (the pointer then stays over nothing).
std::optional<PointerGeometry> framework_pointer_geometry(const BrindleContext& context);
