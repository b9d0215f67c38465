#include "battle/effects/model_meshes_assign.h"

#include <algorithm>

void model_meshes_assign(ModelObject& destination, const ModelObject& source)
{
    if (&destination == &source)
        return;
    destination.slot = source.slot;
    std::copy(std::begin(source.centre), std::end(source.centre), destination.centre);
    // Vector assignment keeps the destination's buffer when it holds enough.
    destination.vertices = source.vertices;
    destination.indices = source.indices;
    destination.sections = source.sections;
    destination.nodes = source.nodes;
}
