/*
 * Creates and deletes the stand where its full type is known, so owners can hold it by forward
 * declaration alone.
 */
#include "ui/stand/model_stand_owner.h"

#include <utility>

#include "ui/stand/model_stand.h"
#include "ui/stand/model_stand_scene.h"

void ModelStandDelete::operator()(ModelStand* stand) const
{
    delete stand;
}

ModelStandPtr model_stand_create()
{
    return ModelStandPtr(new ModelStand());
}

void model_stand_bind_scene(ModelStand& stand, StandSceneCalls scene)
{
    stand.scene = std::move(scene);
}
