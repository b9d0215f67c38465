#include "world/flow/versus_rounds.h"

void world_read_pad_inputs(World&, const StepInput&)
{
}

bool world_vs_round_over(const World&)
{
    return false;
}
