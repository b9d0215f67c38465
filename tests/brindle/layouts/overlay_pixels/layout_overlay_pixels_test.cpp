/*
 * Draws each overlay scene with SDL's software renderer, writes the pixels and a text description
 * of the scene to a temporary folder, and runs a Python model on both; the test passes when that
 * process exits with 0. The suite setup first copies DejaVu Sans into a temporary project root and
 * points the project paths there, so the labels are drawn with the font the model is given. Where
 * the font is not installed, the tests skip.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_surface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "brindle/api/brindle_start_config.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/layouts/layout_overlay.h"
#include "brindle/layouts/layout_runtime.h"
#include "support/test_support.h"

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The view is inset by unequal amounts, so offsets that are swapped or dropped shift the picture
// and show up in the comparison.
constexpr int kViewX = 10;
constexpr int kViewY = 20;
constexpr int kViewW = 800;
constexpr int kViewH = 600;

// The selection and primary fields hold indices into the layout's objects, not object ids: in the
// last scene, index 3 is the object with id -5. The primary counts as the dragged object just
// while dragging is true.
struct OverlayScene {
    const char* name;
    std::vector<std::int32_t> selection;
    std::int32_t primary;
    bool dragging;
    LayoutHit drag_kind;
};

// Whole overlay pictures, labels included, beside a numpy model of the overlay: every
// pixel outside the labels within 2 a channel, edges within a pixel, and the last top
// label's ink where its origin puts it with DejaVu Sans.
class LayoutOverlayPixels : public ::testing::TestWithParam<OverlayScene> {
protected:
    static void SetUpTestSuite()
    {
        // Created before the early return, so the teardown has the same work to do whether or not
        // the font exists.
        root_ = new qt_test::TempDir;
        if (!std::filesystem::exists(kDejaVu))
            return;
        const std::filesystem::path fonts = *root_ / "src/assets/fonts";
        // copy_file does not create missing parent folders, so the whole chain has to exist first.
        std::filesystem::create_directories(fonts);
        std::filesystem::copy_file(kDejaVu, fonts / "DejaVuSans.ttf");
        BrindleStartConfig config;
        config.root_dir = root_->path().string();
        configure_project_paths(config);
    }
    static void TearDownTestSuite()
    {
        // The default paths go back before the folder is deleted, so the process-wide setting does
        // not keep pointing into a removed directory.
        configure_project_paths(BrindleStartConfig{});
        delete root_;
        root_ = nullptr;
    }

    static qt_test::TempDir* root_;
};

qt_test::TempDir* LayoutOverlayPixels::root_ = nullptr;

// Fractions are of the view: the first object starts at x 10 + 0.05 * 800 = 50 and y 20 + 0.55 *
// 600 = 350 and measures 80 x 60. The last is 0.015 * 800 = 12 by 0.02 * 600 = 12 pixels, no
// larger than a corner handle.
UiLayout overlay_layout()
{
    UiLayout layout;
    layout.id = 10000001;
    layout.width = kViewW;
    layout.height = kViewH;
    layout.objects = {
        UiLayoutObject{1, "", 0.05f, 0.55f, 0.1f, 0.1f}, UiLayoutObject{2, "Start", 0.35f, 0.55f, 0.1f, 0.1f},
        UiLayoutObject{3, "", 0.65f, 0.25f, 0.2f, 0.15f}, UiLayoutObject{-5, "", 0.6f, 0.8f, 0.015f, 0.02f}};
    return layout;
}

// Writes one keyword-led line per fact for the model to read. An empty label becomes "-" and the
// labels used here have no spaces, so each object line keeps seven fields. Nine significant digits
// are enough to restore a float exactly; 0.3f is written as 0.300000012.
std::string scene_text(const UiLayout& layout, const OverlayScene& scene, float step)
{
    std::string text = "view " + std::to_string(kViewX) + " " + std::to_string(kViewY) + " " +
                       std::to_string(kViewW) + " " + std::to_string(kViewH) + "\n";
    char line[160];
    std::snprintf(line, sizeof line, "step %.9g\n", static_cast<double>(step));
    text += line;
    for (const UiLayoutObject& object : layout.objects) {
        std::snprintf(line, sizeof line, "object %d %s %.9g %.9g %.9g %.9g\n", object.id,
                      object.label.empty() ? "-" : object.label.c_str(), static_cast<double>(object.x),
                      static_cast<double>(object.y), static_cast<double>(object.w),
                      static_cast<double>(object.h));
        text += line;
    }
    // -1 stands for no dragged object, as in the group scene, where primary is set but dragging is
    // off.
    text += "dragged " + std::to_string(scene.dragging ? scene.primary : -1) + "\n";
    text += "selection";
    for (std::int32_t index : scene.selection)
        text += " " + std::to_string(index);
    // The enum goes out as its number, so renumbering LayoutHit means changing the model to match.
    text += "\ndrag_kind " + std::to_string(static_cast<int>(scene.drag_kind)) + "\n";
    return text;
}

TEST_P(LayoutOverlayPixels, MatchesTheModel)
{
    if (!std::filesystem::exists(kDejaVu))
        GTEST_SKIP() << "no DejaVu Sans on this machine";
    const OverlayScene& scene = GetParam();
    // The extra 20 and 40 pixels leave a margin of 10 at the left and right and 20 above and
    // below, where handles that stick out of the view still land on the surface.
    SDL_Surface* surface = SDL_CreateSurface(kViewW + 20, kViewH + 40, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillSurfaceRect(surface, nullptr, SDL_MapSurfaceRGBA(surface, 0, 0, 0, 255));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);

    BrindleContext context;
    context.ui_layouts = {overlay_layout()};
    context.layout_editor.editor_enabled = true;
    context.layout_editor.editor.grid_step = 0.3f;
    context.layout_editor.editor.selection = scene.selection;
    context.layout_editor.editor.primary = scene.primary;
    context.layout_editor.editor.dragging = scene.dragging;
    context.layout_editor.editor.drag_kind = scene.drag_kind;
    draw_layout_overlay(context, renderer, kViewW, kViewH, static_cast<float>(kViewX),
                        static_cast<float>(kViewY));
    // The renderer queues its commands; without the flush the surface could be read before they
    // are drawn.
    SDL_FlushRenderer(renderer);
    // Starts as a different mode, so a query that fails cannot pass for a restored NONE.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE);

    qt_test::TempDir dir;
    std::string rows;
    const auto* bytes = static_cast<const char*>(surface->pixels);
    // Rows are copied one by one because the pitch may be wider than the 820 * 4 = 3280 bytes of
    // pixels in a row; the model gets them without padding.
    for (int y = 0; y < surface->h; ++y)
        rows.append(bytes + std::size_t(y) * std::size_t(surface->pitch), std::size_t(surface->w) * 4);
    qt_test::write_file(dir / "pixels.rgba", rows);
    qt_test::write_file(dir / "scene.txt",
                        scene_text(context.ui_layouts[0], scene, context.layout_editor.editor.grid_step));
    // The pixels are already copied into rows, and the renderer draws into the surface, so it goes
    // first.
    SDL_DestroyRenderer(renderer);
    SDL_DestroySurface(surface);

    // Quotes keep paths with spaces whole. Errors join the normal output in out.txt, which is
    // printed if the check fails.
    const std::string command = std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_LAYOUT_OVERLAY_MODEL +
                                "' '" + (dir / "scene.txt").string() + "' '" +
                                (dir / "pixels.rgba").string() + "' '" + kDejaVu + "' > '" +
                                (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << qt_test::read_file(dir / "out.txt");
}

// The scene name becomes the end of the test name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Scenes, LayoutOverlayPixels,
    ::testing::Values(
        // Plain, selected (with its handles) and dragged but unselected objects.
        OverlayScene{"states", {1}, 2, true, LayoutHit::None},
        // A selected object being dragged by its right edge: that handle is lit.
        OverlayScene{"dragged_handle", {0}, 0, true, LayoutHit::Right},
        // A group: one outlined box with the corner being dragged lit, no object handles.
        OverlayScene{"group", {0, 1, 2}, 1, false, LayoutHit::TopLeft},
        // A selected object narrower and shorter than the long edge handles.
        OverlayScene{"small", {3}, 3, true, LayoutHit::Bottom}),
    [](const ::testing::TestParamInfo<OverlayScene>& info) { return std::string(info.param.name); });

} // namespace
