/*
 * Checks two queries on a fighter's camo state: one returns the stored number unchanged, the other
 * whether it counts as in action. Of the values tried, 1 and 4 do, while 0, 5 and -1 do not.
 */
#include <gtest/gtest.h>

#include <memory>

#include "world/fighter/fighter_queries.h"
#include "world/world.h"

namespace {

TEST(FighterEnergyQueries, StateAndInActionFollowTheEnergyState)
{
    auto world = std::make_unique<World>();
    const struct {
        std::int32_t state;
        bool in_action;
    } cases[] = {{0, false}, {1, true}, {4, true}, {5, false}, {9, false}, {11, false}, {-1, false}};
    for (const auto& c : cases) {
        world->fighters[3].camo.camo_state = c.state;
        EXPECT_EQ(fighter_state(*world, 3), c.state);
        EXPECT_EQ(fighter_in_action(*world, 3), c.in_action) << c.state;
    }
    // A slot outside the fight reads as full and idle.
    EXPECT_EQ(fighter_state(*world, 6), 0);
    EXPECT_FALSE(fighter_in_action(*world, -1));
}

} // namespace
