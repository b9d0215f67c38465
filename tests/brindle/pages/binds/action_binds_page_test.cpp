#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/input/binds_profile_edits.h"
#include "brindle/input/input_names.h"
#include "brindle/pages/binds/action_binds_page.h"
#include "brindle/pages/binds/binds_pages_fixture.h"
#include "brindle/pages/binds/binds_profile_page.h"
#include "brindle/pages/binds/choose_input_page.h"
#include "brindle/pages/page_context.h"

namespace {

constexpr std::uint32_t kMapHeading = 1700;
constexpr std::uint32_t kMapAction = 1701;
constexpr std::uint32_t kMapPageLabel = 1702;
constexpr std::uint32_t kMapPrevious = 1703;
constexpr std::uint32_t kMapNext = 1704;
constexpr std::uint32_t kMapReset = 1705;
constexpr std::uint32_t kMapFirstRow = 1720;
constexpr std::uint32_t kMapBack = 1730;

class ActionBindsPage : public brindle_test::BindsPages {
protected:
    void SetUp() override
    {
        BindsPages::SetUp();
        add_profile(brindle_test::binds_profile_with(5, "Mine"));
        edit(0, 0); // Jump
    }
    void edit(std::int32_t kind, std::int32_t action) { ctx().binds_edit = BindEdit{5, kind, action, -1}; }
    ActionBindsPageState& state()
    {
        return *static_cast<ActionBindsPageState*>(ctx().pages.stack.back().state);
    }
    // Jump bound to codes 10, 11, ... with a Fire bind before each.
    void bind_jump(int count)
    {
        BindsProfile profile = loaded(5);
        for (int i = 0; i < count; ++i) {
            profile.add_button(40 + i, 1);
            profile.add_button(10 + i, 0);
        }
        add_profile(profile);
    }
};

TEST_F(ActionBindsPage, MappingCountsGivePagesPlaceholdersAndLabels)
{
    struct Case {
        int mappings;
        std::int32_t pages;
        std::vector<std::string> first_page;
    };
    const std::vector<Case> cases = {
        {0, 1, {"New Mapping", "New Mapping", "New Mapping", "New Mapping"}},
        {3, 1, {"Input: Keyboard K", "Input: Keyboard L", "Input: Keyboard M", "New Mapping"}},
        {4, 2, {"Input: Keyboard K", "Input: Keyboard L", "Input: Keyboard M", "Input: Keyboard N"}},
        {8, 3, {"Input: Keyboard K", "Input: Keyboard L", "Input: Keyboard M", "Input: Keyboard N"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mappings);
        add_profile(brindle_test::binds_profile_with(5, "Mine"));
        bind_jump(c.mappings);
        open(kActionBindsPageId);
        EXPECT_EQ(label(kMapHeading), "Edit Button");
        EXPECT_EQ(label(kMapAction), "Jump | Movement");
        EXPECT_EQ(state().page_count, c.pages);
        EXPECT_EQ(state().rows.size(), static_cast<std::size_t>(c.pages * 4));
        EXPECT_EQ(label(kMapPageLabel), "Page 1 / " + std::to_string(c.pages));
        EXPECT_EQ(slot_labels(kMapFirstRow), c.first_page);
        EXPECT_TRUE(widget(kMapPrevious).on_activate.empty());
        EXPECT_EQ(widget(kMapNext).on_activate.empty(), c.pages == 1);
        for (std::uint32_t r = 0; r < 4; ++r) {
            const bool placeholder = label(kMapFirstRow + r) == "New Mapping";
            EXPECT_EQ(help(kMapFirstRow + r),
                      placeholder ? "Press to choose input." : "Press to change or clear.");
            EXPECT_EQ(widget(kMapFirstRow + r).bg_color,
                      placeholder ? (PageColour{30, 60, 42, 255}) : (PageColour{24, 24, 32, 255}));
            EXPECT_EQ(widget(kMapFirstRow + r).kind, 6);
        }
        // The last page always ends in a whole page of rows, the last of them new.
        for (std::int32_t p = 1; p < c.pages; ++p)
            activate(kMapNext);
        EXPECT_EQ(label(kMapFirstRow + 3), "New Mapping");
        EXPECT_TRUE(widget(kMapNext).on_activate.empty());
    }
}

TEST_F(ActionBindsPage, OtherActionsBindsAreSkippedAndRowsKeepTheirListIndex)
{
    bind_jump(2); // Fire 40, Jump 10, Fire 41, Jump 11
    open(kActionBindsPageId, 6);
    ASSERT_EQ(state().rows.size(), 4u);
    EXPECT_EQ(state().rows[0].bind_index, 1);
    EXPECT_EQ(state().rows[0].input_code, 10);
    EXPECT_EQ(state().rows[1].bind_index, 3);
    EXPECT_TRUE(state().rows[2].placeholder);
    EXPECT_EQ(state().rows[2].bind_index, -1);

    activate(kMapFirstRow + 1);
    EXPECT_EQ(top(), kChooseInputPageId);
    EXPECT_EQ(top_arg(), 6);
    EXPECT_EQ(ctx().binds_edit.bind_index, 3);
    EXPECT_EQ(ctx().binds_edit.kind, 0);
    EXPECT_EQ(ctx().binds_edit.action_id, 0);
    EXPECT_EQ(ctx().binds_edit.binds_profile_id, 5);
    activate(1830); // Back
    EXPECT_EQ(top(), kActionBindsPageId);
    activate(kMapFirstRow + 2);
    EXPECT_EQ(ctx().binds_edit.bind_index, -1);
}

TEST_F(ActionBindsPage, ResetOnTheSecondPageClearsTheActionAndClampsThePage)
{
    bind_jump(4);
    open(kActionBindsPageId);
    activate(kMapNext);
    EXPECT_EQ(label(kMapPageLabel), "Page 2 / 2");
    activate(kMapReset);
    EXPECT_EQ(state().page, 0);
    EXPECT_EQ(label(kMapPageLabel), "Page 1 / 1");
    EXPECT_EQ(slot_labels(kMapFirstRow),
              (std::vector<std::string>{"New Mapping", "New Mapping", "New Mapping", "New Mapping"}));
    EXPECT_EQ(notes(0), (std::vector<std::string>{"Bindings reset"}));
    EXPECT_EQ(writes(), 1);
    const BindsProfile kept = stored_profile(5);
    EXPECT_TRUE(kept.inputs_for_action(0).empty());
    EXPECT_EQ(kept.inputs_for_action(1).size(), 4u); // Fire keeps its binds

    // No binds left: the reset is still reported.
    activate(kMapReset);
    EXPECT_EQ(notes(0).size(), 2u);
}

TEST_F(ActionBindsPage, StepsStayWithinThePages)
{
    bind_jump(4);
    open(kActionBindsPageId);
    PageContext context{&ctx(), &ctx().pages, kViewSize, kViewSize, 0, kActionBindsPageId, &state()};
    action_binds_step_page(&context, static_cast<std::uint32_t>(-1));
    EXPECT_EQ(state().page, 0);
    action_binds_step_page(&context, 1);
    action_binds_step_page(&context, 1);
    EXPECT_EQ(state().page, 1);
    EXPECT_EQ(state().page_label, "Page 2 / 2");
    action_binds_pick_input(&context, 8);
    action_binds_pick_input(&context, static_cast<std::uint32_t>(-1));
    EXPECT_EQ(top(), kActionBindsPageId);
}

TEST_F(ActionBindsPage, AxisAndUnknownActionLabels)
{
    struct Case {
        std::int32_t kind;
        std::int32_t action;
        const char* heading;
        const char* label;
    };
    const std::vector<Case> cases = {
        {1, 1, "Edit Analog 1D", "Throttle | Driving"},
        {2, 3, "Edit Analog 2D", "Look | Camera"},
        {2, 1, "Edit Analog 2D", "Unknown"},
        {0, 99, "Edit Button", "Unknown"},
    };
    BindsProfile profile = loaded(5);
    binds_profile_add_axis_2d(profile, 0, 1);
    add_profile(profile);
    for (const Case& c : cases) {
        edit(c.kind, c.action);
        open(kActionBindsPageId);
        EXPECT_EQ(label(kMapHeading), c.heading);
        EXPECT_EQ(label(kMapAction), c.label);
    }
    // An action the registry lacks still lists its binds.
    EXPECT_EQ(label(kMapFirstRow), "New Mapping");
    edit(2, 1);
    open(kActionBindsPageId);
    EXPECT_EQ(label(kMapFirstRow), "Input: Left Stick");
}

TEST_F(ActionBindsPage, FocusLinks)
{
    bind_jump(4);
    open(kActionBindsPageId);
    struct Links {
        std::uint32_t id, up, down, left, right;
    };
    const std::uint32_t r0 = kMapFirstRow;
    const std::vector<Links> table = {
        {kMapReset, kMapReset, r0, kMapReset, kMapPrevious},
        {kMapPrevious, kMapReset, r0, kMapPrevious, kMapNext},
        {kMapNext, kMapReset, r0, kMapPrevious, kMapNext},
        {r0, kMapReset, r0 + 1, kMapPrevious, kMapNext},
        {r0 + 1, r0, r0 + 2, kMapPrevious, kMapNext},
        {r0 + 2, r0 + 1, r0 + 3, kMapPrevious, kMapNext},
        {r0 + 3, r0 + 2, kMapBack, kMapPrevious, kMapNext},
        {kMapBack, r0 + 3, kMapBack, kMapPrevious, kMapNext},
    };
    for (const Links& l : table) {
        const Widget& w = widget(l.id);
        EXPECT_EQ((std::vector<std::uint32_t>{w.nav_up, w.nav_down, w.nav_left, w.nav_right}),
                  (std::vector<std::uint32_t>{l.up, l.down, l.left, l.right}))
            << l.id;
    }
    EXPECT_EQ(widget(kMapPrevious).tab_role, 1);
    EXPECT_EQ(widget(kMapNext).tab_role, 2);
    EXPECT_EQ(widget(r0).on_right.value, 1);
    EXPECT_TRUE(widget(r0).on_left.empty());
    EXPECT_EQ(widget(kMapReset).bg_color, (PageColour{88, 70, 28, 255}));
    EXPECT_EQ(label(kMapReset), "Reset Bindings");
    EXPECT_EQ(help(kMapReset), "Clear all mappings for this action.");
    EXPECT_EQ(ui().focus, r0);
    // The order the widgets are appended in.
    std::vector<std::uint32_t> ids;
    for (const Widget& w : ui().widgets)
        ids.push_back(w.id);
    EXPECT_EQ(ids,
              (std::vector<std::uint32_t>{1700, 1701, 1702, 1705, 1703, 1704, 1720, 1721, 1722, 1723, 1730}));
}

TEST_F(ActionBindsPage, AMissingProfileShowsNothing)
{
    ctx().binds_edit.binds_profile_id = 77;
    open(kActionBindsPageId);
    EXPECT_TRUE(ui().widgets.empty());
    PageContext context{&ctx(), &ctx().pages, kViewSize, kViewSize, 0, kActionBindsPageId, &state()};
    action_binds_reset(&context, 0);
    EXPECT_TRUE(ctx().notifications.empty());
    EXPECT_EQ(writes(), 0);
}

} // namespace
