#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/input/binds_profile_edits.h"
#include "brindle/pages/binds/action_binds_page.h"
#include "brindle/pages/binds/binds_pages_fixture.h"
#include "brindle/pages/binds/binds_profile_page.h"
#include "brindle/pages/binds/binds_profiles_page.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/text_edit.h"

namespace {

constexpr std::uint32_t kProfileTitle = 1601;
constexpr std::uint32_t kProfileSearch = 1602;
constexpr std::uint32_t kProfilePageLabel = 1603;
constexpr std::uint32_t kProfileNext = 1605;
constexpr std::uint32_t kProfileFirstRow = 1620;
constexpr std::uint32_t kProfileBack = 1630;

constexpr PageColour kProfileGreen{30, 60, 42, 255};
constexpr PageColour kProfileRed{70, 18, 18, 255};

class BindsProfilePage : public brindle_test::BindsPages {
protected:
    void SetUp() override
    {
        BindsPages::SetUp();
        add_profile(brindle_test::binds_profile_with(5, "Mine", {{0, 0}, {106, 0}, {1, 2}}));
        add_profile(brindle_test::binds_profile_with(6, "Other"));
        ctx().binds_edit.binds_profile_id = 5;
    }
    BindsProfilePageState& state()
    {
        return *static_cast<BindsProfilePageState*>(ctx().pages.stack.back().state);
    }
    void search(const std::string& text)
    {
        state().search_text = text;
        frame();
    }
    void type_name(const std::string& text)
    {
        state().rename_text = text;
        frame();
    }
};

TEST_F(BindsProfilePage, SevenItemsOnTwoPagesInRegistryOrder)
{
    open(kBindsProfilePageId);
    EXPECT_EQ(label(1600), "Binds Profile");
    EXPECT_EQ(label(kProfileTitle), "Mine");
    EXPECT_EQ(widget(kProfileSearch).placeholder, std::string("Search actions..."));
    EXPECT_EQ(state().items.size(), 7u);
    EXPECT_EQ(label(kProfilePageLabel), "Page 1 / 2");
    EXPECT_EQ(slot_labels(kProfileFirstRow),
              (std::vector<std::string>{"Profile Name", "Reset to Defaults", "Jump", "Fire"}));
    const Widget& name = widget(kProfileFirstRow);
    EXPECT_EQ(name.kind, 5);
    EXPECT_EQ(name.edit_text, &state().rename_text);
    EXPECT_EQ(name.edit_max_len, 32);
    EXPECT_EQ(*name.edit_text, "Mine");
    EXPECT_EQ(help(kProfileFirstRow), "Select to rename this profile.");
    EXPECT_EQ(name.bg_color, (PageColour{28, 36, 68, 255}));
    EXPECT_EQ(help(kProfileFirstRow + 1), "Clear all bindings for this profile.");
    EXPECT_EQ(widget(kProfileFirstRow + 1).bg_color, (PageColour{88, 70, 28, 255}));
    EXPECT_EQ(widget(kProfileFirstRow + 1).focus_color, (PageColour{255, 210, 120, 255}));
    EXPECT_EQ(ui().focus, kProfileFirstRow);

    activate(kProfileNext);
    EXPECT_EQ(label(kProfilePageLabel), "Page 2 / 2");
    EXPECT_EQ(slot_labels(kProfileFirstRow), (std::vector<std::string>{"Dash", "Throttle", "Look", ""}));
    EXPECT_EQ(widget(kProfileFirstRow + 3).kind, 0);
    EXPECT_TRUE(widget(kProfileFirstRow + 3).on_activate.empty());
    // Made once per visit: a registry change shows only on the next visit.
    const std::size_t items = state().items.size();
    frame();
    EXPECT_EQ(state().items.size(), items);
}

TEST_F(BindsProfilePage, SearchMatchesNameOrCategoryAndTheFixedRows)
{
    open(kBindsProfilePageId);
    struct Case {
        const char* search;
        std::vector<std::string> slots;
        const char* page_label;
    };
    const std::vector<Case> cases = {
        {"jUMp", {"Jump", "Dash", "", ""}, "Page 1 / 1"},
        {"profile", {"Profile Name", "", "", ""}, "Page 1 / 1"},
        {"RESET", {"Reset to Defaults", "", "", ""}, "Page 1 / 1"},
        {"camera", {"Look", "", "", ""}, "Page 1 / 1"},
        {"zzz", {"", "", "", ""}, "Page 0 / 0"},
    };
    for (const Case& c : cases) {
        search(c.search);
        EXPECT_EQ(slot_labels(kProfileFirstRow), c.slots) << c.search;
        EXPECT_EQ(label(kProfilePageLabel), c.page_label) << c.search;
    }
    EXPECT_EQ(ui().focus, kProfileBack);
    EXPECT_EQ(widget(kProfileBack).nav_up, kProfileSearch);
}

TEST_F(BindsProfilePage, BoundInputsJoinedOnGreenAndUnboundOnRed)
{
    open(kBindsProfilePageId);
    EXPECT_EQ(help(kProfileFirstRow + 2), "Keyboard A, Mouse Left"); // Jump, in bind order
    EXPECT_EQ(widget(kProfileFirstRow + 2).bg_color, kProfileGreen);
    EXPECT_EQ(widget(kProfileFirstRow + 2).focus_color, (PageColour{120, 230, 170, 255}));
    EXPECT_EQ(help(kProfileFirstRow + 3), "Unbound"); // Fire
    EXPECT_EQ(widget(kProfileFirstRow + 3).bg_color, kProfileRed);
    EXPECT_EQ(widget(kProfileFirstRow + 3).text_color, (PageColour{230, 210, 210, 255}));
    EXPECT_EQ(widget(kProfileFirstRow + 3).focus_color, (PageColour{200, 90, 90, 255}));
    activate(kProfileNext);
    EXPECT_EQ(help(kProfileFirstRow), "Keyboard B"); // Dash
    EXPECT_EQ(widget(kProfileFirstRow).bg_color, kProfileGreen);

    // Recomputed every build: a bind added elsewhere shows at once.
    binds_profile_add_axis_2d(loaded(5), 1, 3);
    binds_profile_add_axis_2d(loaded(5), 2, 3);
    // Codes past the catalogue get the kind's plain name.
    binds_profile_add_axis_1d(loaded(5), 7, 1);
    binds_profile_add_axis_1d(loaded(5), 1, 1);
    frame();
    EXPECT_EQ(help(kProfileFirstRow + 2), "Right Stick, Mouse XY");
    EXPECT_EQ(help(kProfileFirstRow + 1), "Analog 1D, Right Trigger");
}

TEST_F(BindsProfilePage, TypingRenamesAndSavesOncePerChange)
{
    open(kBindsProfilePageId);
    EXPECT_EQ(writes(), 0);
    type_name("Mine2");
    EXPECT_EQ(loaded(5).name, "Mine2");
    EXPECT_EQ(stored_profile(5).name, "Mine2");
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(label(kProfileTitle), "Mine"); // the title follows from the next build
    frame();
    EXPECT_EQ(label(kProfileTitle), "Mine2");
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(writes(), 0);
    type_name("Mine23");
    type_name("Mine23");
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(stored_profile(5).name, "Mine23");

    // Cleared: the current name comes back and nothing is written.
    type_name("");
    EXPECT_EQ(state().rename_text, "Mine23");
    EXPECT_EQ(writes(), 0);
    EXPECT_TRUE(notes(3).empty());
}

TEST_F(BindsProfilePage, TypingIntoTheFieldSavesEachCharacterOnce)
{
    open(kBindsProfilePageId);
    ASSERT_EQ(ui().focus, kProfileFirstRow);
    frame(brindle_test::page_inputs({"confirm"}));
    ASSERT_TRUE(ui().editing);
    for (const char* typed : {"!", "?"}) {
        page_text_input(ctx(), typed);
        frame();
        frame();
        EXPECT_EQ(writes(), 1) << typed;
    }
    EXPECT_EQ(stored_profile(5).name, "Mine!?");
    EXPECT_EQ(loaded(5).name, "Mine!?");
}

TEST_F(BindsProfilePage, ANameAnotherProfileHasIsRefusedAndKeptOutOfMemory)
{
    open(kBindsProfilePageId);
    type_name("Other");
    EXPECT_EQ(loaded(5).name, "Mine");
    EXPECT_EQ(stored_profile(5).name, "Mine");
    EXPECT_EQ(notes(3), (std::vector<std::string>{"Could not save binds profile"}));
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(state().rename_text, "Other");
    EXPECT_EQ(notes(3).size(), 1u); // not tried again while the text stands
    EXPECT_EQ(writes(), 0);
    type_name("Other2");
    EXPECT_EQ(loaded(5).name, "Other2");
    EXPECT_EQ(stored_profile(5).name, "Other2");
    EXPECT_EQ(writes(), 1);
    // The refused name again, after a change of the text, is tried again.
    type_name("Other");
    EXPECT_EQ(notes(3).size(), 2u);
    EXPECT_EQ(loaded(5).name, "Other2");

    // A loaded profile the file never took owns its name all the same.
    ctx().settings.binds_profiles.push_back(BindsProfile(9, "Ghost"));
    type_name("Ghost");
    EXPECT_EQ(loaded(5).name, "Other2");
    EXPECT_EQ(notes(3).size(), 3u);
    EXPECT_EQ(writes(), 0);
}

TEST_F(BindsProfilePage, AnEmptyNameShowsUnnamedAndTheFirstCharacterNamesIt)
{
    ctx().settings.binds_profiles.push_back(BindsProfile(8, ""));
    ctx().binds_edit.binds_profile_id = 8;
    open(kBindsProfilePageId);
    EXPECT_EQ(label(kProfileTitle), "Unnamed profile");
    EXPECT_EQ(state().rename_text, "");
    EXPECT_EQ(writes(), 0);
    type_name("N");
    EXPECT_EQ(loaded(8).name, "N");
    EXPECT_EQ(stored_profile(8).name, "N");
    EXPECT_EQ(writes(), 1);
}

TEST_F(BindsProfilePage, ResetClearsTheBindsKeepsIdAndNameAndSaves)
{
    open(kBindsProfilePageId);
    activate(kProfileFirstRow + 1);
    EXPECT_EQ(loaded(5).name, "Mine");
    EXPECT_TRUE(loaded(5).button_binds().empty());
    const BindsProfile kept = stored_profile(5);
    EXPECT_EQ(kept.name, "Mine");
    EXPECT_TRUE(kept.button_binds().empty());
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(notes(0), (std::vector<std::string>{"Binds reset to defaults"}));
    EXPECT_EQ(help(kProfileFirstRow + 2), "Unbound");
}

TEST_F(BindsProfilePage, AnActionRowOpensItsMappingsForANewBind)
{
    open(kBindsProfilePageId, 9);
    ctx().binds_edit.bind_index = 4;
    activate(kProfileNext);
    EXPECT_EQ(label(kProfileFirstRow + 2), "Look");
    activate(kProfileFirstRow + 2);
    EXPECT_EQ(ctx().binds_edit.kind, 2);
    EXPECT_EQ(ctx().binds_edit.action_id, 3);
    EXPECT_EQ(ctx().binds_edit.bind_index, -1);
    EXPECT_EQ(ctx().binds_edit.binds_profile_id, 5);
    EXPECT_EQ(top(), kActionBindsPageId);
    EXPECT_EQ(top_arg(), 9);
}

TEST_F(BindsProfilePage, OpenActionRefusesOtherItemsAndValuesOutside)
{
    open(kBindsProfilePageId);
    PageContext context{&ctx(), &ctx().pages, kViewSize, kViewSize, 0, kBindsProfilePageId, &state()};
    for (const std::uint32_t value : {0u, 1u, 7u, 0xffffffffu}) {
        open_action_binds_page(&context, value);
        EXPECT_EQ(top(), kBindsProfilePageId) << value;
    }
}

TEST_F(BindsProfilePage, AMissingProfileShowsNothingAndBackLeaves)
{
    ctx().binds_edit.binds_profile_id = 999;
    open(kBindsProfilesPageId);
    ASSERT_TRUE(push_page_with_arg(ctx().pages, kBindsProfilePageId, 0));
    frame();
    EXPECT_TRUE(ui().widgets.empty());
    PageContext context{&ctx(), &ctx().pages, kViewSize, kViewSize, 0, kBindsProfilePageId, &state()};
    reset_binds_profile_to_defaults(&context, 0);
    EXPECT_TRUE(ctx().notifications.empty());
    frame(brindle_test::page_inputs({"back"}));
    frame();
    EXPECT_EQ(top(), kBindsProfilesPageId);
}

} // namespace
