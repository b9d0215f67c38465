/*
 * Runs build_page on pages described by tables and checks which widget gets the focus, how many
 * widgets and rects result, and which layout is used. The build callback is a plain function with
 * no parameter for test data, so the tests put widgets, actions, default focus and layout into
 * file-level variables before the call. Those variables live on between tests, so what one test
 * leaves in them can reach the next.
 */
#include "brindle/pages/build_page.h"

#include <gtest/gtest.h>

#include <vector>

#include "brindle/core/page_desc.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"

namespace {

std::vector<Widget> build_widgets;
std::vector<PageAction> build_actions;
std::uint32_t build_default_focus = 0;
// 0 leaves the choice to the layout registered with the page.
std::uint32_t build_view_layout = 0;

PageView build_from_table(const PageContext&)
{
    // The view borrows the storage of the vectors, so they must not change until build_page has
    // returned.
    PageView view;
    view.layout_id = build_view_layout;
    view.widgets = build_widgets.data();
    view.widget_count = build_widgets.size();
    view.actions = build_actions.data();
    view.action_count = build_actions.size();
    view.default_focus = build_default_focus;
    return view;
}

Widget build_widget(std::uint32_t id, std::uint8_t kind, std::uint32_t slot = 0)
{
    Widget widget;
    widget.id = id;
    widget.kind = kind;
    widget.layout_slot = slot;
    return widget;
}

struct FocusCase {
    const char* name;
    std::vector<Widget> widgets;
    // 0 stands for the moment after a page change, when no widget has the focus yet.
    std::uint32_t current;
    std::uint32_t remembered; // 0: none
    std::uint32_t default_focus;
    std::vector<PageAction> actions;
    std::uint32_t focus;
};

TEST(BuildPage, FocusChoice)
{
    const std::vector<Widget> mixed = {build_widget(1, kWidgetLabel), build_widget(2, kWidgetButton),
                                       build_widget(3, kWidgetSlider), build_widget(4, kWidgetButton, 430)};
    const std::vector<Widget> labels = {build_widget(1, kWidgetLabel), build_widget(2, kWidgetLabel)};
    // A current focus stays if it is present and not a label. With none, the remembered widget is
    // tried, then the default, then the first widget that is not a label; 0 means there is none.
    // Slot 430 rules out a remembered widget only: with 4 remembered and no default the result is
    // 2, as 1 is a label.
    const FocusCase cases[] = {
        {"the current focus stays", mixed, 3, 2, 2, {}, 3},
        {"a current label is not kept", mixed, 1, 0, 3, {}, 3},
        {"a current id that is gone gives the default", mixed, 9, 0, 3, {}, 3},
        {"after a page change the remembered widget comes back", mixed, 0, 3, 2, {}, 3},
        {"a remembered widget in slot 430 is not restored", mixed, 0, 4, 3, {}, 3},
        {"slot 430 without a default: the first focusable", mixed, 0, 4, 0, {}, 2},
        {"a remembered label gives the default", mixed, 0, 1, 3, {}, 3},
        {"a default on a label is not used", mixed, 0, 0, 1, {}, 2},
        {"the current focus may sit in slot 430", mixed, 4, 0, 0, {}, 4},
        {"all labels: no focus", labels, 0, 1, 2, {}, 0},
        {"no widgets: no focus", {}, 5, 5, 5, {}, 0},
        {"a build action of type 3 moves the focus after the choice", mixed, 2, 0, 0, {{3, 4}}, 4},
        {"a type 3 action to a missing id leaves it", mixed, 2, 0, 0, {{3, 8}}, 2},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        build_widgets = c.widgets;
        build_actions = c.actions;
        build_default_focus = c.default_focus;
        PageDesc desc;
        desc.id = 0x80004;
        desc.layout_id = 4;
        desc.build = build_from_table;
        PageStackEntry entry;
        entry.desc = &desc;
        PageUiState ui;
        ui.focus = c.current;
        // A missing entry, not a stored 0, means that nothing is remembered for the page.
        if (c.remembered != 0)
            ui.remembered_focus[desc.id] = c.remembered;
        PageContext context;
        context.page_id = desc.id;
        context.width = 640;
        context.height = 480;
        build_page(ui, entry, context);
        EXPECT_EQ(ui.focus, c.focus);
        EXPECT_EQ(ui.widgets.size(), c.widgets.size());
        EXPECT_EQ(ui.rects.size(), c.widgets.size());
        EXPECT_EQ(ui.layout_id, 4u);
        EXPECT_EQ(ui.width, 640);
        EXPECT_EQ(ui.height, 480);
    }
}

TEST(BuildPage, TheViewsLayoutWinsOverTheRegisteredOne)
{
    build_widgets = {build_widget(1, kWidgetButton)};
    build_actions.clear();
    build_view_layout = 3;
    PageDesc desc;
    desc.id = 1;
    desc.layout_id = 4;
    desc.build = build_from_table;
    PageStackEntry entry;
    entry.desc = &desc;
    PageUiState ui;
    PageContext context;
    build_page(ui, entry, context);
    EXPECT_EQ(ui.layout_id, 3u);
    // Put back for tests that run later: the focus cases expect the registered layout 4, which
    // needs 0 here.
    build_view_layout = 0;
}

} // namespace
