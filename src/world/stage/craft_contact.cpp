#include "world/stage/craft_contact.h"

std::int32_t craft_contact(StageState&, fixed::Vec3&, std::int32_t, std::int32_t, bool, std::int32_t (&)[3],
                           std::int32_t (&)[3][3])
{
    return 0;
}

bool stage_craft_shot_down(StageState&)
{
    return false;
}
