/*
 * Fills the setup window's rectangles, rounded boxes and lines through SDL's renderer. Plain
 * rectangles use the renderer's draw colour; everything else becomes a list of points that
 * fill_polygon turns into coloured triangles, leaving the draw colour alone. A rounded box goes
 * from outline to fan to triangles, and a line from its two ends to a quad. No state is kept here
 * between calls.
 */
#include "setup/first_run/setup_shapes.h"

#include <SDL3/SDL_render.h>

#include <algorithm>
#include <cmath>

#include "setup/first_run/setup_canvas.h"

namespace {

constexpr float kShapesPi = 3.1415927f;
constexpr int kShapesCornerSteps = 7;
constexpr float kShapesStepDegrees = 15.0f;
constexpr float kShapesMinLength = 0.001f;

// Red sits in the lowest byte and alpha in the highest, the same order as in fill_setup_rect.
// SDL's vertex colours run from 0 to 1, hence the division: 0xFF000080 gives red 0.502 and alpha
// 1.
SDL_FColor shapes_colour(std::uint32_t colour)
{
    return SDL_FColor{float(colour & 0xFFu) / 255.0f, float((colour >> 8) & 0xFFu) / 255.0f,
                      float((colour >> 16) & 0xFFu) / 255.0f, float((colour >> 24) & 0xFFu) / 255.0f};
}

} // namespace

void fill_setup_rect(SetupCanvas& canvas, std::uint32_t colour, float x, float y, float width, float height)
{
    SDL_SetRenderDrawColor(canvas.renderer, Uint8(colour & 0xFFu), Uint8((colour >> 8) & 0xFFu),
                           Uint8((colour >> 16) & 0xFFu), Uint8((colour >> 24) & 0xFFu));
    const SDL_FRect rect{x, y, width, height};
    SDL_RenderFillRect(canvas.renderer, &rect);
}

void fill_polygon(SetupCanvas& canvas, const std::vector<SDL_FPoint>& points, std::uint32_t colour)
{
    // Also keeps the unsigned points.size() - 2 below from wrapping round.
    if (points.size() < 3)
        return;
    const SDL_FColor vertex_colour = shapes_colour(colour);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size());
    for (const SDL_FPoint& point : points)
        vertices.push_back(SDL_Vertex{point, vertex_colour, SDL_FPoint{0.0f, 0.0f}});
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    // Each triangle joins the first point to two neighbours, so n points give n - 2 triangles: 4
    // points give 0 1 2 and 0 2 3.
    for (int i = 2; i < int(points.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i - 1);
        indices.push_back(i);
    }
    // With no texture the vertex colour alone fills the shape, and the zero texture coordinates
    // don't matter.
    SDL_RenderGeometry(canvas.renderer, nullptr, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
}

void round_rect_outline(std::vector<SDL_FPoint>& points, float x, float y, float width, float height,
                        float radius)
{
    points.clear();
    // Keeps opposite corners from crossing in a small box: a progress fill 3 units wide asks for
    // radius 4 and gets 1.5.
    const float r = std::min({radius, width / 2.0f, height / 2.0f});
    // Clockwise from the top right; the order must match the start angles below.
    const SDL_FPoint centres[4] = {
        {x + width - r, y + r},
        {x + width - r, y + height - r},
        {x + r, y + height - r},
        {x + r, y + r},
    };
    for (int c = 0; c < 4; ++c) {
        // With y pointing down, -90 degrees is up and growing angles turn clockwise. Corner 0 runs
        // from -90 to 0, corner 1 from 0 to 90, in 7 points 15 degrees apart with both ends
        // included. The straight sides appear between one corner's last point and the next one's
        // first.
        const float start = float(90 * c - 90);
        for (int k = 0; k < kShapesCornerSteps; ++k) {
            const float angle = (start + kShapesStepDegrees * float(k)) * kShapesPi / 180.0f;
            points.push_back(
                SDL_FPoint{centres[c].x + std::cos(angle) * r, centres[c].y + std::sin(angle) * r});
        }
    }
}

std::vector<SDL_FPoint> round_rect_fan(float x, float y, float width, float height, float radius)
{
    std::vector<SDL_FPoint> outline;
    round_rect_outline(outline, x, y, width, height, radius);
    std::vector<SDL_FPoint> fan;
    fan.reserve(outline.size() + 2);
    fan.push_back(SDL_FPoint{x + width / 2.0f, y + height / 2.0f});
    fan.insert(fan.end(), outline.begin(), outline.end());
    // Closes the fan: without it the triangle from the centre to the top edge would be missing.
    fan.push_back(outline.front());
    return fan;
}

void fill_round_rect(SetupCanvas& canvas, std::uint32_t colour, float x, float y, float width, float height,
                     float radius)
{
    fill_polygon(canvas, round_rect_fan(x, y, width, height, radius), colour);
}

void fill_accent_round_rect(SetupCanvas& canvas, float x, float y, float width, float height, float radius)
{
    fill_round_rect(canvas, kSetupAccent, x, y, width, height, radius);
}

void fill_bordered_round_rect(SetupCanvas& canvas, std::uint32_t outer, std::uint32_t inner, float x, float y,
                              float width, float height, float radius, float border)
{
    // The border is what the inner box leaves uncovered, so an inner colour with alpha lets the
    // outer one through. Taking the border off the radius keeps the rim equally wide round the
    // corners.
    fill_round_rect(canvas, outer, x, y, width, height, radius);
    fill_round_rect(canvas, inner, x + border, y + border, width - 2.0f * border, height - 2.0f * border,
                    std::max(radius - border, 0.0f));
}

// n is the line's direction turned by 90 degrees and scaled to half the width. From (64, 82) to
// (190, 82) it is (0, 1.25), so the quad covers y from 80.75 to 83.25 and ends flush with both
// points.
std::vector<SDL_FPoint> thick_line_quad(SDL_FPoint from, SDL_FPoint to)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    float length = std::sqrt(dx * dx + dy * dy);
    // A line of no length still gets a direction: nothing divides by zero.
    if (!(length > kShapesMinLength))
        length = kShapesMinLength;
    const float half = kSetupLineWidth / 2.0f;
    const SDL_FPoint n{-dy / length * half, dx / length * half};
    return {
        {from.x + n.x, from.y + n.y},
        {to.x + n.x, to.y + n.y},
        {to.x - n.x, to.y - n.y},
        {from.x - n.x, from.y - n.y},
    };
}

void draw_thick_line(SetupCanvas& canvas, SDL_FPoint from, SDL_FPoint to)
{
    fill_polygon(canvas, thick_line_quad(from, to), kSetupWhite);
}
