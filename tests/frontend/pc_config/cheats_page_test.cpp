/*
 * Tests the cheats page on a small story game held in memory. CheatsStub owns the state and hands
 * the page pointers to it through a CheatsGame, so a test can set a story field, call the page and
 * read the effect straight back. cheats_log_use works the rows that act at once,
 * cheats_item_change steps the rows that hold a rule, and cheats_page_draw gives the texts. A
 * successful use or step also prints a line, so the tests capture standard output around those
 * calls and compare it or drop it.
 */
#include "frontend/pc_config/cheats_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "frontend/pc_config/cheat_rules_text.h"
#include "frontend/pc_config/cheats_game.h"
#include "tables/part_catalogue.h"
#include "tables/schedule_tables.h"
#include "world/world.h"

namespace {

// A story game on its own: a World with retail rules, a catalogue selling one colour and
// one sticker (so every index finds a row), empty schedule tables, and the garages' open
// bits and paint flags beside it.
struct CheatsStub {
    // game points into this very object (garages, paints, catalogue, schedule), so a stub must
    // stay where it was built: a moved one would still point at the old members.
    std::unique_ptr<World> world = std::make_unique<World>();
    PartCatalogue catalogue;
    ScheduleTables schedule;
    std::uint32_t garages = 0;
    std::uint8_t paints[kCheatColours + kCheatStickers] = {};
    CheatsGame game;

    CheatsStub()
    {
        // In order: the cheated mark, infinite money, tune divisor, shop divisor, money won
        // multiplier. The last three are retail at 1, not at 0, since a divisor of 0 means FREE.
        world->story.rules = CheatRules{0, 0, 1, 1, 1};
        world->story.money = 5000;
        world->story.day = 3;
        catalogue.colors.resize(1);
        catalogue.stickers.resize(1);
        game.world = world.get();
        game.catalogue = &catalogue;
        game.schedule = &schedule;
        game.garages_open = &garages;
        game.paints_owned = paints;
    }
    StoryProgress& story() { return world->story; }
    std::string value(int row) const { return cheats_page_draw(game, row).value; }
};

// Returns what the call printed and passes the call's own answer out through result. gtest allows
// one stdout capture at a time, so a caller must not have one open already.
std::string cheats_captured(bool (*op)(CheatsGame&, int), CheatsGame& game, int row, bool& result)
{
    testing::internal::CaptureStdout();
    result = op(game, row);
    return testing::internal::GetCapturedStdout();
}

TEST(CheatsPage, WithoutAGameNothingShowsOrChanges)
{
    // A default CheatsGame has no world. The page must answer with a blank text, whose arrows flag
    // stays true, and refuse both kinds of change.
    CheatsGame none;
    EXPECT_FALSE(cheats_available(none));
    const OptionsItemText text = cheats_page_draw(none, 0);
    EXPECT_TRUE(text.name.empty());
    EXPECT_TRUE(text.arrows);
    EXPECT_FALSE(cheats_log_use(none, 1));
    EXPECT_FALSE(cheats_item_change(none, 0, 1));

    CheatsStub stub;
    EXPECT_TRUE(cheats_available(stub.game));
    stub.game.in_fight = true;
    EXPECT_FALSE(cheats_available(stub.game));
    // Cleared again before from_title is set, so that each flag is shown to close the page by
    // itself.
    stub.game.in_fight = false;
    stub.game.from_title = true;
    EXPECT_FALSE(cheats_available(stub.game));
    EXPECT_TRUE(cheats_page_draw(stub.game, 10).name.empty());
}

TEST(CheatsPage, RowTexts)
{
    CheatsStub stub;
    // 59 is the last stored day, so the next one wraps to 0, which row 5 shows counted from 1 as
    // "TO DAY 1".
    stub.story().day = 59;
    const struct {
        int row;
        const char* name;
        const char* value;
        bool arrows;
        bool dimmed;
    } rows[] = {
        {0, "INFINITE MONEY", "OFF", true, false},     {1, "ADD MONEY", "+1,000,000", false, false},
        {2, "UNLOCK ALL MUSIC", "0/78", false, false}, {3, "PAINTS AND STICKERS", "UNLOCK", false, false},
        {4, "ALL GARAGES", "0/10", false, false},      {5, "SKIP DAY", "TO DAY 1", false, false},
        {6, "TUNE PRICES", "RETAIL", true, false},     {7, "SHOP PRICES", "RETAIL", true, false},
        {8, "MONEY WON", "x1", true, false},           {9, "THIS GAME", "RETAIL", false, true},
    };
    for (const auto& r : rows) {
        const OptionsItemText text = cheats_page_draw(stub.game, r.row);
        EXPECT_EQ(text.name, r.name);
        EXPECT_EQ(text.value, r.value) << r.name;
        EXPECT_EQ(text.arrows, r.arrows) << r.name;
        EXPECT_EQ(text.dimmed, r.dimmed) << r.name;
        // -1 stands for no level; no row of this page has one.
        EXPECT_EQ(text.level, -1) << r.name;
    }
    EXPECT_EQ(cheats_page_draw(stub.game, 6).help,
              "Zure Dare's tuning prices divided. RETAIL is the original's; FREE costs nothing.");
}

TEST(CheatsPage, AddMoneyClampsAndMarksTheGame)
{
    CheatsStub stub;
    bool used = false;
    EXPECT_EQ(cheats_captured(cheats_log_use, stub.game, 1, used),
              "cheats: ADD MONEY used; money 105000, day 3\n");
    EXPECT_TRUE(used);
    EXPECT_EQ(stub.story().rules.cheated, 1);

    // 49,999 below the ceiling of 99999999, so the sum passes it and is cut back to the ceiling.
    stub.story().money = 99950000;
    EXPECT_EQ(cheats_captured(cheats_log_use, stub.game, 1, used),
              "cheats: ADD MONEY used; money 99999999, day 3\n");
    EXPECT_EQ(stub.story().money, 99999999);
    // At the ceiling a use would change nothing, so it returns false, prints nothing, and the row
    // is dimmed.
    EXPECT_EQ(cheats_captured(cheats_log_use, stub.game, 1, used), "");
    EXPECT_FALSE(used);
    EXPECT_TRUE(cheats_page_draw(stub.game, 1).dimmed);
}

TEST(CheatsPage, InfiniteMoneyOnAndOff)
{
    CheatsStub stub;
    testing::internal::CaptureStdout();
    // The rule is a switch: the step to the left turns it on here and the step to the right turns
    // it off below. Turning it on also fills the money to the ceiling at once.
    EXPECT_TRUE(cheats_item_change(stub.game, 0, -1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "cheats: cheated, infinite money, tune RETAIL, shop RETAIL, money won x1\n");
    EXPECT_EQ(stub.story().money, 99999999);
    EXPECT_EQ(stub.story().rules.cheated, 1);
    EXPECT_EQ(stub.value(0), "ON");
    EXPECT_TRUE(cheats_page_draw(stub.game, 1).dimmed);
    // Starts as true so that the false below can only have been written by the call.
    bool used = true;
    EXPECT_EQ(cheats_captured(cheats_log_use, stub.game, 1, used), "");
    EXPECT_FALSE(used) << "no money to add while it is infinite";

    testing::internal::CaptureStdout();
    EXPECT_TRUE(cheats_item_change(stub.game, 0, 1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "cheats: cheated, tune RETAIL, shop RETAIL, money won x1\n");
    EXPECT_EQ(stub.story().rules.infinite_money, 0);
    EXPECT_EQ(stub.story().rules.cheated, 1) << "a game stays cheated";
    EXPECT_EQ(stub.value(9), "CHEATED");
}

TEST(CheatsPage, PriceListsDoNotWrap)
{
    CheatsStub stub;
    testing::internal::CaptureStdout();
    // RETAIL is the left end of the list. A refused step must not mark the game as cheated either.
    EXPECT_FALSE(cheats_item_change(stub.game, 7, -1)) << "RETAIL stepped left";
    EXPECT_EQ(stub.story().rules.cheated, 0);
    // 200 is the last divisor before FREE, so one step right gives 0, the right end of the list,
    // and the next step is refused.
    stub.story().rules.tune_divisor = 200;
    EXPECT_TRUE(cheats_item_change(stub.game, 6, 1));
    EXPECT_EQ(stub.story().rules.tune_divisor, 0);
    EXPECT_EQ(stub.value(6), "FREE");
    EXPECT_FALSE(cheats_item_change(stub.game, 6, 1));
    EXPECT_TRUE(cheats_item_change(stub.game, 7, 1));
    EXPECT_EQ(stub.value(7), "1/2");
    EXPECT_TRUE(cheats_item_change(stub.game, 8, 1));
    EXPECT_EQ(stub.value(8), "x2");
    EXPECT_FALSE(cheats_item_change(stub.game, 8, 0)) << "direction 0";
    EXPECT_FALSE(cheats_item_change(stub.game, 1, 1)) << "not a rule";
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(stub.story().rules.cheated, 1);

    // Back to all retail on an uncheated game (a hand-edited save) leaves it retail.
    CheatsStub edited;
    // 10 is one step right of RETAIL in the tune list, so a step left makes all rules retail. The
    // cheated mark was clear and the result is retail, so it stays clear.
    edited.story().rules.tune_divisor = 10;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(cheats_item_change(edited.game, 6, -1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "cheats: retail\n");
    EXPECT_EQ(edited.story().rules.cheated, 0);
    // 3 is shown as it is, but the shop list has no such entry. The step therefore starts from
    // RETAIL and lands on 2, not on the entry after 3.
    edited.story().rules.shop_divisor = 3;
    EXPECT_EQ(edited.value(7), "1/3");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(cheats_item_change(edited.game, 7, 1)) << "an off-list value counts as RETAIL";
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(edited.story().rules.shop_divisor, 2);
}

TEST(CheatsPage, Summaries)
{
    // The first word comes from the cheated mark alone, so changed prices without the mark still
    // begin with "retail". The rule list is left out only when the mark is clear and the rules are
    // all retail; infinite money is named only when on.
    EXPECT_EQ(cheats_summary_text(CheatRules{0, 0, 1, 1, 1}), "retail");
    EXPECT_EQ(cheats_summary_text(CheatRules{0, 0, 10, 1, 1}),
              "retail, tune 1/10, shop RETAIL, money won x1");
    EXPECT_EQ(cheats_summary_text(CheatRules{1, 1, 1, 1, 1}),
              "cheated, infinite money, tune RETAIL, shop RETAIL, money won x1");
    EXPECT_EQ(cheats_summary_text(CheatRules{1, 0, 0, 4, 10}), "cheated, tune FREE, shop 1/4, money won x10");
    EXPECT_EQ(price_divisor_text(1), "RETAIL");
    EXPECT_EQ(price_divisor_text(0), "FREE");
    // Anything at or below 0 reads as FREE, not just 0.
    EXPECT_EQ(price_divisor_text(-3), "FREE");
    EXPECT_EQ(price_divisor_text(200), "1/200");
}

TEST(CheatsPage, UnlocksOnceEach)
{
    CheatsStub stub;
    // Any state other than 0 counts as owned, so this one song gives 1/78. The unlock must fill
    // only the songs at 0.
    stub.story().songs[0] = 3;
    stub.story().songs[100] = 0; // past the 78 the page counts
    // 0x5 sets bits 0 and 2, which gives 2/10. 0x400 is bit 10, just past the ten garages: it is
    // not counted, and the unlock must leave it set.
    stub.garages = 0x5 | 0x400;
    // Bit 0x1 is the owned flag. Another bit is set beforehand to show that the unlock adds to the
    // byte: 0x2 becomes 0x3.
    stub.paints[0] = 0x2;
    EXPECT_EQ(stub.value(2), "1/78");
    EXPECT_EQ(stub.value(4), "2/10");
    bool used = false;
    testing::internal::CaptureStdout();
    for (const int row : {2, 3, 4}) {
        EXPECT_TRUE(cheats_log_use(stub.game, row)) << row;
        // The second use finds nothing to unlock, so it also prints nothing; the output below
        // holds one line per row.
        EXPECT_FALSE(cheats_log_use(stub.game, row)) << "nothing left: " << row;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "cheats: UNLOCK ALL MUSIC used; money 5000, day 3\n"
                   "cheats: PAINTS AND STICKERS used; money 5000, day 3\n"
                   "cheats: ALL GARAGES used; money 5000, day 3\n");
    EXPECT_EQ(stub.value(2), "78/78");
    EXPECT_EQ(stub.story().songs[0], 3) << "an owned song keeps its state";
    EXPECT_EQ(stub.story().songs[100], 0);
    EXPECT_EQ(stub.value(3), "ALL OWNED");
    EXPECT_EQ(stub.paints[0], 0x3);
    EXPECT_EQ(stub.paints[kCheatColours + kCheatStickers - 1], 0x1);
    EXPECT_EQ(stub.garages, 0x3FFu | 0x400u);
    EXPECT_EQ(stub.value(4), "10/10");
    // Rows that are stepped or only show a state refuse a use. The || matters: its left side runs
    // the call, which writes used before the right side reads it.
    for (const int row : {0, 6, 7, 8, 9})
        EXPECT_FALSE(cheats_captured(cheats_log_use, stub.game, row, used).size() > 0 || used) << row;
}

TEST(CheatsPage, SkipDayFromTheLastDay)
{
    CheatsStub stub;
    stub.story().day = 59;
    // The stored day counts from 0 and the row's text from 1: stored 59 leads to 0, shown as DAY
    // 1, while the printed line gives the stored 0. From day 0 the next is 1, shown as DAY 2.
    EXPECT_EQ(stub.value(5), "TO DAY 1");
    bool used = false;
    EXPECT_EQ(cheats_captured(cheats_log_use, stub.game, 5, used),
              "cheats: SKIP DAY used; money 5000, day 0\n");
    EXPECT_TRUE(used);
    EXPECT_EQ(stub.story().day, 0);
    EXPECT_EQ(stub.value(5), "TO DAY 2");
    EXPECT_EQ(stub.story().rules.cheated, 1);
}

} // namespace
