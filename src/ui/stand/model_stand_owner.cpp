#include "ui/stand/model_stand_owner.h"

#include "ui/stand/model_stand.h"

void ModelStandDelete::operator()(ModelStand* stand) const
{
    delete stand;
}

ModelStandPtr model_stand_create()
{
    return ModelStandPtr(new ModelStand());
}
