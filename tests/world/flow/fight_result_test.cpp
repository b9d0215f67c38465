/*
 * Follows the money side of a fight from recording to payout. world_record_result turns the state
 * of a finished fight into repair costs, a prize and counts; money_after_costs works out the
 * change in money; add_fight_earnings books an amount into the pilot's records and empties the
 * result. ResultFixture builds the smallest world that can record a result, and each table row
 * below changes only the inputs it is about. Many rows sit on a limit: zero, negative amounts, or
 * a cap.
 */
#include "world/flow/fight_result.h"

#include <gtest/gtest.h>

#include <memory>

#include "world/data/battle_roster.h"
#include "world/world.h"

namespace {

// A price row: base at tune 0, growing by step per tune level.
BattlePartPrices prices(std::int32_t base, std::int32_t step)
{
    BattlePartPrices p;
    for (int t = 0; t < BattlePartPrices::kTunes; ++t) {
        // Tunes can be negative, so tune 0 sits at index kTuneOffset. With base 1000 and step 100,
        // tune 5 costs 1500 and tune -1 costs 900.
        p.by_tune[t] = base + step * (t - BattlePartPrices::kTuneOffset);
    }
    return p;
}

// The world keeps a raw pointer to the roster member. The roster is declared first so that it is
// destroyed after the world, and a copied or moved fixture would still point at the old roster.
struct ResultFixture {
    BattleRoster roster;
    std::unique_ptr<World> world = std::make_unique<World>();

    ResultFixture()
    {
        roster.part_prices[0].push_back(prices(1000, 100)); // body: 1500 at tune 5
        roster.part_prices[1].push_back(prices(500, 40));   // leg: 700 at tune 5
        roster.part_prices[2].push_back(prices(2000, 0));   // arm weapon
        roster.part_prices[3].push_back(prices(100, 0));    // back weapon
        world->roster = &roster;
        world->battle_state.active = 1;
        world->battle_state.ticks = 3600;
        world->story.money = 777;
        BattleSlotEntry& e = world->rumble[0].roster[0];
        // Part 0 at tune 5. Each price list holds a single row, so 0 is the only valid part index
        // here.
        e.body = {0, 5, 0};
        e.leg = {0, 5, 0};
        e.weapons[0] = {0, 0, 0};
        e.weapons[1] = {0, 0, 0};
        e.weapons[2] = {0, 0, 0};
        // A part index of -1 is an empty slot; it costs nothing even when the fighter is down.
        e.weapons[3] = {-1, 0, 0};
        FighterSlot& f = world->fighters[0];
        f.in_use = 1;
        f.combat.durability = 100;
        f.combat.ko_count = 2;
        f.combat.score = 1001;
    }
};

TEST(FightResult, RepairEstimatesAndBrokenCount)
{
    // Body and legs: 0.2 x (1000 + 500) + 0.01 x (1500 + 700) = 322. Arm weapon 0.2 x 2000
    // + 0.01 x 2000 = 420; back weapon 20 + 1 = 21.
    const struct {
        const char* name;
        std::int32_t durability;
        std::uint8_t broken[4];
        std::uint8_t standing;
        std::int32_t body;
        std::int32_t weapons[4];
        std::int32_t broken_count;
    } cases[] = {
        {"standing, nothing broken", 100, {0, 0, 0, 0}, 1, 0, {0, 0, 0, 0}, 0},
        {"standing, arm 1 broken", 100, {0, 1, 0, 0}, 1, 0, {0, 420, 0, 0}, 1},
        {"standing, a broken byte of 2 is not broken", 100, {0, 0, 2, 0}, 1, 0, {0, 0, 0, 0}, 0},
        {"down: every part", 0, {0, 0, 2, 1}, 0, 322, {420, 420, 21, 0}, 2},
        {"down below zero", -5, {0, 0, 0, 0}, 0, 322, {420, 420, 21, 0}, 0},
    };
    // A standing fighter pays only for weapons whose broken byte is exactly 1, and nothing for
    // body and legs. Once durability is 0 or less, every fitted part is charged, broken or not.
    for (const auto& c : cases) {
        ResultFixture fx;
        FighterSlot& f = fx.world->fighters[0];
        f.combat.durability = c.durability;
        for (int i = 0; i < 4; ++i) {
            f.combat.broken[i] = c.broken[i];
        }
        world_record_result(*fx.world, 0);
        const FightResult& r = fx.world->battle_state.result;
        EXPECT_EQ(r.standing, c.standing) << c.name;
        EXPECT_EQ(r.body_repair, c.body) << c.name;
        std::int32_t total = c.body;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(r.weapon_repairs[i], c.weapons[i]) << c.name << " slot " << i;
            total += c.weapons[i];
        }
        EXPECT_EQ(r.total_repair, total) << c.name;
        // Counted apart from the costs. When the fighter is down, a byte of 2 counts as well, and
        // so does the empty slot 3: {0, 0, 2, 1} gives 2, though only slots 0 to 2 cost anything.
        EXPECT_EQ(r.broken_weapons, c.broken_count) << c.name;
        EXPECT_EQ(r.ko_count, 2u) << c.name;
        EXPECT_EQ(r.length, 3600) << c.name;
        EXPECT_EQ(r.money, 777) << c.name;
    }
}

TEST(FightResult, PrizeHalvedMultipliedAndCapped)
{
    // Halving drops the remainder: 1001 gives 500. The multiplier applies only if it is positive
    // and the score is too, so -2 leaves 1001 as it is and a score of -40 is not made worse by 5.
    // 60000000 x 2 exceeds the cap and becomes 99999999.
    const struct {
        std::int32_t score;
        std::uint8_t half;
        std::int8_t money_won;
        std::int32_t prize;
    } cases[] = {
        {1001, 0, 0, 1001},
        {1001, 1, 0, 500},
        {1001, 0, 3, 3003},
        {1001, 0, -2, 1001},
        {0, 0, 5, 0},
        {-40, 0, 5, -40},
        {-40, 1, 5, -20},
        {60000000, 0, 2, 99999999},
        {2147483647, 1, 1, 99999999},
    };
    for (const auto& c : cases) {
        ResultFixture fx;
        fx.world->fighters[0].combat.score = c.score;
        fx.world->battle_state.result.half_prize = c.half;
        fx.world->story.rules.money_won = c.money_won;
        world_record_result(*fx.world, 0);
        EXPECT_EQ(fx.world->battle_state.result.prize, c.prize) << c.score << " " << int(c.half);
        // Recording reads the flag but leaves it set; add_fight_earnings is what clears it.
        EXPECT_EQ(fx.world->battle_state.result.half_prize, c.half) << "kept";
    }
}

TEST(FightResult, OnlyALiveFightWithTheRosterRecords)
{
    // The fixture has a score of 1001 and 3600 ticks, so zeros in the result mean that nothing was
    // recorded at all.
    for (int variant = 0; variant < 3; ++variant) {
        ResultFixture fx;
        if (variant == 0) {
            fx.world->battle_phase = 2; // a replay
        } else if (variant == 1) {
            fx.world->battle_phase = 1; // a demo
        } else {
            fx.world->roster = nullptr;
        }
        world_record_result(*fx.world, 0);
        EXPECT_EQ(fx.world->battle_state.result.prize, 0) << variant;
        EXPECT_EQ(fx.world->battle_state.result.length, 0) << variant;
    }
    ResultFixture fx;
    fx.world->battle_state.active = 0;
    world_record_result(*fx.world, 0);
    // The fixture's fighter has 2 knock-outs, so 0 shows that an inactive battle is skipped too.
    EXPECT_EQ(fx.world->battle_state.result.ko_count, 0u);
}

// The function returns the change, not the new balance. A loss is limited to the money at hand:
// prize 100 against costs of 300 is -200, but with 50 in hand only -50 is taken, and with 0
// nothing is.
TEST(FightResult, MoneyAfterCosts)
{
    const struct {
        std::int32_t prize;
        std::int32_t costs[5]; // body, weapons 0..3
        std::int32_t money;
        std::int32_t change;
    } cases[] = {
        {0, {150, 0, 0, 0, 0}, 100, -100},   {0, {50, 0, 0, 0, 0}, 100, -50},
        {500, {100, 10, 20, 5, 15}, 0, 350}, {100, {0, 0, 0, 0, 300}, 50, -50},
        {100, {0, 0, 0, 0, 300}, 500, -200}, {-10, {0, 0, 0, 0, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        FightResult r{};
        r.prize = c.prize;
        r.body_repair = c.costs[0];
        for (int i = 0; i < 4; ++i) {
            r.weapon_repairs[i] = c.costs[i + 1];
        }
        StoryProgress story{};
        story.money = c.money;
        EXPECT_EQ(money_after_costs(r, story), c.change) << c.prize << " " << c.money;
    }
}

TEST(FightResult, EarningsRecordsAndTheirCaps)
{
    const struct {
        const char* name;
        std::int32_t amount;
        std::uint8_t standing;
        std::int32_t length;
        std::int32_t broken;
        // Built by a lambda called on the spot, so a row names just the fields that differ from an
        // empty profile.
        PilotProfile before;
        std::int32_t total, best, battles, wins, longest, shortest, broken_total;
    } cases[] = {
        {"first fight", 500, 1, 3600, 2,
         [] {
             PilotProfile p{};
             // A profile without fights holds this default as its shortest, so that the first real
             // length replaces it; a 0 would never be beaten.
             p.shortest_battle = PilotProfile::kShortestFightDefault;
             return p;
         }(),
         500, 500, 1, 1, 3600, 3600, 2},
        {"a loss pays nothing", -30, 0, 100, 0,
         [] {
             PilotProfile p{};
             p.total_earned = 10;
             p.best_payout = 80;
             p.longest_battle = 5000;
             p.shortest_battle = 200;
             return p;
         }(),
         10, 80, 1, 0, 5000, 100, 0},
        {"caps", 50, 1, 300000000, 50,
         [] {
             // Each counter starts at its cap or just below it, so one more fight must stop there:
             // 9990 + 50 gives 9999. The fight length is capped before it is compared, so longest
             // and shortest both end at 215996400.
             PilotProfile p{};
             p.total_earned = 99999990;
             p.battles = 999999;
             p.wins = 999999;
             p.weapons_destroyed = 9990;
             p.shortest_battle = 400000000;
             return p;
         }(),
         99999999, 50, 999999, 999999, 215996400, 215996400, 9999},
    };
    for (const auto& c : cases) {
        FightResult r{};
        r.standing = c.standing;
        r.half_prize = 1;
        r.front_end_flag = 1;
        r.length = c.length;
        r.broken_weapons = c.broken;
        r.prize = 9;
        PilotProfile p = c.before;
        StoryProgress story{};
        // Starts above the cap, so the limit on money shows in every row, including the loss.
        story.money = 123456789;
        add_fight_earnings(r, p, story, c.amount);
        EXPECT_EQ(p.total_earned, c.total) << c.name;
        EXPECT_EQ(p.best_payout, c.best) << c.name;
        EXPECT_EQ(p.battles, c.battles) << c.name;
        EXPECT_EQ(p.wins, c.wins) << c.name;
        EXPECT_EQ(p.longest_battle, c.longest) << c.name;
        EXPECT_EQ(p.shortest_battle, c.shortest) << c.name;
        EXPECT_EQ(p.weapons_destroyed, c.broken_total) << c.name;
        EXPECT_EQ(story.money, 99999999) << c.name;
        // The result is emptied once it has been booked, including half_prize, which both
        // recording and a battle reset keep.
        EXPECT_EQ(r.half_prize, 0) << c.name;
        EXPECT_EQ(r.front_end_flag, 0) << c.name;
        EXPECT_EQ(r.prize, 0) << c.name;
        EXPECT_EQ(r.length, 0) << c.name;
    }
}

} // namespace
