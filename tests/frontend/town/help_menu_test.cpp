/*
 * Checks the rules of the help menu on plain data, with no screen around them. The items form one
 * flat list in which a parent is the position of another item, and the menu state keeps the open
 * parent, the level and a cursor and scroll per level. The selection is worked out from these, and
 * choosing or going back acts on it: choosing returns the state to go to, or -1 when a folder
 * opened, and going back returns the cue to play. Further tests cover the state to return to,
 * reading the table and the portrait script.
 */
#include "frontend/town/help_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sexp/sexp_parser.h"
#include "story/talk_op.h"
#include "ui/layouts/layout_table.h"
#include "ui/ui.h"

namespace {

HelpMenuItem help_item(std::int32_t parent, std::int32_t state)
{
    HelpMenuItem item;
    item.parent = parent;
    item.state = state;
    return item;
}

// Forty top-level topics, item i opening state 200 + i.
std::vector<HelpMenuItem> help_flat_items()
{
    std::vector<HelpMenuItem> items;
    for (std::int32_t i = 0; i < 40; ++i)
        items.push_back(help_item(kHelpTopLevel, 200 + i));
    return items;
}

// Three levels: a top folder 0 holding seven items (folder 2 among them), folder 2 holding
// folder 9 and a topic, and folder 9 holding one topic.
std::vector<HelpMenuItem> help_three_levels()
{
    // Parents refer to positions in this list: 0 and 1 are at the top, 2 to 8 in folder 0, 9 and
    // 10 in folder 2 and 11 in folder 9. Inserting an item would shift the ones after it and break
    // those references.
    std::vector<HelpMenuItem> items = {help_item(kHelpTopLevel, kHelpFolder), help_item(kHelpTopLevel, 105)};
    items.push_back(help_item(0, kHelpFolder));
    for (std::int32_t i = 0; i < 6; ++i)
        items.push_back(help_item(0, 106 + i));
    items.push_back(help_item(2, kHelpFolder));
    items.push_back(help_item(2, 112));
    items.push_back(help_item(9, 113));
    return items;
}

// Writes the current level's pair and leaves the other levels alone, so it has to be called after
// a folder was opened or left.
void help_select(HelpMenuState& menu, std::int32_t cursor, std::int32_t scroll)
{
    menu.cursor[std::size_t(menu.level)] = cursor;
    menu.scroll[std::size_t(menu.level)] = scroll;
}

TEST(HelpMenu, TheChoiceTable)
{
    struct Case {
        std::int32_t m;
        bool beaten;
        std::int32_t exit;
        std::int32_t practice;
    };
    // Items 10 and 33 go to another state once the beaten flag is set: 157 for 210 and 128 for
    // 233. Items 34 and 39 exist in the list but count as leaving, so they give the fresh menu's
    // return state 8 in place of 234 and 239.
    const Case cases[] = {
        {0, false, 200, 3},  {0, true, 200, 3},    {14, false, 214, 0}, {15, false, 215, 1},
        {16, false, 216, 2}, {17, false, 217, -1}, {1, false, 201, -1}, {10, false, 210, -1},
        {10, true, 157, -1}, {33, false, 233, -1}, {33, true, 128, -1}, {34, false, 8, 7},
        {39, true, 8, 7},    {14, true, 214, 0},
    };
    const std::vector<HelpMenuItem> items = help_flat_items();
    for (const Case& c : cases) {
        HelpMenuState menu;
        // The 7 is a marker: it survives where no practice kind is written, while -1 means that
        // "none" was written.
        std::int32_t practice = 7;
        // Cursor 0 with scroll m selects item m, since m stays below the forty items and nothing
        // wraps.
        help_select(menu, 0, c.m);
        ASSERT_EQ(help_menu_selected(menu, items), c.m);
        EXPECT_EQ(help_menu_choose(menu, items, c.beaten, practice), c.exit) << c.m << " beaten " << c.beaten;
        EXPECT_EQ(practice, c.practice) << c.m << " beaten " << c.beaten;
    }
}

TEST(HelpMenu, TheSelectionWrapsOverTheFoldersItems)
{
    const std::vector<HelpMenuItem> items = help_three_levels();
    HelpMenuState menu;
    menu.parent = 0;
    menu.level = 1;
    const std::vector<std::int32_t> children = help_menu_children(items, 0);
    ASSERT_EQ(children.size(), 7u);
    for (std::int32_t cursor = 0; cursor < 5; ++cursor) {
        for (std::int32_t scroll = 0; scroll < 7; ++scroll) {
            help_select(menu, cursor, scroll);
            // Cursor 4 with scroll 6 makes 10, and 10 mod 7 = 3, so the fourth child is selected,
            // item 5.
            EXPECT_EQ(help_menu_selected(menu, items), children[std::size_t((cursor + scroll) % 7)]);
        }
    }
    menu.parent = 1; // a topic holds nothing
    EXPECT_EQ(help_menu_selected(menu, items), -1);
}

TEST(HelpMenu, FoldersOpenAndBackRestoresTheParentLevel)
{
    const std::vector<HelpMenuItem> items = help_three_levels();
    HelpMenuState menu;
    std::int32_t practice = 5;
    help_select(menu, 0, 0);
    EXPECT_EQ(help_menu_choose(menu, items, false, practice), -1) << "a folder opens";
    EXPECT_EQ(menu.level, 1);
    EXPECT_EQ(menu.parent, 0);
    help_select(menu, 4, 5); // ordinal 9 mod 7 = 2: item 4
    EXPECT_EQ(help_menu_selected(menu, items), 4);
    help_select(menu, 0, 0); // folder 2
    EXPECT_EQ(help_menu_choose(menu, items, false, practice), -1);
    EXPECT_EQ(menu.level, 2);
    EXPECT_EQ(menu.parent, 2);
    help_select(menu, 0, 0); // folder 9
    EXPECT_EQ(help_menu_choose(menu, items, false, practice), -1);
    // The level stops at 2 while the parent still moves to 9, so folder 9 shares its cursor and
    // scroll with folder 2.
    EXPECT_EQ(menu.level, 2) << "no fourth level";
    EXPECT_EQ(menu.parent, 9);
    EXPECT_EQ(help_menu_selected(menu, items), 11);
    EXPECT_EQ(practice, 5) << "opening a folder writes no practice kind";

    // Level 1 gets values of its own so that the checks below can tell the level being left, which
    // is reset, from the one returned to, which is kept.
    menu.cursor[1] = 3;
    menu.scroll[1] = 2;
    EXPECT_EQ(help_menu_back(menu, items), 8);
    EXPECT_EQ(menu.parent, 2);
    // Going back lowers the level by one from 2, although folder 2 was itself opened at level 2.
    EXPECT_EQ(menu.level, 1);
    EXPECT_EQ(menu.cursor[2], 0);
    EXPECT_EQ(menu.scroll[2], 0);
    EXPECT_EQ(menu.cursor[1], 3) << "the parent level's cursor is kept";
    EXPECT_EQ(menu.scroll[1], 2);
    help_select(menu, 0, 0);
    EXPECT_EQ(help_menu_back(menu, items), 8);
    EXPECT_EQ(menu.parent, 0);
    EXPECT_EQ(menu.level, 0);
    // The level is already 0 here and has to stay there, as it indexes the cursor and scroll
    // arrays.
    EXPECT_EQ(help_menu_back(menu, items), 8);
    EXPECT_EQ(menu.parent, kHelpTopLevel);
    EXPECT_EQ(menu.level, 0);
}

TEST(HelpMenu, BackAtTheTopLevelGoesToTheLastItem)
{
    const std::vector<HelpMenuItem> items = help_flat_items();
    HelpMenuState menu;
    help_select(menu, 1, 3);
    // The selection starts at 1 + 3 = item 4. The last item is put on the last of five rows, so
    // the cursor becomes 4 and the scroll 40 - 5 = 35.
    EXPECT_EQ(help_menu_back(menu, items), 3);
    EXPECT_EQ(menu.cursor[0], 4);
    EXPECT_EQ(menu.scroll[0], 35);
    EXPECT_EQ(help_menu_selected(menu, items), 39);
    EXPECT_EQ(help_menu_back(menu, items), 0) << "already there: no cue";
    const std::vector<HelpMenuItem> two = {help_item(kHelpTopLevel, 200), help_item(kHelpTopLevel, 201)};
    // Two items do not fill the five rows, so the last one is reached by the cursor alone and the
    // scroll stays 0.
    HelpMenuState small;
    EXPECT_EQ(help_menu_back(small, two), 3);
    EXPECT_EQ(small.cursor[0], 1);
    EXPECT_EQ(small.scroll[0], 0);
}

TEST(HelpMenu, TheReturnStateAndWhereLeavingGoes)
{
    struct Case {
        std::int32_t from;
        std::int32_t kept; // the return state afterwards, from 49
    };
    // The first four are states the menu itself leads to, so they keep the 49 from before. The
    // others are real callers and replace it; 104 and 129 sit right next to 105 and 128, which do
    // not.
    const Case cases[] = {{105, 49},  {128, 49},  {157, 49}, {42, 49},
                          {129, 129}, {104, 104}, {8, 8},    {41, 41}};
    for (const Case& c : cases) {
        HelpMenuState menu;
        menu.return_state = 49;
        help_menu_enter_from(menu, c.from);
        EXPECT_EQ(menu.return_state, c.kept) << c.from;
    }
    const std::vector<HelpMenuItem> none;
    HelpMenuState menu;
    std::int32_t practice = 2;
    help_menu_enter_from(menu, 49);
    // An empty list gives no selection, and choosing then leaves: the stored 49 is turned into 41,
    // while 8 is returned as it is.
    EXPECT_EQ(help_menu_choose(menu, none, false, practice), 41) << "opened from 49";
    help_menu_enter_from(menu, 8);
    EXPECT_EQ(help_menu_choose(menu, none, false, practice), 8);
    EXPECT_EQ(help_menu_back(menu, none), 0) << "nothing selected: back does nothing";
    EXPECT_EQ(practice, 2) << "leaving without a topic keeps the kind";
}

TEST(HelpMenu, TheTableAndAnUnreadableOne)
{
    Ui ui;
    ui.font.glyphs = {{'A', 1}, {'B', 2}};
    std::vector<HelpMenuItem> items;
    // Four forms give three items, because the topic form is skipped. An item with no fields takes
    // the defaults, a folder at the top level with an empty label.
    read_help_menu_items(ui,
                         bsexp::sexp_parse_text("(item (parent 0) (state 106) (label \"AB\"))\n"
                                                "(topic (state 1))\n"
                                                "(item)\n"
                                                "(item (state x) (label B))\n"),
                         items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].parent, 0);
    EXPECT_EQ(items[0].state, 106);
    EXPECT_EQ(items[0].label, (std::vector<std::int16_t>{1, 2}));
    EXPECT_EQ(items[1].parent, kHelpTopLevel);
    EXPECT_EQ(items[1].state, kHelpFolder);
    EXPECT_TRUE(items[1].label.empty());
    EXPECT_EQ(items[2].state, kHelpFolder) << "a state that is no number";
    // A label written as a bare symbol is read like a quoted one, and each character becomes its
    // glyph number, B being 2.
    EXPECT_EQ(items[2].label, (std::vector<std::int16_t>{2}));

    testing::internal::CaptureStderr();
    // This Ui has no pack to read from, so the load fails. The list still holds three items at
    // this point, which shows that a failed load empties it.
    help_menu_items_load(ui, items);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(items.empty());
    const std::size_t line = said.find("help: ");
    ASSERT_NE(line, std::string::npos) << said;
    // Other messages may come first, but this one has to begin its own line.
    EXPECT_TRUE(line == 0 || said[line - 1] == '\n') << said;
    EXPECT_NE(said.find("tables/pepper_talk.sexp\n", line), std::string::npos) << said;
}

TEST(HelpMenu, ThePortraitScriptByHand)
{
    Ui ui;
    const TalkScript plain = help_menu_portrait_script(ui);
    EXPECT_EQ(plain.name, "pepper_talk_script");
    EXPECT_EQ(plain.state, -1);
    EXPECT_TRUE(plain.texts.empty());
    ASSERT_EQ(plain.ops.size(), 3u);
    // Operations are compared whole, so a field not set here is expected to keep TalkOp's default.
    TalkOp portrait;
    portrait.type = kTalkOpPortrait;
    portrait.actor = 12;
    portrait.expression = 2;
    portrait.x = 329;
    portrait.y = 37;
    portrait.order = 10;
    portrait.colour = 0xFFFFFFFFu;
    portrait.flags = 1;
    EXPECT_EQ(plain.ops[0], portrait) << "the defaults without the table";
    TalkOp wait;
    wait.type = kTalkOpWait;
    wait.arg = -1;
    EXPECT_EQ(plain.ops[1], wait);
    TalkOp end;
    end.type = kTalkOpEnd;
    EXPECT_EQ(plain.ops[2], end);
    // The comparisons above would follow a changed default in TalkOp; these checks pin the unused
    // fields to fixed numbers.
    for (const TalkOp& op : plain.ops) {
        EXPECT_EQ(op.text_index, -1);
        EXPECT_EQ(op.sprite, -1);
        EXPECT_EQ(op.speed, 0);
        EXPECT_EQ(op.texture, 0);
    }

    LayoutTable table;
    table.name = "pepper_talk_script";
    // From index 1 on the values are actor, expression, x, y, order, colour and flags; the 99 in
    // front would show up if the reading began one place early. The colour is stored signed:
    // -16777216 has the same 32 bits as 0xFF000000.
    table.values = {99, 3, 4, 100, 200, 6, -16777216, 0};
    table.count = std::int32_t(table.values.size());
    ui.layouts["pepper_talk"] = {table};
    const TalkScript placed = help_menu_portrait_script(ui);
    ASSERT_EQ(placed.ops.size(), 3u);
    portrait.actor = 3;
    portrait.expression = 4;
    portrait.x = 100;
    portrait.y = 200;
    portrait.order = 6;
    portrait.colour = 0xFF000000u;
    portrait.flags = 0;
    EXPECT_EQ(placed.ops[0], portrait) << "values 1 to 7; value 0 is not read";
}

} // namespace
