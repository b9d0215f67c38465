/*
 * Measures, wraps and draws page text, with one font choice behind all three. draw_text_block
 * splits a text into lines, aligns each by its measured width and hands it to draw_text_clipped,
 * which sets the clip around the actual drawing. Null texts are accepted throughout and draw
 * nothing.
 */
#include "brindle/pages/page_text.h"

#include <SDL3_ttf/SDL_ttf.h>

#include "brindle/core/brindle_context.h"
#include "brindle/video/colour_word.h"
#include "brindle/video/draw_2d.h"
#include "brindle/video/ui_font.h"
#include "brindle/video/video_state.h"

namespace {

// Measuring with one font and drawing with another would misplace every right-aligned
// text and every wrap, so both go through page_font.
void page_text_draw(const BrindleContext& ctx, SDL_Renderer* renderer, const char* text, int x, int y,
                    PageColour colour)
{
    // Blank lines from the wrapping end here: they take up height but need no texture.
    if (text == nullptr || *text == '\0')
        return;
    draw_text_texture(page_font(ctx), renderer, text, x, y,
                      rgba_word(colour.r, colour.g, colour.b, colour.a));
}

// Newline is left out because wrap_text_lines has already split the text there.
bool page_text_is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Fills lines greedily, and runs of spaces shrink to one. With width 100, a space of 5 and words
// of 60, 30 and 50, the first two join at 95 and the third starts a new line.
void wrap_paragraph(const BrindleContext& ctx, const std::string& paragraph, int width,
                    std::vector<std::string>& lines)
{
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        while (at < paragraph.size() && page_text_is_space(paragraph[at]))
            ++at;
        std::size_t end = at;
        while (end < paragraph.size() && !page_text_is_space(paragraph[end]))
            ++end;
        if (end == at)
            break;
        const std::string word = paragraph.substr(at, end - at);
        at = end;
        // The first word of a line is taken unmeasured; otherwise a word wider than the width
        // could never be placed.
        if (line.empty()) {
            line = word;
            continue;
        }
        std::string joined = line + ' ' + word;
        if (text_width(ctx, joined) <= width) {
            line = std::move(joined);
        } else {
            lines.push_back(std::move(line));
            line = word;
        }
    }
    // The last line is still pending when the words run out. A paragraph of spaces alone adds no
    // line.
    if (!line.empty())
        lines.push_back(std::move(line));
}

} // namespace

TTF_Font* page_font(const BrindleContext& ctx)
{
    const VideoState* video = ctx.video();
    if (video != nullptr && video->ui_font != nullptr)
        return video->ui_font;
    return load_ui_font();
}

int text_width(const BrindleContext& ctx, const char* text)
{
    if (text == nullptr)
        return 0;
    TTF_Font* font = page_font(ctx);
    if (font == nullptr || *text == '\0')
        return 0;
    int w = 0;
    int h = 0;
    if (!TTF_GetStringSize(font, text, 0, &w, &h))
        return 0;
    return w;
}

int text_width(const BrindleContext& ctx, const std::string& text)
{
    return text_width(ctx, text.c_str());
}

void draw_text_clipped(const BrindleContext& ctx, SDL_Renderer* renderer, const char* text, int x, int y,
                       PageColour colour, const SDL_Rect* clip)
{
    if (text == nullptr || renderer == nullptr)
        return;
    if (clip == nullptr) {
        page_text_draw(ctx, renderer, text, x, y, colour);
        return;
    }
    // The given clip replaces the caller's instead of being intersected with it. Whether one was
    // on must be remembered too, since a null rectangle is what turns clipping off again.
    const bool had_clip = SDL_RenderClipEnabled(renderer);
    SDL_Rect saved{};
    if (had_clip)
        SDL_GetRenderClipRect(renderer, &saved);
    SDL_SetRenderClipRect(renderer, clip);
    page_text_draw(ctx, renderer, text, x, y, colour);
    SDL_SetRenderClipRect(renderer, had_clip ? &saved : nullptr);
}

std::vector<std::string> wrap_text_lines(const BrindleContext& ctx, const char* text, int width)
{
    std::vector<std::string> lines;
    if (text == nullptr || *text == '\0')
        return lines;
    const std::string all(text);
    if (width <= 0) {
        lines.push_back(all);
        return lines;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = all.find('\n', start);
        const std::string paragraph =
            all.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        // An empty paragraph keeps its height as a blank line: a text with two newlines between
        // words gives three lines, and a trailing newline adds one at the end.
        if (paragraph.empty())
            lines.emplace_back();
        else
            wrap_paragraph(ctx, paragraph, width, lines);
        if (newline == std::string::npos)
            break;
        start = newline + 1;
    }
    return lines;
}

void draw_text_block(const BrindleContext& ctx, SDL_Renderer* renderer, const char* text, int x, int& y,
                     int width, PageColour colour, const SDL_Rect* clip, bool right_aligned, bool wrapped)
{
    if (text == nullptr)
        return;
    const auto draw_line = [&](const char* line) {
        int line_x = x;
        // A line wider than the width starts left of x: width 100 and a line of 130 give x - 30.
        if (right_aligned && width > 0)
            line_x += width - text_width(ctx, line);
        draw_text_clipped(ctx, renderer, line, line_x, y, colour, clip);
        y += kPageLineHeight;
    };
    if (!wrapped) {
        // Without wrapping even an empty text moves y down one line, while wrapped it yields no
        // lines and y stays.
        draw_line(text);
        return;
    }
    for (const std::string& line : wrap_text_lines(ctx, text, width))
        draw_line(line.c_str());
}
