/*
 * Checks the rows of the input device overlay: a white title with the source count, then one
 * coloured row per known source, 18 units apart from y 33. The rows are built as plain data, and
 * the drawing call is compared with that data through a recording callback, so a null renderer
 * will do.
 */
#include <gtest/gtest.h>

#include "brindle/core/brindle_context.h"
#include "brindle/input/input_devices_overlay.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kOverlayGreen = 0xFF64FF64u; // 100, 255, 100, 255
// Colours keep red in the lowest byte and alpha in the highest, so 100, 200, 255, 255 becomes FF
// FF C8 64.
constexpr std::uint32_t kBlue = 0xFFFFC864u;         // 100, 200, 255, 255

TEST(InputDevicesOverlay, TitleThenOneRowPerSource)
{
    const std::vector<OverlayLine> lines = input_devices_overlay_lines({{0, 0}, {1, 0}, {2, 5}});
    const std::vector<OverlayLine> expected = {
        {"Input Devices (3)", 10.0f, 10.0f, kWhite},
        {"Keyboard (ID: 0)", 20.0f, 33.0f, kOverlayGreen},
        {"Mouse (ID: 0)", 20.0f, 51.0f, kOverlayGreen},
        {"Gamepad (ID: 5)", 20.0f, 69.0f, kBlue},
    };
    EXPECT_EQ(lines, expected);
}

TEST(InputDevicesOverlay, UnknownKindKeepsAnEmptyRow)
{
    // Kind 7 yields no text but still counts in the title and uses up y 33, which puts the gamepad
    // at 51.
    const std::vector<OverlayLine> lines = input_devices_overlay_lines({{7, 1}, {2, -3}});
    const std::vector<OverlayLine> expected = {
        {"Input Devices (2)", 10.0f, 10.0f, kWhite},
        {"Gamepad (ID: -3)", 20.0f, 51.0f, kBlue},
    };
    EXPECT_EQ(lines, expected);
}

std::vector<OverlayLine> g_drawn;

void record(SDL_Renderer*, const std::string& text, float x, float y, std::uint32_t colour)
{
    g_drawn.push_back({text, x, y, colour});
}

TEST(InputDevicesOverlay, DrawsTheContextsSources)
{
    BrindleContext context;
    context.input_devices.sources = {{0, 0}, {1, 0}};
    g_drawn.clear();
    draw_input_devices_overlay(context, nullptr, record);
    EXPECT_EQ(g_drawn, input_devices_overlay_lines(context.input_devices.sources));
}

} // namespace
