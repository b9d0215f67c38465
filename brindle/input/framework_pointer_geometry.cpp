// Stand-in until the framework's own window exists: without one the pointer maps onto
// nothing. It goes when the video state lands.

#include "brindle/input/framework_pointer_geometry.h"

std::optional<PointerGeometry> framework_pointer_geometry(const BrindleContext&)
{
    return std::nullopt;
}
