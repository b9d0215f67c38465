#pragma once

#include <SDL3/SDL_render.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "setup/first_run/setup_handles.h"

// The setup screen is laid out in these logical units; the window letterboxes them.
inline constexpr float kSetupLogicalWidth = 1280.0f;
inline constexpr float kSetupLogicalHeight = 960.0f;
inline constexpr int kSetupFontCount = 5;

// Font indices.
inline constexpr int kSetupFontTitle = 0;
inline constexpr int kSetupFontHeadline = 1;
inline constexpr int kSetupFontBody = 2;
inline constexpr int kSetupFontButton = 3;
inline constexpr int kSetupFontSmall = 4;

// Text alignment: x is the left edge, the centre or the right edge.
inline constexpr int kSetupAlignLeft = -1;
inline constexpr int kSetupAlignCentre = 0;
inline constexpr int kSetupAlignRight = 1;

struct SetupFontFace {
    const char* file;
    float size; // points at scale 1
};

// The five fonts by index: title, headline, body, button, small.
inline constexpr std::array<SetupFontFace, kSetupFontCount> kSetupFontFaces = {{
    {"SetupSans-ExtraBoldItalic.ttf", 86.0f},
    {"SetupSans-Bold.ttf", 40.0f},
    {"SetupSans-Medium.ttf", 29.0f},
    {"SetupSans-Bold.ttf", 32.0f},
    {"SetupSans-Medium.ttf", 21.0f},
}};

// A colour as SDL's colour record lays it out: red in the low byte, alpha in the high one.
constexpr std::uint32_t setup_rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a)
{
    return r | (g << 8) | (b << 16) | (a << 24);
}

inline constexpr std::uint32_t kSetupWhite = setup_rgba(255, 255, 255, 255);
inline constexpr std::uint32_t kSetupBlack = setup_rgba(0, 0, 0, 255);
inline constexpr std::uint32_t kSetupAccent = setup_rgba(252, 196, 0, 255);
inline constexpr std::uint32_t kSetupSoft = setup_rgba(176, 186, 214, 255);

// One text drawn, as a test reads it back: its cache key and its snapped position.
struct SetupTextDraw {
    std::string key;
    float x = 0.0f;
    float y = 0.0f;
};

// Fonts, scale and rendered texts of one setup window.
struct SetupCanvas {
    SDL_Renderer* renderer = nullptr;
    std::array<SetupFontHandle, kSetupFontCount> fonts;
    float scale = 1.0f;
    float offset_x = 0.0f;
    float offset_y = 0.0f;
    // A null texture is a text that failed to render: it is not tried again.
    std::map<std::string, SetupTextureHandle> text_cache;
    // When set, every drawn text is appended to drawn_texts (tests read them back).
    bool record_texts = false;
    std::vector<SetupTextDraw> drawn_texts;
};

// Opens the five fonts from folder; on failure error says which and why.
bool open_setup_font(SetupCanvas& canvas, SDL_Renderer* renderer, const std::string& folder,
                     std::string& error);
// Follows the window's letterbox: offset, scale and, when the scale changed, the font sizes.
void begin_setup_frame(SetupCanvas& canvas);
// Drops the texts and fonts and ends the font library.
void close_setup_canvas(SetupCanvas& canvas);
// Draws text with its top edge at y; returns the drawn height in logical units (0: nothing).
float draw_setup_text(SetupCanvas& canvas, int font, const std::string& text, std::uint32_t colour, int align,
                      float x, float y, float wrap_width);

// The cache key of a text: font, colour bytes, alignment, whole wrap width, then the text.
std::string setup_text_key(int font, std::uint32_t colour, int align, float wrap_width,
                           const std::string& text);
// The scale a letterbox of the given width in pixels gives, kept within 0.25 .. 8.
float setup_scale_for_width(float width);
// Rounds to the nearest whole number, halves away from zero.
float setup_round(float value);
