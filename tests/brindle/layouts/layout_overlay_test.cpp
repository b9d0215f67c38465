#include "brindle/layouts/layout_overlay.h"

#include <gtest/gtest.h>

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_surface.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/layouts/layout_runtime.h"

namespace {

constexpr int kOverlayW = 820;
constexpr int kOverlayH = 640;

// SDL's software renderer over a black surface; probes read the surface, away from the
// labels, so the expectations need no font.
class LayoutOverlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface = SDL_CreateSurface(kOverlayW, kOverlayH, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillSurfaceRect(surface, nullptr, SDL_MapSurfaceRGBA(surface, 0, 0, 0, 255));
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        UiLayout layout;
        layout.id = 10000001;
        layout.width = 800;
        layout.height = 600;
        layout.objects = {UiLayoutObject{1, "", 0.05f, 0.55f, 0.1f, 0.1f},
                          UiLayoutObject{2, "Start", 0.35f, 0.55f, 0.1f, 0.1f},
                          UiLayoutObject{3, "", 0.65f, 0.55f, 0.1f, 0.1f}};
        context.ui_layouts = {layout};
        context.layout_editor.editor_enabled = true;
        context.layout_editor.editor.grid_step = 0.3f;
    }
    void TearDown() override
    {
        if (renderer != nullptr)
            SDL_DestroyRenderer(renderer);
        if (surface != nullptr)
            SDL_DestroySurface(surface);
    }

    void draw()
    {
        draw_layout_overlay(context, renderer, 800, 600, 10.0f, 20.0f);
        SDL_FlushRenderer(renderer);
    }
    // The colour over black at the alpha.
    static std::array<int, 3> over_black(int r, int g, int b, int a)
    {
        const auto ch = [a](int c) { return static_cast<int>(std::lround(c * a / 255.0)); };
        return {ch(r), ch(g), ch(b)};
    }
    void expect_pixel(int x, int y, std::array<int, 3> want)
    {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        ASSERT_TRUE(SDL_ReadSurfacePixel(surface, x, y, &r, &g, &b, &a));
        EXPECT_NEAR(r, want[0], 2) << x << "," << y;
        EXPECT_NEAR(g, want[1], 2) << x << "," << y;
        EXPECT_NEAR(b, want[2], 2) << x << "," << y;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    BrindleContext context;
};

TEST_F(LayoutOverlay, GridObjectsAndSingleHandles)
{
    context.layout_editor.editor.selection = {1};
    context.layout_editor.editor.primary = 2;
    context.layout_editor.editor.dragging = true;
    draw();
    const std::array<int, 3> black{0, 0, 0};
    const auto line = over_black(40, 40, 50, 120);
    // Vertical lines at t = 0, 0.3, 0.6, 0.9 and 1 of the 800 pixels from x 10.
    for (int x : {10, 250, 490, 730, 810})
        expect_pixel(x, 100, line);
    expect_pixel(251, 100, black);
    // Horizontal lines at t = 0.3 and 0.6 of the 600 pixels from y 20.
    expect_pixel(150, 200, line);
    expect_pixel(150, 199, black);
    // The three states: plain, selected, dragged.
    expect_pixel(90, 402, over_black(60, 170, 255, 40));
    expect_pixel(330, 402, over_black(120, 210, 120, 70));
    expect_pixel(570, 402, over_black(220, 200, 90, 70));
    // The selected object's top-left corner handle, 12 x 12 around (290, 350).
    expect_pixel(286, 346, over_black(110, 170, 255, 140));
    // The dragged object is not selected: no handle of its own.
    expect_pixel(526, 346, black);
    EXPECT_EQ(context.layout_editor.view_rect, (UiLayoutRect{10.0f, 20.0f, 800.0f, 600.0f}));
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
}

TEST_F(LayoutOverlay, AGroupHasOneBoxWithHandles)
{
    context.layout_editor.editor.selection = {0, 1};
    context.layout_editor.editor.drag_kind = LayoutHit::TopLeft;
    draw();
    // Box (50, 350) to (370, 410): its outline between the objects, its highlighted corner.
    expect_pixel(160, 350, over_black(180, 210, 255, 200));
    expect_pixel(46, 346, over_black(250, 230, 120, 170));
    // No handle on the objects themselves.
    expect_pixel(286, 346, {0, 0, 0});
}

TEST_F(LayoutOverlay, NothingWhileOffOrWithoutLayouts)
{
    context.layout_editor.editor_enabled = false;
    draw();
    expect_pixel(250, 100, {0, 0, 0});
    context.layout_editor.editor_enabled = true;
    context.ui_layouts.clear();
    draw();
    expect_pixel(250, 100, {0, 0, 0});
}

// Values from a file far outside the frame must draw (or not) without an out-of-range
// conversion.
TEST_F(LayoutOverlay, HugeAndNaNObjectsDrawSafely)
{
    context.ui_layouts[0].objects = {
        UiLayoutObject{1, "", 1e20f, -1e20f, 1e20f, 0.1f},
        UiLayoutObject{2, "", std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.1f, 0.1f}};
    context.layout_editor.editor.selection = {0};
    draw();
    draw_layout_grid(renderer, 0, 600, 0.0f, 0.0f, 0.2f);
    draw_layout_grid(renderer, 800, 600, 0.0f, 0.0f, 0.0f);
}

// A NaN grid step, from a damaged setting or state, draws the finest grid instead of
// converting NaN to a line count.
TEST_F(LayoutOverlay, ANaNGridStepDrawsTheFinestGrid)
{
    const auto grid = [this](float step) {
        SDL_FillSurfaceRect(surface, nullptr, SDL_MapSurfaceRGBA(surface, 0, 0, 0, 255));
        draw_layout_grid(renderer, 800, 600, 0.0f, 0.0f, step);
        SDL_FlushRenderer(renderer);
        const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
        return std::vector<std::uint8_t>(bytes,
                                         bytes + std::size_t(surface->pitch) * std::size_t(surface->h));
    };
    const std::vector<std::uint8_t> finest = grid(0.01f); // the finest step the grid draws
    EXPECT_TRUE(grid(std::numeric_limits<float>::quiet_NaN()) == finest);
    EXPECT_FALSE(grid(0.5f) == finest);
}

} // namespace
