#include "battle/scene/sky_craft.h"

void sky_craft_init(SkyCraft& craft, const StagePropTables& tables, std::int32_t selector)
{
    (void)tables;
    (void)selector;
    craft = SkyCraft{};
}

void sky_craft_tick(SkyCraft& craft, const StagePropTables& tables)
{
    (void)craft;
    (void)tables;
}
