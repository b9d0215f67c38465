/*
 * Builds the cheats page's view of a fresh front end that has no world, and checks that the page
 * is unavailable, draws no name and refuses to log a use.
 */
#include "frontend/pc_config/front_end_cheats_game.h"

#include <gtest/gtest.h>

#include <memory>

#include "frontend/front_end.h"
#include "frontend/pc_config/cheats_page.h"

namespace {

TEST(FrontEndCheatsGame, WithoutAGameRecordThePageStaysClosed)
{
    auto front_end = std::make_unique<FrontEnd>();
    CheatsGame game = front_end_cheats_game(*front_end);
    EXPECT_EQ(game.world, nullptr);
    EXPECT_EQ(game.schedule, &front_end->schedule);
    EXPECT_FALSE(cheats_available(game));
    EXPECT_TRUE(cheats_page_draw(game, 0).name.empty());
    EXPECT_FALSE(cheats_log_use(game, 5));
}

} // namespace
