#pragma once

#include <SDL3/SDL_render.h>

#include <cstdint>
#include <string>

#include "brindle/core/page_ui_state.h"
#include "brindle/core/ui_layout_rect.h"
#include "brindle/core/widget.h"

struct BrindleContext;

// Draws the top page's widgets as the last frame update left them, then the focus
// marker. A new size first runs one update without input so the page is placed for it.
// Draws with blending on; the renderer's blend mode comes back afterwards.
void draw_pages(BrindleContext& ctx, SDL_Renderer* renderer, std::int32_t width, std::int32_t height);
// One widget into its rectangle.
void draw_page_widget(const BrindleContext& ctx, const PageUiState& ui, SDL_Renderer* renderer,
                      const Widget& widget, const UiLayoutRect& rect);
// A step button or choice arrow: a lightened box with a chevron in the foreground colour.
void draw_arrow_button(SDL_Renderer* renderer, const UiLayoutRect& rect, bool points_left, std::uint8_t bg_r,
                       std::uint8_t bg_g, std::uint8_t bg_b, std::uint8_t fg_r, std::uint8_t fg_g,
                       std::uint8_t fg_b);
// An editable box of a slider or choice row with its text (or placeholder) and, while
// that very string is being edited, the blinking caret.
void draw_text_box(const BrindleContext& ctx, const PageUiState& ui, SDL_Renderer* renderer,
                   const UiLayoutRect& rect, const Widget& widget, const std::string* text,
                   const char* placeholder, bool highlighted);
// What the focus highlight fills with over a box of this colour: lightened by 22, or
// darkened by 18 when the colour is light, at alpha 70.
PageColour focus_highlight_colour(PageColour bg);
