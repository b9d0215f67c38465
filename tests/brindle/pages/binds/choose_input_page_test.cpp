/*
 * Drives the input choosing page through its widgets and its handler, and checks the list, the
 * search, the paging, the focus links and what a pick does to the binds. The fixture puts profile
 * 5 in place, opens the mappings page and pushes the choosing page on top, with binds_edit telling
 * which profile, kind, action and bind a pick changes. Searching and picking use the state of the
 * top page, so they need the choosing page open. An accepted pick goes back to the mappings page;
 * a refused one leaves the page, the file and the notes as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/input/bindable_inputs.h"
#include "brindle/input/binds_profile_edits.h"
#include "brindle/pages/binds/action_binds_page.h"
#include "brindle/pages/binds/binds_pages_fixture.h"
#include "brindle/pages/binds/choose_input_page.h"
#include "brindle/pages/page_context.h"

namespace {

// Ids of the widgets the checks look up. The four list rows use 1820 to 1823, and activating 1805
// moves one page forward.
constexpr std::uint32_t kChoosePrompt = 1801;
constexpr std::uint32_t kChooseSearch = 1802;
constexpr std::uint32_t kChoosePageLabel = 1803;
constexpr std::uint32_t kChooseFirstRow = 1820;
constexpr std::uint32_t kChooseBack = 1830;

class ChooseInputPage : public brindle_test::BindsPages {
protected:
    void SetUp() override
    {
        BindsPages::SetUp();
        add_profile(brindle_test::binds_profile_with(5, "Mine"));
    }
    // The mappings page of the action under Choose Input, for the bind at index.
    void choose(std::int32_t kind, std::int32_t action, std::int32_t bind_index)
    {
        // Kind 0 stands for buttons, 1 for one-dimensional axes and 2 for two-dimensional ones.
        // The mappings page opens with index -1; the index under test is set only afterwards,
        // before the choosing page is pushed.
        ctx().binds_edit = BindEdit{5, kind, action, -1};
        open(kActionBindsPageId);
        ctx().binds_edit.bind_index = bind_index;
        ASSERT_TRUE(push_page_with_arg(ctx().pages, kChooseInputPageId, 0));
        frame();
    }
    ChooseInputPageState& state()
    {
        // The cast holds only while the choosing page is on top. After an accepted pick the top
        // entry is the mappings page, whose state must not be read through this.
        return *static_cast<ChooseInputPageState*>(ctx().pages.stack.back().state);
    }
    void search(const std::string& text)
    {
        // The text goes straight into the state; the frame after it rebuilds the filtered rows and
        // the page label.
        state().search_text = text;
        frame();
    }
    void pick(std::int32_t choice)
    {
        // The handler is called directly with a choice index, which counts in the whole list and
        // not in the filtered rows. A choice of -1 becomes the largest unsigned value in the cast.
        PageContext context{&ctx(), &ctx().pages, kViewSize, kViewSize, 0, kChooseInputPageId, &state()};
        choose_input_bind(&context, static_cast<std::uint32_t>(choice));
        frame();
    }
    // The choice index of the catalogue entry with that code.
    static std::int32_t choice_of(std::int32_t code) { return code + 1; }
};

TEST_F(ChooseInputPage, ButtonsListNoneThenTheCatalogueOn34Pages)
{
    choose(0, 0, -1);
    EXPECT_EQ(label(1800), "Choose Input");
    EXPECT_EQ(label(kChoosePrompt), "Select a Button");
    // Comparing with a std::string compares the characters; two char pointers would be compared by
    // address.
    EXPECT_EQ(widget(kChooseSearch).placeholder, std::string("Search inputs..."));
    EXPECT_EQ(widget(kChooseSearch).edit_max_len, 48);
    // None and 132 catalogue entries. At four rows a page they fill 33 pages and leave one entry
    // for page 34.
    ASSERT_EQ(state().choices.size(), 133u);
    EXPECT_EQ(state().filtered.size(), 133u);
    EXPECT_EQ(label(kChoosePageLabel), "Page 1 / 34");
    EXPECT_EQ(slot_labels(kChooseFirstRow),
              (std::vector<std::string>{"None", "Keyboard A", "Keyboard B", "Keyboard C"}));
    EXPECT_EQ(help(kChooseFirstRow), "Press to bind.");
    const std::vector<BindableInput>& catalogue = bindable_inputs(0);
    // Entry i of the catalogue sits at i + 1, behind None. The names are compared as pointers, so
    // equal text at another address would fail.
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        EXPECT_EQ(state().choices[i + 1].code, catalogue[i].code);
        EXPECT_EQ(state().choices[i + 1].name, catalogue[i].name.c_str()); // borrowed, not copied
    }
    for (int p = 1; p < 34; ++p)
        activate(1805);
    EXPECT_EQ(label(kChoosePageLabel), "Page 34 / 34");
    EXPECT_EQ(slot_labels(kChooseFirstRow), (std::vector<std::string>{"Touchpad", "", "", ""}));
    EXPECT_EQ(widget(kChooseFirstRow + 1).kind, 0);
    // With one row showing, down from it leads to Back and up from Back leads to it, so the links
    // pass over the empty rows.
    EXPECT_EQ(widget(kChooseFirstRow).nav_down, kChooseBack);
    EXPECT_EQ(widget(kChooseBack).nav_up, kChooseFirstRow);
}

TEST_F(ChooseInputPage, AxisListsAndACaseBlindSubstringSearch)
{
    choose(1, 1, -1);
    EXPECT_EQ(label(kChoosePrompt), "Select a Analog 1D");
    EXPECT_EQ(slot_labels(kChooseFirstRow),
              (std::vector<std::string>{"None", "Left Trigger", "Right Trigger", "Mouse Wheel"}));
    EXPECT_EQ(label(kChoosePageLabel), "Page 1 / 1");
    for (const char* text : {"trigger", "TRIG", "tRiGgEr"}) {
        search(text);
        EXPECT_EQ(slot_labels(kChooseFirstRow),
                  (std::vector<std::string>{"Left Trigger", "Right Trigger", "", ""}))
            << text;
        // The row carries the index in the unfiltered list. Left Trigger is shown in row 0 but is
        // choice 1, since None was filtered out; a row number here would pick None.
        EXPECT_EQ(widget(kChooseFirstRow).on_activate.value, 1);
    }
    // None takes part in the search like the other names.
    search("non");
    EXPECT_EQ(slot_labels(kChooseFirstRow), (std::vector<std::string>{"None", "", "", ""}));

    choose(2, 3, -1);
    EXPECT_EQ(slot_labels(kChooseFirstRow),
              (std::vector<std::string>{"None", "Left Stick", "Right Stick", "Mouse XY"}));
}

TEST_F(ChooseInputPage, NoMatchShowsNoRowAndFocusesBack)
{
    choose(0, 0, -1);
    search("qqq");
    EXPECT_EQ(label(kChoosePageLabel), "Page 0 / 0");
    EXPECT_EQ(slot_labels(kChooseFirstRow), (std::vector<std::string>{"", "", "", ""}));
    for (std::uint32_t r = 0; r < 4; ++r)
        EXPECT_EQ(widget(kChooseFirstRow + r).kind, 0);
    // With no row left to hold the focus it goes to Back, whose up link then leads to the search
    // field. The paging buttons have no action, as there is no page to move to.
    EXPECT_EQ(ui().focus, kChooseBack);
    EXPECT_EQ(widget(kChooseBack).nav_up, kChooseSearch);
    EXPECT_TRUE(widget(1804).on_activate.empty());
    EXPECT_TRUE(widget(1805).on_activate.empty());
}

TEST_F(ChooseInputPage, ANarrowerSearchClampsThePage)
{
    choose(0, 0, -1);
    search("keyboard"); // 89 keys on 23 pages
    EXPECT_EQ(label(kChoosePageLabel), "Page 1 / 23");
    for (int p = 0; p < 9; ++p)
        activate(1805);
    EXPECT_EQ(label(kChoosePageLabel), "Page 10 / 23");
    // Thirteen names match, which makes three full pages and one row more. The page index 9 from
    // before is past the end and comes down to 3, where only the thirteenth match is left.
    search("keyboard f"); // F, then F1 to F12
    EXPECT_EQ(label(kChoosePageLabel), "Page 4 / 4");
    EXPECT_EQ(slot_labels(kChooseFirstRow), (std::vector<std::string>{"Keyboard F12", "", "", ""}));
}

TEST_F(ChooseInputPage, FocusLinks)
{
    choose(0, 0, -1);
    struct Links {
        std::uint32_t id, up, down, left, right;
    };
    const std::uint32_t r0 = kChooseFirstRow;
    // A widget at an edge links to itself: the search field upward, Back downward and 1805 to the
    // right.
    const std::vector<Links> table = {
        {kChooseSearch, kChooseSearch, r0, kChooseSearch, 1804},
        {1804, kChooseSearch, r0, kChooseSearch, 1805},
        {1805, kChooseSearch, r0, 1804, 1805},
        {r0, kChooseSearch, r0 + 1, 1804, 1805},
        {r0 + 3, r0 + 2, kChooseBack, 1804, 1805},
        {kChooseBack, r0 + 3, kChooseBack, 1804, 1805},
    };
    for (const Links& l : table) {
        const Widget& w = widget(l.id);
        // All four links are compared as one list, so a failure prints the whole set beside the
        // widget's id.
        EXPECT_EQ((std::vector<std::uint32_t>{w.nav_up, w.nav_down, w.nav_left, w.nav_right}),
                  (std::vector<std::uint32_t>{l.up, l.down, l.left, l.right}))
            << l.id;
    }
}

// Each row: the action's binds before (codes, in list order), the bind edited, the
// input chosen; then the binds after, the note and whether the file was written.
struct BindCase {
    const char* name;
    std::vector<std::int32_t> before;
    // Counts among the action's own binds; -1 asks for a new mapping, and the 4 used below lies
    // past the end.
    std::int32_t bind_index;
    std::int32_t code; // -1 "None"
    std::vector<std::int32_t> after;
    const char* note; // null: none
    int writes;
};

// An edited bind is taken out and the chosen input goes to the end. Changing index 0 of {0, 1} to
// 2 gives {1, 2}, and choosing 0 again gives {1, 0}. Choosing 1 there leaves a single 1, as an
// input the action already has is not listed twice. None adds nothing, and with no bind to take
// out it neither writes nor notes.
const std::vector<BindCase> kBindCases = {
    {"new", {0}, -1, 1, {0, 1}, "Input bound", 1},
    {"change", {0, 1}, 0, 2, {1, 2}, "Input bound", 1},
    {"clear", {0, 1}, 1, -1, {0}, "Binding cleared", 1},
    {"duplicate", {0, 1}, 0, 1, {1}, "Input bound", 1},
    {"own input again", {0, 1}, 0, 0, {1, 0}, "Input bound", 1},
    {"none on a new mapping", {0}, -1, -1, {0}, nullptr, 0},
    {"none on a bind gone meanwhile", {0}, 4, -1, {0}, nullptr, 0},
};

TEST_F(ChooseInputPage, BindTableOnEveryKind)
{
    for (const std::int32_t kind : {0, 1, 2}) {
        const std::int32_t action = kind == 0 ? 1 : kind == 1 ? 1 : 3;
        for (const BindCase& c : kBindCases) {
            SCOPED_TRACE(std::string(c.name) + " on kind " + std::to_string(kind));
            // Another action's bind first, so the indexes are the whole list's; odd shaping on
            // the edited bind alone, so every bind left after a pick has the default one.
            BindsProfile profile = brindle_test::binds_profile_with(5, "Mine");
            // Compares with the unshifted index, since i counts the action's own binds. With -1 or
            // 4 no bind is odd.
            const auto odd = [&c](std::size_t i) { return c.bind_index == static_cast<std::int32_t>(i); };
            if (kind == 0) {
                profile.add_button(100, 2);
                for (const std::int32_t code : c.before)
                    profile.add_button(code, action);
            } else if (kind == 1) {
                ASSERT_TRUE(profile.add_axis_1d_bind({2, 7, 1.0f, 0.0f}));
                for (std::size_t i = 0; i < c.before.size(); ++i)
                    ASSERT_TRUE(profile.add_axis_1d_bind(
                        {c.before[i], action, odd(i) ? 2.0f : 1.0f, odd(i) ? 0.25f : 0.0f}));
            } else {
                ASSERT_TRUE(profile.add_axis_2d_bind({2, 7, 1.0f, 1.0f, 0.0f}));
                for (std::size_t i = 0; i < c.before.size(); ++i)
                    ASSERT_TRUE(profile.add_axis_2d_bind({c.before[i], action, odd(i) ? 2.0f : 1.0f,
                                                          odd(i) ? 3.0f : 1.0f, odd(i) ? 0.25f : 0.0f}));
            }
            // The id is 5 again for each case, so the binds must be this case's own; any left from
            // the case before would show up in the final list.
            add_profile(profile);
            // Notes from earlier cases would otherwise be counted with this one's.
            ctx().notifications.clear();
            // The other action's bind holds index 0 of the whole list, so index 1 of the action
            // becomes 2. The -1 has to stay as it is, or adding one would make it point at that
            // other bind.
            const std::int32_t bind_index = c.bind_index < 0 ? -1 : c.bind_index + 1;
            choose(kind, action, bind_index);
            // None is choice 0, so code 2 is choice 3. Adding one is enough because the codes used
            // here equal their places in the catalogue.
            pick(c.code < 0 ? 0 : choice_of(c.code));
            EXPECT_EQ(top(), kActionBindsPageId);
            EXPECT_EQ(writes(), c.writes);
            EXPECT_EQ(notes(0),
                      c.note != nullptr ? std::vector<std::string>{c.note} : std::vector<std::string>{});

            // After an expected write the stored profile is read, so the checks cover what was
            // saved. Without one the loaded profile shows that nothing changed in memory.
            const BindsProfile saved = c.writes > 0 ? stored_profile(5) : loaded(5);
            std::vector<std::int32_t> codes;
            if (kind == 0) {
                // Calling front() on an empty list is undefined, so the test stops here first. The
                // other action's bind must still come first and keep its action.
                ASSERT_FALSE(saved.button_binds().empty());
                EXPECT_EQ(saved.button_binds().front().action, 2);
                for (const ButtonBind& b : saved.inputs_for_action(action))
                    codes.push_back(b.code);
            } else if (kind == 1) {
                ASSERT_FALSE(saved.axis_1d_binds_list().empty());
                EXPECT_EQ(saved.axis_1d_binds_list().front().axis, 7);
                for (const Axis1dBind& b : saved.binds_for_axis_1d(action)) {
                    codes.push_back(b.code);
                    // The edited bind had scale 2.0 and dead zone 0.25, and neither may carry over
                    // to the bind that replaces it.
                    EXPECT_EQ(b.scale, 1.0f) << b.code;
                    EXPECT_EQ(b.dead_zone, 0.0f) << b.code;
                }
            } else {
                ASSERT_FALSE(saved.axis_2d_binds_list().empty());
                EXPECT_EQ(saved.axis_2d_binds_list().front().axis, 7);
                for (const Axis2dBind& b : saved.binds_for_axis_2d(action)) {
                    codes.push_back(b.code);
                    EXPECT_EQ(b.scale_x, 1.0f) << b.code;
                    EXPECT_EQ(b.scale_y, 1.0f) << b.code;
                    EXPECT_EQ(b.dead_zone, 0.0f) << b.code;
                }
            }
            EXPECT_EQ(codes, c.after);
        }
    }
}

TEST_F(ChooseInputPage, AMissingProfileOrAChoiceOutsideChangesNothing)
{
    choose(0, 0, -1);
    // Valid choices run from 0 to 132, so 133 is the first past the end and -1 wraps to a huge
    // index.
    for (const std::int32_t choice : {133, -1}) {
        pick(choice);
        EXPECT_EQ(top(), kChooseInputPageId);
    }
    // Choice 1 is valid, so what stops this pick is the profile id.
    ctx().binds_edit.binds_profile_id = 77;
    pick(1);
    EXPECT_EQ(top(), kChooseInputPageId);
    EXPECT_EQ(writes(), 0);
    EXPECT_TRUE(ctx().notifications.empty());
}

TEST_F(ChooseInputPage, ThroughTheMachineryAPickReturnsToTheLongerMappings)
{
    choose(0, 0, -1);
    search("gamepad a");
    // Confirm acts on the focused widget, so the one filtered row must hold the focus before the
    // input is sent.
    ASSERT_EQ(ui().focus, kChooseFirstRow);
    frame(brindle_test::page_inputs({"confirm"}));
    // One more frame runs before the label is read, so the mappings page is built with the new
    // bind.
    frame();
    EXPECT_EQ(top(), kActionBindsPageId);
    EXPECT_EQ(label(1720), "Input: Gamepad A");
    EXPECT_EQ(stored_profile(5).inputs_for_action(0).size(), 1u);
}

} // namespace
