/*
 * Draws the setup screen's text in logical units while rasterising it at the window's real pixel
 * size. open_setup_font comes first, begin_setup_frame then brings scale and offset up to date for
 * the draws that follow, and close_setup_canvas ends it. Rendered texts stay in the canvas's
 * cache, which holds textures for one scale at a time.
 */
#include "setup/first_run/setup_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float kCanvasMinScale = 0.25f;
constexpr float kCanvasMaxScale = 8.0f;
// Smaller changes keep the rendered texts: a resize by a pixel or two is not worth it.
constexpr float kCanvasScaleStep = 0.001f;

SDL_Color canvas_colour(std::uint32_t colour)
{
    return SDL_Color{Uint8(colour & 0xFFu), Uint8((colour >> 8) & 0xFFu), Uint8((colour >> 16) & 0xFFu),
                     Uint8((colour >> 24) & 0xFFu)};
}

TTF_HorizontalAlignment canvas_wrap_alignment(int align)
{
    if (align < 0)
        return TTF_HORIZONTAL_ALIGN_LEFT;
    return align == 0 ? TTF_HORIZONTAL_ALIGN_CENTER : TTF_HORIZONTAL_ALIGN_RIGHT;
}

// Gives null when the font isn't open, there is no renderer or SDL fails. The font is already
// sized by the scale, so the wrap width must be scaled too: 600 units at scale 1.5 wrap at 900
// pixels.
SDL_Texture* canvas_render_text(SetupCanvas& canvas, int font, const std::string& text, std::uint32_t colour,
                                int align, float wrap_width)
{
    TTF_Font* face = canvas.fonts[std::size_t(font)].get();
    if (face == nullptr || canvas.renderer == nullptr)
        return nullptr;
    SDL_Surface* rendered = nullptr;
    if (wrap_width > 0.0f) {
        TTF_SetFontWrapAlignment(face, canvas_wrap_alignment(align));
        rendered = TTF_RenderText_Blended_Wrapped(face, text.c_str(), text.size(), canvas_colour(colour),
                                                  int(wrap_width * canvas.scale));
    } else {
        rendered = TTF_RenderText_Blended(face, text.c_str(), text.size(), canvas_colour(colour));
    }
    // The texture gets its own copy of the pixels, so the surface can be freed on return.
    const SetupSurfaceHandle surface(rendered);
    if (!surface)
        return nullptr;
    return SDL_CreateTextureFromSurface(canvas.renderer, surface.get());
}

} // namespace

std::string setup_text_key(int font, std::uint32_t colour, int align, float wrap_width,
                           const std::string& text)
{
    // The head needs at most 45 characters: three ints of up to 11, eight hex digits and four
    // slashes.
    char head[64];
    // Font 2 in the accent colour, left-aligned and wrapped at 600, gives "2/fcc400ff/-1/600/".
    // The text goes last, so slashes inside it can't be taken for separators.
    std::snprintf(head, sizeof head, "%d/%02x%02x%02x%02x/%d/%d/", font, unsigned(colour & 0xFFu),
                  unsigned((colour >> 8) & 0xFFu), unsigned((colour >> 16) & 0xFFu), unsigned(colour >> 24),
                  align, int(wrap_width));
    return head + text;
}

float setup_scale_for_width(float width)
{
    // A width of 1920 gives 1.5; 200 would give about 0.16 and is raised to 0.25.
    return std::clamp(width / kSetupLogicalWidth, kCanvasMinScale, kCanvasMaxScale);
}

float setup_round(float value)
{
    return std::round(value); // std::round takes halves away from zero
}

bool open_setup_font(SetupCanvas& canvas, SDL_Renderer* renderer, const std::string& folder,
                     std::string& error)
{
    canvas.renderer = renderer;
    if (!TTF_Init()) {
        error = std::string("fonts: ") + SDL_GetError();
        return false;
    }
    // Stops at the first font that fails; those opened before it stay owned by the canvas.
    for (std::size_t i = 0; i < kSetupFontFaces.size(); ++i) {
        const std::string path = folder + "/" + kSetupFontFaces[i].file;
        canvas.fonts[i].reset(TTF_OpenFont(path.c_str(), kSetupFontFaces[i].size));
        if (!canvas.fonts[i]) {
            error = "can't open the font " + path + ": " + SDL_GetError();
            return false;
        }
    }
    return true;
}

void begin_setup_frame(SetupCanvas& canvas)
{
    // Without a usable area the last offset and scale stay in force.
    SDL_FRect area{};
    if (canvas.renderer == nullptr || !SDL_GetRenderLogicalPresentationRect(canvas.renderer, &area) ||
        !(area.w > 0.0f))
        return;
    canvas.offset_x = area.x;
    canvas.offset_y = area.y;
    const float scale = setup_scale_for_width(area.w);
    // The comparison is with the scale last applied, not with the last frame's, so a slow resize
    // still adds up to a change. The offset has been updated by then in either case.
    if (std::fabs(scale - canvas.scale) < kCanvasScaleStep)
        return;
    canvas.scale = scale;
    for (std::size_t i = 0; i < canvas.fonts.size(); ++i) {
        if (canvas.fonts[i])
            TTF_SetFontSize(canvas.fonts[i].get(), kSetupFontFaces[i].size * scale);
    }
    // The cached textures have the old size. Dropping them also gives texts that failed to render
    // another try.
    canvas.text_cache.clear();
}

void close_setup_canvas(SetupCanvas& canvas)
{
    canvas.text_cache.clear();
    // Fonts must be closed before TTF_Quit ends the library they belong to.
    for (SetupFontHandle& font : canvas.fonts)
        font.reset();
    TTF_Quit();
}

float draw_setup_text(SetupCanvas& canvas, int font, const std::string& text, std::uint32_t colour, int align,
                      float x, float y, float wrap_width)
{
    if (text.empty() || font < 0 || font >= kSetupFontCount)
        return 0.0f;
    std::string key = setup_text_key(font, colour, align, wrap_width, text);
    auto found = canvas.text_cache.find(key);
    if (found == canvas.text_cache.end()) {
        SDL_Texture* texture = canvas_render_text(canvas, font, text, colour, align, wrap_width);
        // A null texture is stored as well. The key is copied here because recording may move it
        // away further down.
        found = canvas.text_cache.emplace(key, SetupTextureHandle(texture)).first;
    }
    SDL_Texture* texture = found->second.get();
    if (texture == nullptr)
        return 0.0f;
    float pixel_w = 0.0f;
    float pixel_h = 0.0f;
    SDL_GetTextureSize(texture, &pixel_w, &pixel_h);
    const float w = pixel_w / canvas.scale;
    const float h = pixel_h / canvas.scale;
    if (align > 0)
        x -= w;
    else if (align == 0)
        x -= w / 2.0f;
    // Whole output pixels keep the glyphs as sharp as they were rasterised.
    const float drawn_x = (setup_round(x * canvas.scale + canvas.offset_x) - canvas.offset_x) / canvas.scale;
    // At scale 1.5 with no offset, y 101 falls on pixel 151.5, goes to 152 and is drawn at 101.33.
    // The offset is taken off again because SDL adds the letterbox itself.
    const float drawn_y = (setup_round(y * canvas.scale + canvas.offset_y) - canvas.offset_y) / canvas.scale;
    const SDL_FRect target{drawn_x, drawn_y, w, h};
    SDL_RenderTexture(canvas.renderer, texture, nullptr, &target);
    if (canvas.record_texts)
        canvas.drawn_texts.push_back(SetupTextDraw{std::move(key), drawn_x, drawn_y});
    return h;
}
