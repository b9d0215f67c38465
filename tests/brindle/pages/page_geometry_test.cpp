/*
 * Opens one page of eight widgets in a chosen look, draws it and compares the picture pixel by
 * pixel with one made by an outside Python model. Each scene in the table becomes a test: the
 * fixture pushes the page, brings it into the wanted focus and editing state with input frames,
 * and sets the two clocks last. The test then runs the model by scene name, loads its full picture
 * and its base picture, and passes all three pictures to the comparison. Rectangles, widget ids,
 * colours and values here have to agree with the model's, so a change on one side needs the same
 * change on the other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "brindle/pages/support/surface_page_host.h"
#include "brindle/pages/widget_placement.h"

namespace {

using brindle_test::load_png;
using brindle_test::page_inputs;
using brindle_test::Rgb;
using brindle_test::WindowPixels;

constexpr std::uint32_t kGeometryPage = 0x7300;

// One look of the fixture page; gen_page_geometry_expected.py has the same table.
struct GeometryScene {
    // Also used as the model's argument, in the picture file names and, reshaped, as the test's
    // name, so it has to be made of lower-case words joined by single underscores.
    const char* name;
    // Id of the widget that has the focus when the page opens; the editing scenes act on this same
    // widget.
    std::uint32_t focus;
    bool edit;     // confirm on the focused widget
    bool edit_alt; // a click in the choice row's second box instead
    float caret_time;
    float marker_time;
};

// The two slider scenes differ in the caret time alone, so a difference seen in just one of them
// points to the caret.
const std::vector<GeometryScene> kGeometryScenes = {
    {"button", 1, false, false, 0.0f, 0.0f},
    {"light_button", 2, false, false, 0.0f, 0.3f},
    {"translucent_button", 7, false, false, 0.0f, 0.0f},
    {"slider_edit", 3, true, false, 0.25f, 0.0f},
    {"slider_edit_caret_off", 3, true, false, 0.75f, 0.0f},
    {"field_edit", 6, true, false, 1.25f, 0.0f},
    {"choice_alt_edit", 4, false, true, 0.25f, 1.0f},
};

// Looks for a line pixel of the given colour in the three by three square around (x, y), the
// centre included. A line pixel is one where the model's full picture differs from its base, so
// plain background of the same colour does not count.
bool geometry_near_line(const WindowPixels& expected, const WindowPixels& base, int x, int y, Rgb colour)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int qx = x + dx;
            const int qy = y + dy;
            // Neighbours outside the picture are passed over: at (0, 0) four of the nine places
            // are left.
            if (qx < 0 || qy < 0 || qx >= expected.width || qy >= expected.height)
                continue;
            if (expected.at(qx, qy) != base.at(qx, qy) && expected.at(qx, qy) == colour)
                return true;
        }
    }
    return false;
}

std::string geometry_rgb_text(Rgb c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Every pixel as the model has it, except that a pixel of an arrow or marker line may
// stand one pixel off: the renderer and Pillow round and step lines differently. The model
// draws those lines over its base picture; nothing else is drawn over them.
std::vector<std::string> geometry_differences(const WindowPixels& got, const WindowPixels& expected,
                                              const WindowPixels& base)
{
    std::vector<std::string> out;
    // Keeps the first 20 differences, then adds one "..." as entry 21; after that the size is
    // neither below nor equal to 20 and nothing more is added. A wholly wrong page thus gives a
    // short report.
    const auto note = [&out](int x, int y, const std::string& what) {
        if (out.size() < 20)
            out.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ") " + what);
        else if (out.size() == 20)
            out.emplace_back("...");
    };
    // The loops run over the model's size and read the other two pictures at the same places, so
    // all three must have the same size before this is called.
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const Rgb g = got.at(x, y);
            const Rgb want = expected.at(x, y);
            if (g == want)
                continue;
            // A line drawn a pixel over, or one the model has here drawn a pixel over.
            if (geometry_near_line(expected, base, x, y, g))
                continue;
            // The drawn pixel shows the base where the model has a line. The search includes (x,
            // y) itself, so such a pixel passes here even if the line was not drawn at all; the
            // second pass over the picture is what catches that.
            if (g == base.at(x, y) && geometry_near_line(expected, base, x, y, want))
                continue;
            note(x, y, geometry_rgb_text(g) + " vs " + geometry_rgb_text(want));
        }
    }
    // No line may go missing: each pixel of the model's lines has its colour within one.
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const Rgb want = expected.at(x, y);
            if (want == base.at(x, y))
                continue;
            bool found = false;
            // Both loops stop at the first hit; without the test on found, a later neighbour would
            // overwrite a true result with false.
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = x + dx >= 0 && y + dy >= 0 && x + dx < got.width && y + dy < got.height &&
                            got.at(x + dx, y + dy) == want;
            if (!found)
                note(x, y, "line pixel " + geometry_rgb_text(want) + " missing");
        }
    }
    return out;
}

Widget geometry_widget(std::uint32_t id, std::uint8_t kind, std::uint32_t slot)
{
    Widget widget;
    widget.id = id;
    widget.kind = kind;
    widget.layout_slot = slot;
    return widget;
}

// Rectangles on whole pixels, and only empty texts: a font may be open (the process-wide
// one), but an empty text draws nothing and still takes its line.
class PageGeometry : public brindle_test::SurfacePageHost,
                     public ::testing::WithParamInterface<GeometryScene> {
protected:
    // Two columns, from 0.1 to 0.5 and from 0.55 to 0.95, with four rows each, so no two
    // rectangles overlap and a wrong pixel belongs to one widget.
    void SetUp() override
    {
        SurfacePageHost::SetUp();
        put_object(420, 0.1f, 0.1f, 0.4f, 0.06f);
        put_object(421, 0.1f, 0.3f, 0.4f, 0.08f);
        put_object(422, 0.1f, 0.5f, 0.4f, 0.08f);
        put_object(423, 0.55f, 0.1f, 0.4f, 0.06f);
        put_object(424, 0.55f, 0.3f, 0.4f, 0.08f);
        put_object(425, 0.1f, 0.7f, 0.4f, 0.08f);
        put_object(426, 0.55f, 0.5f, 0.4f, 0.08f);
        put_object(427, 0.55f, 0.7f, 0.4f, 0.08f);
    }

    // The widgets hold pointers to the fixture's own value and text members, which therefore have
    // to live as long as the page is open.
    std::vector<Widget> widgets()
    {
        Widget light = geometry_widget(2, kWidgetButton, 423);
        light.bg_color = {250, 250, 250, 255};
        light.text_color = {40, 40, 48, 255};
        light.focus_color = {255, 140, 0, 255};
        Widget slider = geometry_widget(3, kWidgetSlider, 421);
        slider.value_ptr = &slider_value_;
        slider.has_step_buttons = 1;
        slider.edit_text = &slider_text_;
        slider.edit_max_len = 8;
        Widget choice = geometry_widget(4, kWidgetChoice, 424);
        choice.edit_text = &choice_text_;
        choice.edit_max_len = 8;
        choice.alt_edit_text = &choice_alt_text_;
        choice.alt_edit_max_len = 8;
        Widget label = geometry_widget(5, kWidgetLabel, 422);
        label.label = "";
        Widget field = geometry_widget(6, kWidgetTextField, 425);
        field.label = "";
        field.edit_text = &field_text_;
        field.edit_max_len = 16;
        Widget translucent = geometry_widget(7, kWidgetButton, 426);
        // The alpha of 128 lets about half of what lies beneath show through, which brings the
        // rounding of the blend into the comparison.
        translucent.bg_color = {40, 80, 120, 128};
        // A range from 2 to 2 with a value of 3: the plain fraction (3 - 2) / (2 - 2) divides by
        // zero, so this row checks what is drawn when the range has no length.
        Widget empty_range = geometry_widget(8, kWidgetSlider, 427);
        empty_range.value_ptr = &empty_range_value_;
        empty_range.min_value = 2.0f;
        empty_range.max_value = 2.0f;
        // The order matters: open() finds the choice row at index 3 of the page's widgets.
        return {geometry_widget(1, kWidgetButton, 420),
                light,
                slider,
                choice,
                label,
                field,
                translucent,
                empty_range};
    }

    // Brings the page into the scene's state and checks each stage, so that a picture of the wrong
    // state is reported as such and not as a list of pixels.
    void open(const GeometryScene& scene)
    {
        brindle_test::FixturePage page;
        page.id = kGeometryPage;
        page.widgets = widgets();
        page.default_focus = scene.focus;
        add_page(std::move(page));
        ASSERT_TRUE(brindle_push_page(handle(), kGeometryPage));
        frame();
        ASSERT_EQ(ui().focus, scene.focus);
        if (scene.edit) {
            frame(page_inputs({"confirm"}));
            ASSERT_TRUE(ui().editing);
            ASSERT_FALSE(ui().edit_alt);
        }
        if (scene.edit_alt) {
            // The box comes from the row's own layout function, so the click follows the layout if
            // the row's proportions change.
            const UiLayoutRect box = layout_choice_row(ui().widgets[3], ui().rects[3]).alt_text_box;
            const auto x = static_cast<std::int32_t>(box.x + box.w / 2);
            const auto y = static_cast<std::int32_t>(box.y + box.h / 2);
            // Press and release go in separate frames, so the page sees the button both down and
            // up over the box.
            set_pointer(x, y, true);
            frame();
            set_pointer(x, y, false);
            frame();
            ASSERT_TRUE(ui().editing);
            ASSERT_TRUE(ui().edit_alt);
            ASSERT_EQ(ui().focus, scene.focus);
        }
        // Set after the last frame, as the test draws without running another one; the picture
        // then does not depend on how many frames the scene took.
        ui().caret_time = scene.caret_time;
        ui().marker_time = scene.marker_time;
    }

private:
    float slider_value_ = 0.25f;
    float empty_range_value_ = 3.0f;
    std::string slider_text_;
    std::string choice_text_;
    std::string choice_alt_text_;
    std::string field_text_;
};

TEST_P(PageGeometry, TheWholePageMatchesThePillowModel)
{
    const GeometryScene& scene = GetParam();
    open(scene);
    const WindowPixels got = draw();

    const std::string name = scene.name;
    const std::filesystem::path picture = data() / (name + ".png");
    const std::filesystem::path base = data() / (name + "_base.png");
    // The paths stand in single quotes so that spaces in them survive the shell; the scene name
    // needs none.
    const std::string command = std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_PAGE_GEOMETRY_MODEL + "' " +
                                name + " '" + picture.string() + "' '" + base.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const WindowPixels expected = load_png(picture);
    const WindowPixels expected_base = load_png(base);
    ASSERT_EQ(expected.width, got.width);
    ASSERT_EQ(expected.height, got.height);
    ASSERT_EQ(expected_base.width, got.width);

    const std::vector<std::string> differences = geometry_differences(got, expected, expected_base);
    if (!differences.empty()) {
        // Kept after the data folder goes, to look at side by side.
        const std::filesystem::path kept = ::testing::TempDir();
        brindle_test::save_png(got, kept / ("page_geometry_" + name + "_drawn.png"));
        // An earlier failing run may have left a picture of this name, and copy_file reports an
        // error for an existing target unless told to overwrite it.
        std::filesystem::copy_file(picture, kept / ("page_geometry_" + name + "_model.png"),
                                   std::filesystem::copy_options::overwrite_existing);
        std::string all;
        for (const std::string& d : differences)
            all += d + "\n";
        ADD_FAILURE() << name << " (pictures in " << kept << "):\n" << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, PageGeometry, ::testing::ValuesIn(kGeometryScenes),
                         [](const ::testing::TestParamInfo<GeometryScene>& info) {
                             // GoogleTest wants letters and digits in these names, so the
                             // underscores go and each word gets a capital: slider_edit_caret_off
                             // becomes SliderEditCaretOff.
                             std::string name;
                             bool upper = true;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 if (*c == '_') {
                                     upper = true;
                                     continue;
                                 }
                                 // Moves a lower-case letter to its capital, 'b' - 'a' + 'A'
                                 // giving 'B'; this holds for the letters a to z alone.
                                 name += upper ? static_cast<char>(*c - 'a' + 'A') : *c;
                                 upper = false;
                             }
                             return name;
                         });

} // namespace
