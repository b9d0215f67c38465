#pragma once

#include <SDL3/SDL_rect.h>

#include <cstdint>
#include <vector>

struct SetupCanvas;

// Points on a rounded rectangle's outline: 7 per corner, 28 in all.
inline constexpr int kSetupOutlinePoints = 28;
inline constexpr float kSetupLineWidth = 2.5f;

// SDL_SetRenderDrawColor with the colour's bytes, then SDL_RenderFillRect.
void fill_setup_rect(SetupCanvas& canvas, std::uint32_t colour, float x, float y, float width, float height);
// A convex polygon as one triangle fan; fewer than 3 points draw nothing.
void fill_polygon(SetupCanvas& canvas, const std::vector<SDL_FPoint>& points, std::uint32_t colour);
// The outline clockwise from the top of the top-right corner; the radius is kept within
// half the width and half the height.
void round_rect_outline(std::vector<SDL_FPoint>& points, float x, float y, float width, float height,
                        float radius);
// The outline with the centre in front and its first point again at the end: 30 points.
std::vector<SDL_FPoint> round_rect_fan(float x, float y, float width, float height, float radius);
void fill_round_rect(SetupCanvas& canvas, std::uint32_t colour, float x, float y, float width, float height,
                     float radius);
void fill_accent_round_rect(SetupCanvas& canvas, float x, float y, float width, float height, float radius);
void fill_bordered_round_rect(SetupCanvas& canvas, std::uint32_t outer, std::uint32_t inner, float x, float y,
                              float width, float height, float radius, float border);
// The quad of a white line 2.5 units wide: from + n, to + n, to - n, from - n.
std::vector<SDL_FPoint> thick_line_quad(SDL_FPoint from, SDL_FPoint to);
void draw_thick_line(SetupCanvas& canvas, SDL_FPoint from, SDL_FPoint to);
