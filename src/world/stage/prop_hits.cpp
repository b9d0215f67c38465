/*
 * Leaves props untouched by shots and blasts, and reports nothing broken.
 */
#include "world/stage/prop_hits.h"

std::int32_t stage_prop_shot(StageState&, std::int32_t, bool& broke)
{
    broke = false;
    return 0;
}

void stage_prop_blast(StageState&, std::int32_t)
{
}
