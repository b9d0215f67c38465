/*
 * Turns the list of input sources into positioned, coloured text lines, then hands them one by one
 * to a drawing callback. Layout is kept apart from drawing, so the lines can be built and compared
 * without a renderer.
 */
#include "brindle/input/input_devices_overlay.h"

#include "brindle/core/brindle_context.h"

namespace {

// Red lands in the lowest byte. Each channel must be 0 to 255, or its high bits spill into the
// next one: (100, 200, 255, 255) gives 0xFFFFC864.
constexpr std::uint32_t rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a)
{
    return r | g << 8 | b << 16 | a << 24;
}

constexpr std::uint32_t kTitleColour = rgba(255, 255, 255, 255);
constexpr std::uint32_t kDeviceColour = rgba(100, 255, 100, 255);
constexpr std::uint32_t kGamepadColour = rgba(100, 200, 255, 255);
constexpr float kTitleX = 10.0f;
constexpr float kTitleY = 10.0f;
constexpr float kRowX = 20.0f;
constexpr float kFirstRowY = 33.0f;
constexpr float kRowStep = 18.0f;

} // namespace

std::vector<OverlayLine> input_devices_overlay_lines(const std::vector<InputSource>& sources)
{
    std::vector<OverlayLine> lines;
    lines.push_back(
        {"Input Devices (" + std::to_string(sources.size()) + ")", kTitleX, kTitleY, kTitleColour});
    float y = kFirstRowY;
    for (const InputSource& source : sources) {
        const std::string id = std::to_string(source.device_id) + ")";
        switch (source.kind) {
        case kInputSourceKeyboard:
            lines.push_back({"Keyboard (ID: " + id, kRowX, y, kDeviceColour});
            break;
        case kInputSourceMouse:
            lines.push_back({"Mouse (ID: " + id, kRowX, y, kDeviceColour});
            break;
        case kInputSourceGamepad:
            lines.push_back({"Gamepad (ID: " + id, kRowX, y, kGamepadColour});
            break;
        default:
            break;
        }
        // The step is outside the switch, so a kind with no text still uses up its row: the third
        // source sits at 33 + 2 * 18 = 69 whatever came before it.
        y += kRowStep;
    }
    return lines;
}

void draw_input_devices_overlay(const BrindleContext& context, SDL_Renderer* renderer,
                                OverlayTextDrawer draw_text)
{
    if (draw_text == nullptr)
        return;
    for (const OverlayLine& line : input_devices_overlay_lines(context.input_devices.sources))
        draw_text(renderer, line.text, line.x, line.y, line.colour);
}
