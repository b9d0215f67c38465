/*
 * Draws the editing overlay through an SDL renderer, turning layout fractions into pixels by
 * scaling with the view size and adding the view origin. draw_layout_overlay is the entry point:
 * it stores the view rectangle in the context, then draws the grid and after it the objects, so
 * that objects paint over the grid. Selection and drag state come from the layout runtime's
 * functions, and handles go on a single selected object or on the box around several. Text
 * positions take a detour through 64-bit integers so that extreme coordinates from a layout
 * saturate.
 */
#include "brindle/layouts/layout_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "brindle/core/brindle_context.h"
#include "brindle/layouts/layout_runtime.h"
#include "brindle/video/colour_word.h"
#include "brindle/video/draw_2d.h"

namespace {

// Grid steps are fractions of the view: 0.01 gives 100 intervals, 0.5 gives two. The lower bound
// also keeps 1 / step finite and the line count small.
constexpr float kOverlayStepMin = 0.01f;
constexpr float kOverlayStepMax = 0.5f;
// Lines strictly between these two count as inner. The small margins absorb float rounding in
// index times step, so a line that lands just short of 1 is still treated as the edge.
constexpr float kOverlayInnerLow = 0.0001f;
constexpr float kOverlayInnerHigh = 0.9999f;
// Ample for ordinary values; snprintf cuts longer text, such as four coordinates near 1e20, and
// still terminates it.
constexpr std::size_t kOverlayTextBytes = 64;
constexpr float kOverlayCorner = 12.0f;
constexpr float kOverlayEdgeThin = 6.0f;
constexpr float kOverlayEdgeLong = 18.0f;

constexpr std::uint32_t kOverlayGridLine = rgba_word(40, 40, 50, 120);
constexpr std::uint32_t kOverlayGridLabel = rgba_word(150, 160, 190, 210);
constexpr std::uint32_t kOverlayDragFill = rgba_word(220, 200, 90, 70);
constexpr std::uint32_t kOverlayDragOutline = rgba_word(250, 230, 110, 230);
constexpr std::uint32_t kOverlaySelectedFill = rgba_word(120, 210, 120, 70);
constexpr std::uint32_t kOverlaySelectedOutline = rgba_word(140, 240, 140, 230);
constexpr std::uint32_t kOverlayFill = rgba_word(60, 170, 255, 40);
constexpr std::uint32_t kOverlayOutline = rgba_word(60, 170, 255, 200);
constexpr std::uint32_t kOverlayTitle = rgba_word(255, 255, 255, 200);
constexpr std::uint32_t kOverlayValues = rgba_word(210, 220, 240, 200);
constexpr std::uint32_t kOverlayGroupOutline = rgba_word(180, 210, 255, 200);
constexpr std::uint32_t kOverlayHandleHotFill = rgba_word(250, 230, 120, 170);
constexpr std::uint32_t kOverlayHandleHotOutline = rgba_word(255, 250, 140, 240);
constexpr std::uint32_t kOverlayHandleFill = rgba_word(110, 170, 255, 140);
constexpr std::uint32_t kOverlayHandleOutline = rgba_word(40, 120, 230, 220);

// Toward zero, saturated: a file's 1e20 or NaN must not be an out-of-range conversion.
std::int64_t overlay_trunc(float value)
{
    // Must come before the clamp, which would hand a NaN back unchanged to the integer conversion.
    if (std::isnan(value))
        return 0;
    constexpr float kLow = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    constexpr float kHigh = 2147483520.0f; // the largest float below 2^31
    // For example -3.7 gives -3 and 1e20 gives 2147483520. The 64-bit result leaves callers room
    // to add offsets without overflow.
    return static_cast<std::int64_t>(std::clamp(value, kLow, kHigh));
}

// Narrows a finished sum for draw_text: 2147483520 + 200 exceeds an int and becomes 2147483647.
int overlay_pixel(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string overlay_label(float t)
{
    char text[kOverlayTextBytes];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(t));
    return text;
}

// Switches the renderer to alpha blending for one scope and puts the earlier mode back on every
// way out. Copying is deleted because a second destructor would restore the mode again, possibly
// too early.
class OverlayBlend {
public:
    explicit OverlayBlend(SDL_Renderer* renderer) : renderer_(renderer)
    {
        // The old mode has to be read before it is replaced.
        SDL_GetRenderDrawBlendMode(renderer_, &saved_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ~OverlayBlend() { SDL_SetRenderDrawBlendMode(renderer_, saved_); }
    OverlayBlend(const OverlayBlend&) = delete;
    OverlayBlend& operator=(const OverlayBlend&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_BlendMode saved_ = SDL_BLENDMODE_NONE;
};

void overlay_handle(SDL_Renderer* renderer, float x, float y, float w, float h, bool hot)
{
    fill_rect_outlined(renderer, SDL_FRect{x, y, w, h}, hot ? kOverlayHandleHotFill : kOverlayHandleFill,
                       hot ? kOverlayHandleHotOutline : kOverlayHandleOutline);
}

} // namespace

void draw_layout_overlay(BrindleContext& context, SDL_Renderer* renderer, std::int32_t w, std::int32_t h,
                         float x, float y)
{
    LayoutRuntimeState& runtime = context.layout_editor;
    // Returning here leaves the previously stored view rectangle as it was.
    if (!runtime.editor_enabled || renderer == nullptr || context.ui_layouts.empty())
        return;
    set_layout_view_rect(context, x, y, static_cast<float>(w), static_cast<float>(h));
    draw_layout_grid(renderer, w, h, x, y, runtime.editor.grid_step);
    // Without a current layout the grid is still drawn, alone.
    if (const UiLayout* layout = current_ui_layout(context))
        draw_layout_objects(context, renderer, *layout, w, h, layout_drag_object(context), x, y);
}

void draw_layout_grid(SDL_Renderer* renderer, std::int32_t w, std::int32_t h, float x, float y, float step)
{
    if (w <= 0 || h <= 0)
        return;
    // A NaN step passes a clamp untouched; it draws the finest grid.
    step = std::isnan(step) ? kOverlayStepMin : std::clamp(step, kOverlayStepMin, kOverlayStepMax);
    const OverlayBlend blend(renderer);
    set_draw_colour(renderer, kOverlayGridLine);
    // Rounding up makes the last line reach the far edge: step 0.3 gives n = 4 and lines at 0,
    // 0.3, 0.6, 0.9 and, after the cap below, 1.
    const int n = std::max(static_cast<int>(std::ceil(1.0f / step)), 1);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const std::int64_t left = overlay_trunc(x);
    const std::int64_t top = overlay_trunc(y);
    for (int i = 0; i <= n; ++i) {
        const float t = std::min(static_cast<float>(i) * step, 1.0f);
        const float px = fw * t;
        SDL_RenderLine(renderer, x + px, y, x + px, y + fh);
        const std::string label = overlay_label(t);
        // Starts the label 14 pixels left of its line but keeps 28 pixels free at the right. With
        // w = 800 the middle line's label starts at 386, and the last one at 772 instead of 786.
        const std::int64_t lx =
            left +
            std::min<std::int64_t>(std::max<std::int64_t>(overlay_trunc(px) - 14, 0), std::max(w - 28, 0));
        draw_text(renderer, label, overlay_pixel(lx), overlay_pixel(top + 2), kOverlayGridLabel);
        // Inner columns are labelled at the bottom as well; the two edge columns only at the top.
        if (t > kOverlayInnerLow && t < kOverlayInnerHigh)
            draw_text(renderer, label, overlay_pixel(lx), overlay_pixel(top + std::max(h - 18, 0)),
                      kOverlayGridLabel);
        // Set again after the text, so the next line does not depend on the draw colour draw_text
        // leaves behind.
        set_draw_colour(renderer, kOverlayGridLine);
    }
    for (int j = 0; j <= n; ++j) {
        float t = static_cast<float>(j) * step;
        if (t > 1.0f)
            t = 1.0f;
        const float py = fh * t;
        SDL_RenderLine(renderer, x, y + py, x + fw, y + py);
        if (t > kOverlayInnerLow && t < kOverlayInnerHigh) {
            const std::string label = overlay_label(t);
            // Same idea vertically: with h = 600 the row at 300 gets its label at 292, and no
            // label starts below 584.
            const std::int64_t ly =
                top +
                std::min<std::int64_t>(std::max<std::int64_t>(overlay_trunc(py) - 8, 0), std::max(h - 16, 0));
            draw_text(renderer, label, overlay_pixel(left + 2), overlay_pixel(ly), kOverlayGridLabel);
            // In a view narrower than 62 pixels this falls on the left label's position.
            draw_text(renderer, label, overlay_pixel(left + std::max(w - 60, 2)), overlay_pixel(ly),
                      kOverlayGridLabel);
            set_draw_colour(renderer, kOverlayGridLine);
        }
    }
}

// Paints objects in vector order, so later ones cover earlier ones. The dragged argument is an
// index into that vector; a negative one matches nothing.
void draw_layout_objects(const BrindleContext& context, SDL_Renderer* renderer, const UiLayout& layout,
                         std::int32_t w, std::int32_t h, std::int32_t dragged, float x, float y)
{
    const OverlayBlend blend(renderer);
    const std::int32_t selected_count = layout_selection_count(context);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    for (std::size_t i = 0; i < layout.objects.size(); ++i) {
        const UiLayoutObject& object = layout.objects[i];
        const auto index = static_cast<std::int32_t>(i);
        // An x of 0.25 in a view 800 wide starting at 10 lands at pixel 210.
        const UiLayoutRect r{x + object.x * fw, y + object.y * fh, object.w * fw, object.h * fh};
        const bool selected = layout_is_selected(context, index);
        std::uint32_t fill = kOverlayFill;
        std::uint32_t outline = kOverlayOutline;
        // Dragging wins over selection, since a dragged object may also be selected.
        if (index == dragged) {
            fill = kOverlayDragFill;
            outline = kOverlayDragOutline;
        } else if (selected) {
            fill = kOverlaySelectedFill;
            outline = kOverlaySelectedOutline;
        }
        fill_rect_outlined(renderer, SDL_FRect{r.x, r.y, r.w, r.h}, fill, outline);
        const std::string id = std::to_string(object.id);
        // Label "Ok" with id 7 shows as "Ok (7)"; without a label the id stands alone.
        const std::string title = object.label.empty() ? id : object.label + " (" + id + ")";
        const std::int64_t left = overlay_trunc(r.x);
        const std::int64_t top = overlay_trunc(r.y);
        draw_text(renderer, title, overlay_pixel(left + 6), overlay_pixel(top + 6), kOverlayTitle);
        char values[kOverlayTextBytes];
        // These are the stored fractions, not pixels.
        std::snprintf(values, sizeof values, "x%.3f y%.3f w%.3f h%.3f", static_cast<double>(object.x),
                      static_cast<double>(object.y), static_cast<double>(object.w),
                      static_cast<double>(object.h));
        draw_text(renderer, values, overlay_pixel(left + 6), overlay_pixel(top + 24), kOverlayValues);
        // Only a lone selection gets its own handles here. Passing 0 highlights none, because
        // handle codes start at 1.
        if (selected_count <= 1 && selected)
            draw_layout_handles(renderer, r, index == dragged ? layout_drag_handle(context) : 0);
    }
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    // The bounds arrive as corner fractions, so sizes are differences, held at zero or more.
    // Drawing after the loop keeps the group box and its handles above every object.
    if (selected_count > 1 && layout_selection_bounds(context, layout, x0, y0, x1, y1)) {
        const UiLayoutRect box{x + x0 * fw, y + y0 * fh, std::max((x1 - x0) * fw, 0.0f),
                               std::max((y1 - y0) * fh, 0.0f)};
        set_draw_colour(renderer, kOverlayGroupOutline);
        const SDL_FRect outline{box.x, box.y, box.w, box.h};
        SDL_RenderRect(renderer, &outline);
        draw_layout_handles(renderer, box, layout_drag_handle(context));
    }
}

void draw_layout_handles(SDL_Renderer* renderer, const UiLayoutRect& rect, std::int32_t highlighted)
{
    const float half = kOverlayCorner / 2.0f;
    const float thin = kOverlayEdgeThin / 2.0f;
    // An edge bar is at most 18 long and shrinks with the rectangle: width 100 puts it from 41 to
    // 59, width 10 makes it span the whole side.
    const float sw = rect.w > kOverlayEdgeLong ? kOverlayEdgeLong : rect.w;
    const float sh = rect.h > kOverlayEdgeLong ? kOverlayEdgeLong : rect.h;
    // Codes do not follow drawing order: 1 left, 2 right, 3 top, 4 bottom, 5 top left, 6 top
    // right, 7 bottom left, 8 bottom right. They must agree with what layout_drag_handle returns.
    // Each handle is centred on its corner or edge, so half of its thickness lies outside the
    // rectangle.
    overlay_handle(renderer, rect.x - half, rect.y - half, kOverlayCorner, kOverlayCorner, highlighted == 5);
    overlay_handle(renderer, rect.x + rect.w - half, rect.y - half, kOverlayCorner, kOverlayCorner,
                   highlighted == 6);
    overlay_handle(renderer, rect.x - half, rect.y + rect.h - half, kOverlayCorner, kOverlayCorner,
                   highlighted == 7);
    overlay_handle(renderer, rect.x + rect.w - half, rect.y + rect.h - half, kOverlayCorner, kOverlayCorner,
                   highlighted == 8);
    overlay_handle(renderer, rect.x + rect.w / 2.0f - sw / 2.0f, rect.y - thin, sw, kOverlayEdgeThin,
                   highlighted == 3);
    overlay_handle(renderer, rect.x + rect.w / 2.0f - sw / 2.0f, rect.y + rect.h - thin, sw, kOverlayEdgeThin,
                   highlighted == 4);
    overlay_handle(renderer, rect.x - thin, rect.y + rect.h / 2.0f - sh / 2.0f, kOverlayEdgeThin, sh,
                   highlighted == 1);
    overlay_handle(renderer, rect.x + rect.w - thin, rect.y + rect.h / 2.0f - sh / 2.0f, kOverlayEdgeThin, sh,
                   highlighted == 2);
}
