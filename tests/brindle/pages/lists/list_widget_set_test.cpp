/*
 * Turns a made-up profile list into list widgets and compares them with expected text. set_build
 * filters and pages the names in a ProfileListPageState, points a ListWidgetSet at that state, has
 * append_list_widgets fill a vector and copies what the tests need into a SetResult. The rebuild
 * has to come before the set is filled in, because page, page count and row count are read from
 * its result. The last test calls the previous and next action helpers directly.
 */
#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "brindle/pages/lists/list_filter.h"
#include "brindle/pages/lists/list_widget_set.h"
#include "brindle/pages/lists/paged_list_state.h"

namespace {

constexpr std::uint32_t kSetBase = 1400;
constexpr std::uint32_t kSetPaging = 9;

// "id kind slot up down left right [<prev] [>next]" per widget, ids less the base.
std::string set_table(const std::vector<Widget>& widgets)
{
    std::ostringstream out;
    // Id 0 stands for no link and prints as "-"; other ids lose the base, so 1420 prints as 20.
    const auto rel = [](std::uint32_t id) {
        return id == 0 ? std::string("-") : std::to_string(id - kSetBase);
    };
    for (const Widget& w : widgets) {
        out << rel(w.id) << ' ' << int(w.kind) << ' ' << w.layout_slot << ' ' << rel(w.nav_up) << ' '
            << rel(w.nav_down) << ' ' << rel(w.nav_left) << ' ' << rel(w.nav_right);
        // A handler call is marked by the sign of its value, below zero for the previous page. The
        // mark doesn't tell which of the three actions carries it.
        for (const PageAction* a : {&w.on_activate, &w.on_left, &w.on_right})
            if (a->type == kPageActionCallHandler)
                out << (a->value < 0 ? " <" : " >");
        if (w.on_activate.type == kPageActionPop)
            out << " pop";
        out << '\n';
    }
    return out.str();
}

struct SetResult {
    std::string label;
    std::int32_t page = 0;
    std::uint32_t focus = 0;
    std::string table;
    std::vector<std::string> row_labels;
};

SetResult set_build(std::size_t names, std::int32_t page, const std::string& search)
{
    // Widget labels are raw pointers into these strings. A deque keeps its elements in place on
    // push_back, whereas a growing vector would move them and leave earlier c_str() pointers
    // dangling.
    static std::deque<std::string> texts;
    texts.clear();
    std::vector<std::string> list;
    for (std::size_t i = 0; i < names; ++i)
        list.push_back("Profile " + std::to_string(i));
    ProfileListPageState state;
    state.search_text = search;
    state.page = page;
    rebuild_profile_list_rows(state, list);
    state.count_text = profile_count_text(list.size());
    ListWidgetSet set;
    set.base = kSetBase;
    set.title = "Profiles";
    set.count_text = state.count_text.c_str();
    set.search_text = &state.search_text;
    set.search_hint = "Search";
    set.page_label = &state.page_label;
    set.page = state.page;
    set.page_count = state.page_count;
    set.row_count = state.rows.size();
    set.paging_handler = kSetPaging;
    // The row index runs over the whole filtered list, not the page: the first row of page index 2
    // is row 2 * 4 + 0 = 8, which holds item 7 because the creation row comes first.
    set.row = [&](std::size_t row) {
        const std::int32_t item = state.rows[row];
        texts.push_back(item < 0 ? std::string("+ New") : list[static_cast<std::size_t>(item)]);
        ListRow out;
        out.kind = 6;
        out.label = texts.back().c_str();
        return out;
    };
    std::vector<Widget> widgets;
    SetResult result;
    result.focus = append_list_widgets(set, widgets) - kSetBase;
    result.label = state.page_label;
    result.page = state.page;
    result.table = set_table(widgets);
    for (const Widget& w : widgets)
        if (w.layout_slot >= 420 && w.layout_slot < 430)
            result.row_labels.emplace_back(w.label);
    // Six widgets of heading, search and paging, four row slots and "Back" make 11, however few
    // rows are filled.
    EXPECT_EQ(widgets.size(), 11u);
    EXPECT_EQ(widgets[2].edit_text, &state.search_text);
    EXPECT_EQ(widgets[2].edit_max_len, 48);
    return result;
}

TEST(ListWidgetSet, PagesOfRowsGiveTheirWidgetsLinksAndFocus)
{
    // The first page of 9 rows (the creation row and 8 names): next only.
    SetResult r = set_build(8, 0, "");
    EXPECT_EQ(r.label, "Page 1 / 3");
    EXPECT_EQ(r.focus, 20u);
    EXPECT_EQ(r.table, "0 0 401 - - - -\n"
                       "1 0 402 - - - -\n"
                       "2 5 403 2 20 2 4\n"
                       "3 0 406 - - - -\n"
                       "4 1 404 2 20 2 5\n"
                       "5 1 405 2 20 4 5 >\n"
                       "20 6 420 2 21 4 5 >\n"
                       "21 6 421 20 22 4 5 >\n"
                       "22 6 422 21 23 4 5 >\n"
                       "23 6 423 22 30 4 5 >\n"
                       "30 1 430 23 30 4 5 pop\n");
    EXPECT_EQ(r.row_labels, (std::vector<std::string>{"+ New", "Profile 0", "Profile 1", "Profile 2"}));

    // The last page holds one row: previous only, three blanks, "Back" under the row.
    r = set_build(8, 2, "");
    EXPECT_EQ(r.label, "Page 3 / 3");
    EXPECT_EQ(r.table, "0 0 401 - - - -\n"
                       "1 0 402 - - - -\n"
                       "2 5 403 2 20 2 4\n"
                       "3 0 406 - - - -\n"
                       "4 1 404 2 20 2 5 <\n"
                       "5 1 405 2 20 4 5\n"
                       "20 6 420 2 30 4 5 <\n"
                       "21 0 421 - - - -\n"
                       "22 0 422 - - - -\n"
                       "23 0 423 - - - -\n"
                       "30 1 430 20 30 4 5 pop\n");
    EXPECT_EQ(r.row_labels, (std::vector<std::string>{"Profile 7", "", "", ""}));
}

TEST(ListWidgetSet, TheRowCountsOfThePart)
{
    struct Case {
        std::size_t names;
        std::int32_t page;
        const char* search;
        const char* label;
        std::uint32_t focus;
    };
    // Rows are the names plus one creation row, four to a page: 3 names fill one page, 4 names
    // need two. A page past the end becomes the last, so 5 gives "Page 3 / 3". The search
    // "Profile" matches all 8 names yet gives two pages, as the creation row is left out while
    // searching.
    const std::vector<Case> cases = {
        {0, 0, "", "Page 1 / 1", 20},        {3, 0, "", "Page 1 / 1", 20},
        {4, 0, "", "Page 1 / 2", 20},        {7, 1, "", "Page 2 / 2", 20},
        {8, 1, "", "Page 2 / 3", 20},        {8, 5, "", "Page 3 / 3", 20},
        {8, 0, "nothing", "Page 0 / 0", 30}, {8, 2, "Profile", "Page 2 / 2", 20},
    };
    for (const Case& c : cases) {
        const SetResult r = set_build(c.names, c.page, c.search);
        EXPECT_EQ(r.label, c.label) << c.names << " " << c.search;
        EXPECT_EQ(r.focus, c.focus) << c.names << " " << c.search;
    }
}

// With no row to stand between them, the search field links down to "Back" and "Back" links up to
// it; focus starts on "Back".
TEST(ListWidgetSet, NoMatchLeavesFourBlanksAndLinksBackToTheSearch)
{
    const SetResult r = set_build(8, 0, "zzz");
    EXPECT_EQ(r.focus, 30u);
    EXPECT_NE(r.table.find("2 5 403 2 30 2 4\n"), std::string::npos);
    EXPECT_NE(r.table.find("30 1 430 2 30 4 5 pop\n"), std::string::npos);
    EXPECT_EQ(r.row_labels, (std::vector<std::string>{"", "", "", ""}));
}

// Page index 1 of 3 has a neighbour on both sides, so the missing handler alone makes both actions
// empty. Once set, the handler id goes into arg and the direction into value.
TEST(ListWidgetSet, WithoutAPagingHandlerTheButtonsDoNothing)
{
    ListWidgetSet set;
    set.page = 1;
    set.page_count = 3;
    EXPECT_TRUE(list_previous_action(set).empty());
    EXPECT_TRUE(list_next_action(set).empty());
    set.paging_handler = 4;
    EXPECT_EQ(list_previous_action(set).value, -1);
    EXPECT_EQ(list_next_action(set).value, 1);
    EXPECT_EQ(list_next_action(set).arg, 4u);
}

} // namespace
