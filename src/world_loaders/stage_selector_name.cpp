/*
 * Joins a fixed prefix and the number: 3 gives "stage_3".
 */
#include "world_loaders/stage_selector_name.h"

std::string stage_selector_name(std::int32_t selector)
{
    return "stage_" + std::to_string(selector);
}
