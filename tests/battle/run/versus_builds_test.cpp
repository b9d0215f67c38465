#include <gtest/gtest.h>

#include <cstring>

#include "battle/scene/fight_view.h"
#include "battle/support/fight_fixture.h"
#include "world/data/battle_data.h"

namespace {

// Versus entrants on stock machines take those machines' records by build id from the
// fight's one build list.
TEST(VersusBuilds, EntrantsTakeTheirStockRecords)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    FightView view;
    f.run.services.fight_view = &view;
    f.request.versus = true;
    f.request.seat_joined[1] = true;
    ASSERT_TRUE(f.start(1)) << f.error;
    ASSERT_TRUE(f.world->battle_data);
    const std::vector<FighterBuildRecord>& builds = f.world->battle_data->core.builds;
    ASSERT_EQ(builds.size(), 1u);
    const FighterBuildRecord& kept = f.world->battle_state.slots[0].build;
    EXPECT_EQ(kept.options[0], -1) << "the stock record, not an empty one";
    EXPECT_EQ(std::memcmp(&kept, &builds[0], sizeof kept), 0);
}

} // namespace
