/*
 * Checks how layouts travel between the layouts file under the data root and a context's list, and
 * how one variant is picked from that list for a target size. Reloading and starting fill the list
 * from the file, and resolving reads the list and notes its choice in the layout editor's state.
 * Saving one layout and drawing a layout id go to the file instead, so some tests give file and
 * memory different contents to show which one is used. The active form factor is set without a
 * context, so it outlives a test and has to be put back.
 */
#include "brindle/layouts/framework_layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/layouts/id_draw.h"
#include "brindle/layouts/ui_layouts_file.h"
#include "brindle/support/data_folder.h"
#include "support/test_support.h"

namespace {

// Variants may share an id and differ in size or form factor. The form factor is set afterwards
// because make_ui_layout always starts with Desktop.
UiLayout fw_variant(std::int32_t id, std::int32_t width, std::int32_t height, UiFormFactor form_factor,
                    std::string label = "v")
{
    UiLayout layout = make_ui_layout(id, label, width, height);
    layout.form_factor = form_factor;
    return layout;
}

class FrameworkLayouts : public brindle_test::DataFolderTest {
protected:
    void TearDown() override
    {
        // Without this, a form factor chosen by one test would steer the resolving in later tests
        // of the same process.
        set_active_form_factor(0);
        DataFolderTest::TearDown();
    }

    std::string path() const { return file("ui_layouts/layouts.lisp").string(); }

    BrindleContext context;
};

TEST_F(FrameworkLayouts, PathUnderTheDataRoot)
{
    EXPECT_EQ(ui_layouts_path(), file("ui_layouts/layouts.lisp"));
}

TEST_F(FrameworkLayouts, ReloadWithoutAFileThenWithOne)
{
    // Seeded so the reload has something to drop: a missing file counts as success and leaves an
    // empty list, not the old one.
    context.ui_layouts = {fw_variant(1, 1, 1, UiFormFactor::Desktop)};
    EXPECT_TRUE(reload_ui_layouts(context));
    EXPECT_TRUE(context.ui_layouts.empty());

    ASSERT_TRUE(save_ui_layouts_file(path(), {fw_variant(7, 1280, 720, UiFormFactor::Desktop),
                                              fw_variant(7, 720, 1280, UiFormFactor::Phone)}));
    EXPECT_TRUE(reload_ui_layouts(context));
    ASSERT_EQ(context.ui_layouts.size(), 2u);
    EXPECT_EQ(context.ui_layouts[1].form_factor, UiFormFactor::Phone);

    // The text breaks off before its closing brackets. The reload still returns true, and the two
    // layouts read before are dropped, not kept.
    qt_test::write_file(path(), "(ui_layouts (layout (id 1)");
    EXPECT_TRUE(reload_ui_layouts(context));
    EXPECT_TRUE(context.ui_layouts.empty());
}

TEST_F(FrameworkLayouts, StartReadsTheFile)
{
    qt_test::write_file(path(), write_ui_layouts({fw_variant(3, 640, 480, UiFormFactor::Tablet, "hud")}));
    BrindleHandle handle;
    brindle_create(&handle);
    BrindleStartConfig config;
    config.data_dir = data().string();
    ASSERT_TRUE(brindle_start(&handle, config));
    const BrindleContext& started = brindle_context_const(&handle);
    ASSERT_EQ(started.ui_layouts.size(), 1u);
    EXPECT_EQ(started.ui_layouts[0].label, "hud");
    brindle_shutdown(&handle);
}

TEST_F(FrameworkLayouts, ResolveUnderTheActiveFormFactor)
{
    context.ui_layouts = {fw_variant(7, 1280, 720, UiFormFactor::Desktop),
                          fw_variant(9, 1920, 1080, UiFormFactor::Phone),
                          fw_variant(7, 720, 1280, UiFormFactor::Phone)};
    set_active_form_factor(2);
    // Form factor 2 selects Phone. The portrait variant at index 2 wins for a landscape target, so
    // the form factor outranks the shape, and the entry with id 9 is passed over although its size
    // matches exactly.
    EXPECT_EQ(resolve_ui_layout(context, 7, 1920, 1080), &context.ui_layouts[2]);
    EXPECT_TRUE(context.layout_editor.active_known);
    EXPECT_EQ(context.layout_editor.active_width, 720);

    set_active_form_factor(1);
    EXPECT_EQ(active_form_factor(), 1);
    EXPECT_EQ(resolve_ui_layout(context, 7, 1920, 1080), &context.ui_layouts[0]);
    EXPECT_EQ(context.layout_editor.active_id, 7);
    EXPECT_EQ(context.layout_editor.active_width, 1280);
    EXPECT_EQ(context.layout_editor.active_height, 720);
    // An id with no variant at all gives null, whatever the form factor.
    EXPECT_EQ(resolve_ui_layout(context, 8, 1920, 1080), nullptr);
}

TEST_F(FrameworkLayouts, ResolveCases)
{
    struct Case {
        const char* name;
        std::vector<UiLayout> layouts;
        std::int32_t W, H;
        int expected; // index, -1 for null
        // Whether resolving is expected to mark a layout as active in the editor state. A lone
        // variant is returned even at size 0x0, but without being marked.
        bool noted;
    };
    // In the tie both candidates are 320 wide and 180 high away from 1600x900 and have its shape,
    // so the earlier one wins. With two candidates a target height of 0 gives null, and a
    // candidate of height 0 is skipped. The huge widths check the arithmetic: 1920 + 2147483000
    // does not fit in 32 bits, and a wrapped result could make the worst candidate look near.
    const std::vector<Case> cases = {
        {"tie_earlier",
         {fw_variant(1, 1280, 720, UiFormFactor::Desktop), fw_variant(1, 1920, 1080, UiFormFactor::Desktop)},
         1600,
         900,
         0,
         true},
        {"single_at_zero_size", {fw_variant(1, 0, 0, UiFormFactor::Phone)}, 0, 0, 0, false},
        {"target_height_zero",
         {fw_variant(1, 1280, 720, UiFormFactor::Desktop), fw_variant(1, 1920, 1080, UiFormFactor::Desktop)},
         1920,
         0,
         -1,
         false},
        {"zero_height_candidate_skipped",
         {fw_variant(1, 1280, 0, UiFormFactor::Desktop), fw_variant(1, 1920, 1080, UiFormFactor::Desktop)},
         1280,
         720,
         1,
         true},
        {"overflowing_width",
         {fw_variant(1, -2147483000, 720, UiFormFactor::Desktop),
          fw_variant(1, 1280, 720, UiFormFactor::Desktop)},
         1920,
         1080,
         1,
         true},
        {"only_overflowing_widths",
         {fw_variant(1, -2147483000, 720, UiFormFactor::Desktop),
          fw_variant(1, 2147483000, 720, UiFormFactor::Desktop)},
         -1920,
         1080,
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.ui_layouts = c.layouts;
        // Cleared for each case, or a mark left by an earlier one would hide a case that sets
        // none.
        context.layout_editor = {};
        const UiLayout* got = resolve_ui_layout(context, 1, c.W, c.H);
        // Compares addresses: the result points into the context's own list, so it is good only
        // until that list is changed.
        EXPECT_EQ(got, c.expected < 0 ? nullptr : &context.ui_layouts[static_cast<std::size_t>(c.expected)]);
        EXPECT_EQ(context.layout_editor.active_known, c.noted);
    }
}

TEST_F(FrameworkLayouts, SaveMergesIntoTheFile)
{
    // An absent file is made holding the one layout.
    UiLayout first = fw_variant(5, 800, 600, UiFormFactor::Desktop, "one");
    ASSERT_TRUE(save_ui_layout(first));
    ASSERT_EQ(load_ui_layout_list().size(), 1u);

    // Two entries match the layout saved below. Only the first is replaced, in its place, and the
    // later duplicate "c" stays.
    ASSERT_TRUE(save_ui_layouts_file(path(), {fw_variant(5, 800, 600, UiFormFactor::Desktop, "a"),
                                              fw_variant(6, 1, 1, UiFormFactor::Desktop, "b"),
                                              fw_variant(5, 800, 600, UiFormFactor::Desktop, "c")}));
    // This layout is in memory only. The file still holds three entries after the save, so the
    // merge starts from the file and not from the context.
    context.ui_layouts = {fw_variant(99, 1, 1, UiFormFactor::Desktop, "memory")};
    UiLayout edited = fw_variant(5, 800, 600, UiFormFactor::Desktop, "edited");
    layout_put_object(edited, 4, "button", 0.1f, 0.2f, 0.3f, 0.4f);
    ASSERT_TRUE(save_ui_layout(edited));
    const std::vector<UiLayout> list = load_ui_layout_list();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].label, "edited");
    ASSERT_EQ(list[0].objects.size(), 1u);
    EXPECT_EQ(list[0].objects[0].label, "button");
    EXPECT_EQ(list[1].label, "b");
    EXPECT_EQ(list[2].label, "c");
    EXPECT_EQ(context.ui_layouts.size(), 1u); // memory untouched

    // Same id and size but another form factor is no match, so the layout is appended as a fourth
    // entry.
    ASSERT_TRUE(save_ui_layout(fw_variant(5, 800, 600, UiFormFactor::Phone, "phone")));
    EXPECT_EQ(load_ui_layout_list().size(), 4u);
}

TEST_F(FrameworkLayouts, SaveRefusals)
{
    const std::string kept = write_ui_layouts({fw_variant(5, 1, 1, UiFormFactor::Desktop, "keep")});
    qt_test::write_file(path(), kept);
    // An empty label and ids of 0 or below are refused before anything is written, so the file
    // keeps its exact text.
    EXPECT_FALSE(save_ui_layout(fw_variant(5, 1, 1, UiFormFactor::Desktop, "")));
    EXPECT_FALSE(save_ui_layout(fw_variant(0, 1, 1, UiFormFactor::Desktop, "zero")));
    EXPECT_FALSE(save_ui_layout(fw_variant(-4, 1, 1, UiFormFactor::Desktop, "neg")));
    EXPECT_EQ(qt_test::read_file(path()), kept);

    // A file that is there but does not read as valid keeps its other layouts.
    for (const std::string& bad :
         {std::string("(ui_layouts (layout"), std::string("(other)"), std::string()}) {
        SCOPED_TRACE(bad);
        qt_test::write_file(path(), bad);
        // Unlike an absent file, which a save creates, an unreadable or empty one makes the save
        // fail and stays as it is. Reloading treats such a file differently: it succeeds with an
        // empty list.
        EXPECT_FALSE(save_ui_layout(fw_variant(5, 1, 1, UiFormFactor::Desktop, "x")));
        EXPECT_EQ(qt_test::read_file(path()), bad);
    }
}

TEST_F(FrameworkLayouts, IdPickers)
{
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t layout_id = unique_layout_id();
        EXPECT_GE(layout_id, 10000000);
        EXPECT_LE(layout_id, 99999999);
        const std::int32_t object_id = new_object_id();
        EXPECT_GE(object_id, 1);
        EXPECT_LE(object_id, 99999999);
    }

    // Only the file's ids are tested; the object draw tests none.
    ASSERT_TRUE(save_ui_layouts_file(path(), {fw_variant(12345678, 1, 1, UiFormFactor::Desktop)}));
    context.ui_layouts = {fw_variant(22222222, 1, 1, UiFormFactor::Desktop)};
    int draws = 0;
    // Each draw returns the id already in the file. After 4097 draws the picker gives up and
    // returns it anyway, so a caller is not promised a unique id, only an end to the search.
    const IdDraw colliding = [&](std::int32_t lo, std::int32_t hi) {
        EXPECT_EQ(lo, 10000000);
        EXPECT_EQ(hi, 99999999);
        ++draws;
        return 12345678;
    };
    EXPECT_EQ(unique_layout_id(colliding), 12345678);
    EXPECT_EQ(draws, 4097);
    draws = 0;
    // The id is taken by a layout in memory but not in the file, so the first draw is accepted.
    const IdDraw memory_id = [&](std::int32_t, std::int32_t) {
        ++draws;
        return 22222222;
    };
    EXPECT_EQ(unique_layout_id(memory_id), 22222222);
    EXPECT_EQ(draws, 1);
    // Returns the upper bound, which shows that the range includes both ends.
    const IdDraw ends = [](std::int32_t lo, std::int32_t hi) {
        EXPECT_EQ(lo, 1);
        EXPECT_EQ(hi, 99999999);
        return hi;
    };
    EXPECT_EQ(new_object_id(ends), 99999999);
}

TEST_F(FrameworkLayouts, MakeAndPut)
{
    UiLayout layout = make_ui_layout(3, "x", 10, 20);
    EXPECT_EQ(layout.form_factor, UiFormFactor::Desktop);
    EXPECT_TRUE(layout.objects.empty());
    layout_put_object(layout, 1, "a", 0, 0, 1, 1);
    // Putting an object whose id is already present replaces it instead of adding a second one.
    layout_put_object(layout, 1, "b", 0.5f, 0, 1, 1);
    ASSERT_EQ(layout.objects.size(), 1u);
    EXPECT_EQ(layout.objects[0].label, "b");
    EXPECT_EQ(layout.objects[0].x, 0.5f);
}

} // namespace
