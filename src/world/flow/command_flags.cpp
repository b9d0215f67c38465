#include "world/flow/command_flags.h"

void world_apply_command_flags(World&, std::uint32_t)
{
}
