#include "battle/effects/model_meshes_assign.h"

void model_meshes_assign(ModelObject& destination, const ModelObject& source)
{
    // Member-wise assignment keeps the destination's buffers where they hold enough.
    destination = source;
}
