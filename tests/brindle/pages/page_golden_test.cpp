/*
 * Draws whole pages with real text and compares them with kept pictures. Each test builds or opens
 * a page, runs frames to place the focus, fixes the clocks, draws, and calls expect_golden, which
 * saves what the renderer holds and has an outside command count the differing pixels. The set-up
 * skips the tests where the font or that command is not to be had, since no useful comparison can
 * be made without them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "brindle/api/brindle.h"
#include "brindle/pages/support/surface_page_host.h"
#include "support/test_support.h"

namespace {

using brindle_test::page_inputs;

// Pictures of whole pages drawn with DejaVu Sans by the software renderer, compared with
// the kept ones by ImageMagick's compare (pixels that differ). QT_UPDATE_GOLDENS=1
// rewrites the kept pictures.
class PageGolden : public brindle_test::SurfacePageHost {
protected:
    void SetUp() override
    {
        SurfacePageHost::SetUp();
        if (!use_font())
            GTEST_SKIP() << "no DejaVu Sans on this machine";
        // The shell returns a non-zero status when it can't find the command, so a missing tool
        // ends in a skip instead of a failure.
        if (std::system("compare -version > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "no ImageMagick compare";
        put_object(401, 0.1f, 0.05f, 0.8f, 0.06f);
        put_object(402, 0.1f, 0.11f, 0.8f, 0.05f);
        put_object(420, 0.2f, 0.2f, 0.6f, 0.1f);
        put_object(421, 0.2f, 0.32f, 0.6f, 0.1f);
        put_object(422, 0.2f, 0.44f, 0.6f, 0.1f);
    }
    // Reads the renderer as it stands, so draw() has to come just before. The drawn picture goes
    // to the test's data folder under the same name as the kept one.
    void expect_golden(const char* name)
    {
        const std::filesystem::path golden = qt_test::fixtures_dir() / "brindle" / "pages" / name;
        const std::filesystem::path actual = data() / name;
        brindle_test::save_png(read(), actual);
        // A value that begins with 1 turns the update on. The comparison below still runs, now
        // against the fresh copy, and so finds no difference.
        if (const char* update = std::getenv("QT_UPDATE_GOLDENS"); update != nullptr && *update == '1') {
            std::filesystem::create_directories(golden.parent_path());
            std::filesystem::copy_file(actual, golden, std::filesystem::copy_options::overwrite_existing);
        }
        ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
        // The AE metric counts differing pixels and is printed on the error stream, hence the
        // redirection into the pipe; "null:" throws away the difference picture.
        const std::string command =
            "compare -metric AE '" + actual.string() + "' '" + golden.string() + "' null: 2>&1";
        std::string out;
        // If the pipe can't be opened, out stays empty, which is not "0", and the check below
        // fails.
        if (FILE* pipe = popen(command.c_str(), "r"); pipe != nullptr) {
            char buffer[128];
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
                out += buffer;
            pclose(pipe);
        }
        EXPECT_EQ(out, "0") << name << " differs; the picture is " << actual;
    }
};

TEST_F(PageGolden, MainMenu)
{
    ASSERT_TRUE(brindle_open_main_menu(handle()));
    frame();
    frame(page_inputs({"down"}));
    // Fixed after the last frame, so the time passed in the frames does not show in the picture.
    ui().marker_time = 0.0f;
    draw();
    expect_golden("main_menu.png");
}

TEST_F(PageGolden, SliderAndChoiceRow)
{
    // The slider keeps pointers to these two locals, so they have to outlive the last draw.
    float value = 0.3f;
    std::string text = "0.30";
    Widget slider;
    slider.id = 1;
    slider.kind = kWidgetSlider;
    slider.layout_slot = 420;
    slider.label = "Music volume";
    slider.value_ptr = &value;
    slider.edit_text = &text;
    slider.edit_max_len = 8;
    slider.has_step_buttons = 1;
    slider.value_text = "30%";
    // Links the slider to the choice row; the "down" pressed below follows it, and the picture
    // shows the second row with the focus.
    slider.nav_down = 2;
    Widget choice;
    choice.id = 2;
    choice.kind = kWidgetChoice;
    choice.layout_slot = 421;
    choice.label = "Window mode";
    choice.value_text = "Borderless \xc2\xb7 1280 x 720";
    choice.secondary_text = "Applies at once \xe2\x80\xa6";
    choice.nav_up = 1;
    add_page(0x7200, {slider, choice});
    ASSERT_TRUE(brindle_push_page(handle(), 0x7200));
    frame();
    frame(page_inputs({"down"}));
    ui().marker_time = 0.0f;
    draw();
    expect_golden("slider_and_choice.png");
}

TEST_F(PageGolden, TextFieldBeingEdited)
{
    std::string text = "Pilot";
    Widget field;
    field.id = 1;
    field.kind = kWidgetTextField;
    field.layout_slot = 420;
    field.label = "Name";
    field.edit_text = &text;
    field.edit_max_len = 16;
    field.hint_text = "16 letters";
    field.hint_right_aligned = 1;
    Widget title;
    title.id = 2;
    title.layout_slot = 402;
    title.label = "A right-aligned sub-title that wraps onto a second line when it is long enough";
    add_page(0x7201, {field, title});
    ASSERT_TRUE(brindle_push_page(handle(), 0x7201));
    frame();
    frame(page_inputs({"confirm"}));
    // Stops here if the field did not open for editing, before a picture without a caret could be
    // compared or, in an update, kept.
    ASSERT_TRUE(ui().editing);
    ui().caret_time = 0.25f;
    ui().marker_time = 0.0f;
    draw();
    expect_golden("text_field.png");
}

} // namespace
