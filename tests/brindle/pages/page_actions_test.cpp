/*
 * Runs page actions against hand-made page stacks, UI state and contexts, and checks the result,
 * the stack and the focus. The first test goes through a table of action types; the second covers
 * actions that write through a target pointer or call a handler. Whether an action is done is the
 * return value of run_page_action, separate from the stack_changed flag it sets.
 */
#include "brindle/pages/page_actions.h"

#include <gtest/gtest.h>

#include <vector>

#include "brindle/core/page_stack.h"
#include "brindle/pages/page_view.h"

namespace {

std::vector<std::uint32_t> action_handler_values;

// Mixes both inputs into one number: value 7 with context argument 3 is logged as 7 + 3 * 1000 =
// 3007.
void action_handler(PageContext* context, std::uint32_t value)
{
    action_handler_values.push_back(value + static_cast<std::uint32_t>(context->arg) * 1000);
}

PageView action_empty_build(const PageContext&)
{
    return {};
}

struct ActionCase {
    const char* name;
    PageAction action;
    std::size_t pages_before;
    bool done;
    bool stack_changed;
    std::size_t pages_after;
    std::uint32_t focus; // starts at 2
};

TEST(PageActions, TypesAndWhatCountsAsDone)
{
    // An action is written as type, arg, value. Done doesn't mean that something happened: types
    // 6, 7 and 8 without a target and type 10 with handler 0 change nothing and still report true.
    // A push or pop that succeeds resets the focus to 0.
    const ActionCase cases[] = {
        {"0 does nothing", {0, 5}, 1, false, false, 1, 2},
        {"1 pushes with the page's argument", {1, 0x80003}, 1, true, true, 2, 0},
        {"1 of an unknown page", {1, 0x12345}, 1, false, false, 1, 2},
        {"2 pops above one page", {2}, 2, true, true, 1, 0},
        {"2 on the only page", {2}, 1, false, false, 1, 2},
        {"3 focuses an existing widget", {3, 3}, 1, true, false, 1, 3},
        {"3 of a missing widget", {3, 9}, 1, false, false, 1, 2},
        {"4", {4, 3}, 1, false, false, 1, 2},
        {"5", {5, 3}, 1, false, false, 1, 2},
        {"9", {9, 3}, 1, false, false, 1, 2},
        {"11", {11, 1}, 1, false, false, 1, 2},
        {"6 without a target", {6}, 1, true, false, 1, 2},
        {"7 without a target", {7}, 1, true, false, 1, 2},
        {"8 without a target", {8}, 1, true, false, 1, 2},
        {"10 of handler 0", {10, 0, 4}, 1, true, false, 1, 2},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so no stack or focus carries over.
        PageStack pages;
        init_page_registry(pages);
        PageDesc desc;
        desc.build = action_empty_build;
        // 0x12345 stays unregistered, which makes it the unknown page.
        for (std::uint32_t id : {0x80000u, 0x80003u}) {
            desc.id = id;
            register_page(pages, desc);
        }
        for (std::size_t i = 0; i < c.pages_before; ++i)
            push_page_with_arg(pages, 0x80000, 6);
        PageUiState ui;
        Widget widget;
        for (std::uint32_t id : {2u, 3u}) {
            widget.id = id;
            ui.widgets.push_back(widget);
        }
        ui.focus = 2;
        PageContext context;
        context.stack = &pages;
        // Differs from the 6 of the pages beneath, so a pushed page with -6 must have got it from
        // the context.
        context.arg = -6;
        bool stack_changed = false;
        EXPECT_EQ(run_page_action(ui, c.action, context, stack_changed), c.done);
        EXPECT_EQ(stack_changed, c.stack_changed);
        EXPECT_EQ(pages.stack.size(), c.pages_after);
        EXPECT_EQ(ui.focus, c.focus);
        if (c.action.type == 1 && c.done) {
            EXPECT_EQ(pages.stack.back().arg, -6);
        }
    }
}

TEST(PageActions, TargetsAndHandlers)
{
    PageUiState ui;
    PageStack pages;
    init_page_registry(pages);
    PageContext context;
    context.stack = &pages;
    context.arg = 3;
    bool changed = false;
    // The flip is an exclusive or with 1, not a logical not: 0xfe becomes 0xff, where a not would
    // give 0.
    std::uint8_t flags[] = {0, 1, 0xfe};
    for (std::uint8_t& flag : flags) {
        PageAction flip{6};
        flip.target = &flag;
        EXPECT_TRUE(run_page_action(ui, flip, context, changed));
    }
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(flags[2], 0xff) << "any byte has its low bit flipped";
    float value = 1.5f;
    PageAction set{7};
    set.amount = -2.0f;
    set.target = &value;
    EXPECT_TRUE(run_page_action(ui, set, context, changed));
    EXPECT_EQ(value, -2.0f);
    PageAction add{8};
    add.amount = 0.5f;
    add.target = &value;
    EXPECT_TRUE(run_page_action(ui, add, context, changed));
    EXPECT_EQ(value, -1.5f);

    action_handler_values.clear();
    PageAction call{10, 1, 7};
    EXPECT_TRUE(run_page_action(ui, call, context, changed)) << "done even without a handler table";
    PageHandlerTable table;
    // Ids start at 1, which leaves 0 for no handler.
    ASSERT_EQ(add_page_handler(table, action_handler), 1u);
    pages.handlers = &table;
    EXPECT_TRUE(run_page_action(ui, call, context, changed));
    EXPECT_EQ(action_handler_values, std::vector<std::uint32_t>{3007});
    // One flag is shared by the calls above, so this covers them all.
    EXPECT_FALSE(changed);
}

} // namespace
