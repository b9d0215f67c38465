#pragma once

// The layout editor's overlay over the composited frame: a labelled grid, the current
// layout's objects as coloured rectangles, resize handles on the selection.

#include <SDL3/SDL_render.h>

#include <cstdint>

#include "brindle/core/ui_layout_rect.h"
#include "brindle/core/ui_layout_variant.h"

struct BrindleContext;

// Nothing unless the editor is on and there are layouts; keeps (x, y, w, h) as the view
// the editor maps the pointer through.
void draw_layout_overlay(BrindleContext& context, SDL_Renderer* renderer, std::int32_t w, std::int32_t h,
                         float x, float y);
void draw_layout_grid(SDL_Renderer* renderer, std::int32_t w, std::int32_t h, float x, float y, float step);
void draw_layout_objects(const BrindleContext& context, SDL_Renderer* renderer, const UiLayout& layout,
                         std::int32_t w, std::int32_t h, std::int32_t dragged, float x, float y);
// The eight handles in drawing order: corners, top and bottom, left and right.
void draw_layout_handles(SDL_Renderer* renderer, const UiLayoutRect& rect, std::int32_t highlighted);
