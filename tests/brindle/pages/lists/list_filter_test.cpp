/*
 * Checks how a search text and a list of names become rows, pages and labels. Rebuilding the rows
 * filters the names and repages the result, so rows, page, page count and label in the state
 * change together, while the paging handler works from the stored count. A row is an index into
 * the names, with -1 for the row that creates a profile. Pages count from 0 in the state and from
 * 1 in the label, with four rows on a page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/pages/lists/list_filter.h"
#include "brindle/pages/lists/list_paging.h"
#include "brindle/pages/lists/paged_list_state.h"
#include "brindle/pages/page_context.h"

namespace {

ProfileListPageState filter_state(const std::string& search, std::int32_t page = 0)
{
    // Only the search and the page are set; the rows and the label stay as a new state has them
    // until a rebuild.
    ProfileListPageState state;
    state.search_text = search;
    state.page = page;
    return state;
}

// Made-up searches and names with capitals and UTF-8 against the Python model in
// gen_list_filter_expected.py (which lowers A to Z only).
struct FilterCase {
    std::string search;
    std::vector<std::string> names;
    std::vector<std::int32_t> rows;
};

// An octal escape ends after three digits, so a digit behind one is a character of its own. Rows
// keep the order of the names, and equal or empty names each get their own row when the search is
// empty.
const std::vector<FilterCase> kFilterCases = {
    {"",
     {"", "B\302\267x", "Z", "B1 ", "\303\237NeW\303\251", "newNeW a\303\251", ""},
     {-1, 0, 1, 2, 3, 4, 5, 6}},
    {"B",
     {"NeWx", "a ", "B\303\211eateNeW\303\237", "x", "\303\237 ZB\303\251", "x\303\237NeW", "\303\237",
      "Cr\302\267new"},
     {2, 4}},
    {"",
     {"1aeate", "Cr\303\211", "NeWx", "\303\211", "aeate\303\237", "newNeWx", "\302\267 Z NeW"},
     {-1, 0, 1, 2, 3, 4, 5, 6}},
    {"eate\303\211",
     {"BB\303\211", "Z", "\303\211\303\211Z\303\211", "\303\211\303\2511", "",
      "\303\237aeate\303\251\303\251", "", "1CrxnewZ", "\303\211"},
     {}},
    {"", {"", " \303\251"}, {-1, 0, 1}},
    {"\303\237", {}, {}},
    {"", {"\303\251\303\211newB", "\303\211 Cr", "newnew", "\302\267", ""}, {-1, 0, 1, 2, 3, 4}},
    {"newB", {"\303\237Z"}, {-1}},
    {" new", {"", "", "Cr\303\251new", ""}, {-1}},
    {"NeW", {"anew", "\303\211", "eate\302\267Z", "\303\211NeW", "1", "x", "Cr"}, {-1, 0, 3}},
    {"1", {"\302\2671B x"}, {0}},
    {"\303\237", {"\303\237a\303\251new", " \303\237", "a", "\303\211\303\211aCrZ"}, {0, 1}},
    {"", {"B", "NeW\303\237\303\211", "\302\267"}, {-1, 0, 1, 2}},
    {"\303\237B", {"", "new", "Z\302\267x", "NeW\303\2511", "", "eateeate\303\211Z1"}, {}},
    {"", {}, {-1}},
    {"", {}, {-1}},
    {"CrB", {"xnewZx", "NeWnew\303\237\303\237x", "eate", "\303\237Z"}, {}},
    {"a",
     {" ZZnewCr", "B\302\267aeatenew", "xZ", "B ", "xNeW", "", "xB\303\211x", "eate", "aZx\303\2111"},
     {1, 7, 8}},
    {"", {"NeWeate", "", "\303\237"}, {-1, 0, 1, 2}},
    {"\303\237\303\251",
     {"", "eate\303\251\303\237", "NeW", " \303\251new", "", "", "eate", "", "eateNeWnew"},
     {}},
    {"x",
     {"\303\251NeW1CrNeW", "\303\251\303\211x", "x\303\237\303\251B\303\251", "1\303\251\302\267a",
      "a1\303\2371"},
     {1, 2}},
    {"Z", {"", "Cr", "\303\237 NeWeate", "a ", "B eateNeWZ", "", "", "", ""}, {4}},
    {"Z", {" ", "\303\251\303\237B1 ", "\303\211", "Z\303\237", "Cr"}, {3}},
    {"", {" 1anew", "", "\303\211 Zeate\303\211", "\303\251new\302\267"}, {-1, 0, 1, 2, 3}},
};

TEST(ListFilter, RowsMatchTheModelOnRandomNames)
{
    for (const FilterCase& c : kFilterCases) {
        ProfileListPageState state = filter_state(c.search);
        rebuild_profile_list_rows(state, c.names);
        EXPECT_EQ(state.rows, c.rows) << c.search;
    }
}

TEST(ListFilter, TheCreationRowAndTheCaseRule)
{
    // A hex escape runs on for as long as hex digits follow; here the n ends it.
    const std::vector<std::string> names = {"Renewal", "Binds 1", "NEWT", "Binds 10", "\xc3\x89new", "Other"};
    struct Case {
        std::string search;
        std::vector<std::int32_t> rows;
    };
    // The creation row is matched the other way round from the names: it shows for an empty
    // search, or when the lowered search contains "new" or "create". So "renew" keeps it and
    // "crea" does not. A name shows when it contains the search, so "NEW" finds names 0, 2 and 4.
    const std::vector<Case> cases = {
        {"", {-1, 0, 1, 2, 3, 4, 5}},
        {"NEW", {-1, 0, 2, 4}},
        {"New", {-1, 0, 2, 4}},
        {"renew", {-1, 0}},
        {"Create", {-1}},
        {"crea", {}},
        {"1", {1, 3}},
        {" ", {1, 3}},
        {"\xc3\xa9", {}}, // only A to Z are lowered
        {"\xc3\x89", {4}},
    };
    for (const Case& c : cases) {
        ProfileListPageState state = filter_state(c.search);
        rebuild_profile_list_rows(state, names);
        EXPECT_EQ(state.rows, c.rows) << c.search;
    }
    // The characters next to A and Z in ASCII, @ and [, stay as they are, which pins both ends of
    // the lowered range.
    EXPECT_EQ(lower_ascii("AbZ\xc3\x89@["), "abz\xc3\x89@[");
}

TEST(ListFilter, TheRowsAreStaleWhenTheSearchOrTheCountChanged)
{
    ProfileListPageState state;
    EXPECT_TRUE(profile_list_rows_stale(state, 0)); // no rows yet
    rebuild_profile_list_rows(state, std::vector<std::string>{"a"});
    // Same search and same number of names as at the rebuild, so the rows still hold.
    EXPECT_FALSE(profile_list_rows_stale(state, 1));
    EXPECT_TRUE(profile_list_rows_stale(state, 2));
    state.search_text = "a";
    EXPECT_TRUE(profile_list_rows_stale(state, 1));
    // No rebuild ran after the search changed, so this expects the stale check itself to record
    // the new search.
    EXPECT_EQ(state.applied_search, "a");
}

TEST(ListFilter, CountTextCountsTheWholeList)
{
    // Only a count of 1 takes the singular; 0 takes the plural.
    EXPECT_EQ(profile_count_text(0), "0 profiles");
    EXPECT_EQ(profile_count_text(1), "1 profile");
    EXPECT_EQ(profile_count_text(12), "12 profiles");
}

TEST(ListPaging, RepagingGivesCountPageAndLabel)
{
    struct Case {
        std::size_t rows;
        std::int32_t page;
        bool searchable;
        std::int32_t want_page;
        std::int32_t want_count;
        const char* label;
    };
    // The count is the rows divided by four, rounded up, and at least 1: 5 rows give 2 pages and 9
    // give 3. The page is held between 0 and the last one, so 7 becomes 2 and -3 becomes 0. An
    // empty list still counts one page, but a searchable one is labelled "Page 0 / 0".
    const std::vector<Case> cases = {
        {0, 2, true, 0, 1, "Page 0 / 0"}, {0, 2, false, 0, 1, "Page 1 / 1"},
        {1, 0, true, 0, 1, "Page 1 / 1"}, {4, 3, true, 0, 1, "Page 1 / 1"},
        {5, 0, true, 0, 2, "Page 1 / 2"}, {8, 1, true, 1, 2, "Page 2 / 2"},
        {9, 1, true, 1, 3, "Page 2 / 3"}, {9, 7, false, 2, 3, "Page 3 / 3"},
        {6, 2, true, 1, 2, "Page 2 / 2"}, {9, -3, true, 0, 3, "Page 1 / 3"},
    };
    for (const Case& c : cases) {
        std::int32_t page = c.page;
        // Neither 99 nor "old" is expected by a case, so a value that was not written would show.
        std::int32_t count = 99;
        std::string label = "old";
        repage_list(page, count, label, c.rows, 4, c.searchable);
        EXPECT_EQ(page, c.want_page) << c.rows;
        EXPECT_EQ(count, c.want_count) << c.rows;
        EXPECT_EQ(label, c.label) << c.rows;
    }
}

TEST(ListPaging, NarrowingOnTheLastPageMovesBackAndWideningKeepsThePage)
{
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i)
        names.push_back((i < 6 ? "keep " : "drop ") + std::to_string(i));
    ProfileListPageState state;
    rebuild_profile_list_rows(state, names); // the creation row and 8 names: 3 pages
    // Index 2 is the last of three pages, so the rebuild after it leaves it alone.
    state.page = 2;
    rebuild_profile_list_rows(state, names);
    EXPECT_EQ(state.page_label, "Page 3 / 3");
    // Six names match and the creation row goes, as this search contains neither of its words. Two
    // pages are left, and index 2 becomes 1.
    state.search_text = "keep";
    rebuild_profile_list_rows(state, names);
    EXPECT_EQ(state.rows.size(), 6u);
    EXPECT_EQ(state.page_label, "Page 2 / 2");
    // Nine rows make three pages again, but the index stays at 1: the place held before the search
    // is not restored.
    state.search_text.clear();
    rebuild_profile_list_rows(state, names);
    EXPECT_EQ(state.page_label, "Page 2 / 3");
}

TEST(ListPaging, TheHandlerClampsAndRelabelsWithoutRecounting)
{
    ProfileListPageState state;
    // Rows and count are set by hand and must agree, nine rows on three pages, because the handler
    // takes the count as it finds it.
    state.rows = {-1, 0, 1, 2, 3, 4, 5, 6, 7};
    state.page_count = 3;
    PageContext context;
    context.state = &state;
    const std::vector<std::pair<std::int32_t, const char*>> steps = {
        {1, "Page 2 / 3"},  {1, "Page 3 / 3"},  {1, "Page 3 / 3"},
        {-1, "Page 2 / 3"}, {-1, "Page 1 / 3"}, {-1, "Page 1 / 3"},
    };
    for (const auto& [delta, label] : steps) {
        // The step travels as an unsigned value, so -1 wraps in the cast and has to be read back
        // as signed. A step past either end leaves the page where it is.
        change_list_page(&context, static_cast<std::uint32_t>(delta));
        EXPECT_EQ(state.page_label, label);
    }
    // With no rows the label turns to zeros although the stored count is 1, so it depends on the
    // rows as well.
    state.rows.clear();
    state.page_count = 1;
    change_list_page(&context, 1);
    EXPECT_EQ(state.page_label, "Page 0 / 0");
    EXPECT_EQ(state.page, 0);
}

TEST(ListPaging, TheStateCallbacksMakeAndReleaseADefaultRecord)
{
    alignas(ProfileListPageState) unsigned char block[sizeof(ProfileListPageState)];
    // Filled with a pattern first, so a field that init does not set would not pass for a default
    // by chance.
    std::fill(std::begin(block), std::end(block), static_cast<unsigned char>(0xA5));
    init_profile_list_page_state(block);
    auto& state = *reinterpret_cast<ProfileListPageState*>(block);
    EXPECT_EQ(state.page, 0);
    EXPECT_EQ(state.page_count, 1);
    EXPECT_TRUE(state.page_label.empty() && state.count_text.empty() && state.search_text.empty() &&
                state.applied_search.empty() && state.rows.empty());
    // A hundred characters are more than the usual small string buffer holds, so the string owns
    // heap memory that the destroy callback has to release.
    state.search_text.assign(100, 'x');
    destroy_profile_list_page_state(block);
}

} // namespace
