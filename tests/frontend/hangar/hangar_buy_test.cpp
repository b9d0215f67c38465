/*
 * Runs hangar_buy_garage over a table of money and garage numbers and checks the message, the
 * money left and the unlocked mask.
 */
#include "frontend/hangar/hangar_screen.h"

#include <gtest/gtest.h>

#include "world/game_state/garages.h"
#include "world/game_state/story_progress.h"

namespace {

TEST(HangarBuy, TenThousandBuysAGarageAndOneLessDoesNot)
{
    struct Case {
        std::int32_t money;
        std::int32_t garage;
        std::int32_t message;
        std::int32_t money_after;
        std::uint32_t unlocked_after;
    };
    // Message 3 is a purchase, 4 too little money, and -1 a garage outside 0 to 9, which changes
    // nothing. Garage 9 with 25000 leaves 15000 and sets bit 9, 0x200. Garage 0 is unlocked
    // already, so its mask stays the same.
    const Case cases[] = {
        {10000, 3, 3, 0, 0x1u | 0x8u},
        {9999, 3, 4, 9999, 0x1u},
        {25000, 9, 3, 15000, 0x1u | 0x200u},
        {0, 5, 4, 0, 0x1u},
        {10000, -1, -1, 10000, 0x1u},
        {10000, 10, -1, 10000, 0x1u},
        {StoryProgress::kMoneyMax, 0, 3, StoryProgress::kMoneyMax - 10000, 0x1u},
    };
    for (const Case& c : cases) {
        StoryProgress story{};
        Garages garages{};
        story.money = c.money;
        garages.unlocked = 0x1u;
        EXPECT_EQ(hangar_buy_garage(story, garages, c.garage), c.message) << c.money << " " << c.garage;
        EXPECT_EQ(story.money, c.money_after) << c.money << " " << c.garage;
        EXPECT_EQ(garages.unlocked, c.unlocked_after) << c.money << " " << c.garage;
    }
}

} // namespace
