/*
 * Paints the top page from the widget list and rectangles held in the page UI state. draw_pages
 * first has the page placed again if the size changed, then sends each widget through
 * draw_page_widget, which paints box, texts, caret, slider or choice parts and value text in that
 * order, later parts covering earlier ones. Nearly all fills and frames set their own colour and
 * blend mode through page_draw_colour, so no helper relies on what the previous one left behind.
 * The caret blinks from the UI state's caret time and shows only in the string being edited.
 */
#include "brindle/pages/page_draw.h"

#include <algorithm>
#include <cmath>

#include "brindle/core/brindle_context.h"
#include "brindle/layouts/framework_layouts.h"
#include "brindle/layouts/ui_layout_edits.h"
#include "brindle/pages/focus_marker.h"
#include "brindle/pages/page_text.h"
#include "brindle/pages/update_pages.h"
#include "brindle/pages/widget_placement.h"
#include "brindle/video/colour_word.h"
#include "brindle/video/draw_2d.h"

namespace {

// Fixed colours that no widget can override. All have alpha 255, so page_draw_colour draws them
// unblended.
constexpr PageColour kPagePlaceholderColour{160, 160, 180, 255};
constexpr PageColour kPageTrackColour{55, 60, 78, 255};
constexpr PageColour kPageTrackFillColour{130, 185, 255, 255};
constexpr PageColour kPageKnobColour{235, 238, 245, 255};
constexpr PageColour kPageKnobFrameColour{30, 35, 46, 255};
constexpr PageColour kPageTextBoxColour{24, 26, 36, 255};
constexpr PageColour kPageTextBoxFrameColour{80, 90, 110, 255};

// Brings a computed channel back into a byte. A plain cast would wrap: 250 + 12 = 262 would turn
// into 6, where this gives 255, and 10 - 18 = -8 gives 0.
std::uint8_t page_draw_channel(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// An opaque colour blends to itself: drawn without blending, the software renderer
// fills it several times faster.
void page_draw_colour(SDL_Renderer* renderer, PageColour c)
{
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    set_draw_colour(renderer, rgba_word(c.r, c.g, c.b, c.a));
}

void page_fill(SDL_Renderer* renderer, float x, float y, float w, float h, PageColour c)
{
    page_draw_colour(renderer, c);
    const SDL_FRect rect{x, y, w, h};
    SDL_RenderFillRect(renderer, &rect);
}

void page_frame(SDL_Renderer* renderer, float x, float y, float w, float h, PageColour c)
{
    page_draw_colour(renderer, c);
    const SDL_FRect rect{x, y, w, h};
    SDL_RenderRect(renderer, &rect);
}

// Text and carets ignore the alpha of the widget's colour, while the frame drawn from that same
// colour keeps it.
PageColour page_opaque(PageColour c)
{
    return {c.r, c.g, c.b, 255};
}

// On for the first half of each unit of caret time: 3.25 has the fraction 0.25 and shows the
// caret, 3.75 hides it.
bool page_caret_on(const PageUiState& ui)
{
    return ui.caret_time - std::floor(ui.caret_time) < 0.5f;
}

// Both tests are needed: the flag says that an edit is running, the id that it belongs to this
// widget.
bool page_editing(const PageUiState& ui, const Widget& widget)
{
    return ui.editing != 0 && ui.edit_widget == widget.id;
}

// In these layout slots text is right-aligned and wrapped even when the widget sets neither flag;
// draw_page_widget combines the result with both.
bool page_slot_aligns_right(std::uint32_t slot)
{
    return slot == 402 || slot == 432 || slot == 302;
}

// The rectangles run parallel to the widget list. A widget beyond their end is placed from the
// layout object of its slot, and one whose layout or object is not found gets the default
// rectangle, so there is always something to draw into.
UiLayoutRect page_widget_rect(BrindleContext& ctx, const PageUiState& ui, std::size_t index)
{
    if (index < ui.rects.size())
        return ui.rects[index];
    const UiLayout* layout =
        resolve_ui_layout(ctx, static_cast<std::int32_t>(ui.layout_id), ui.width, ui.height);
    const UiLayoutObject* object =
        layout == nullptr
            ? nullptr
            : layout_find_object(*layout, static_cast<std::int32_t>(ui.widgets[index].layout_slot));
    return object != nullptr ? layout_object_rect(*object, ui.width, ui.height)
                             : default_widget_rect(ui.width, ui.height);
}

void draw_widget_box(const PageUiState& ui, SDL_Renderer* renderer, const Widget& widget,
                     const UiLayoutRect& r)
{
    if (widget.kind == kWidgetLabel)
        return;
    page_fill(renderer, r.x, r.y, r.w, r.h, widget.bg_color);
    page_frame(renderer, r.x, r.y, r.w, r.h, widget.text_color);
    // Focus 0 means no widget, so a widget whose own id is 0 must not light up when nothing is
    // focused.
    if (ui.focus == 0 || ui.focus != widget.id)
        return;
    // The highlight has alpha 70 and blends over the box and the frame already painted; it has to
    // come before the two focus frames, which would otherwise be tinted by it.
    page_fill(renderer, r.x, r.y, r.w, r.h, focus_highlight_colour(widget.bg_color));
    const PageColour f = widget.focus_color;
    // The outer frame lies 2 pixels outside the box and the inner one 1 pixel inside, leaving the
    // box's own frame visible between them.
    page_frame(renderer, r.x - 2.0f, r.y - 2.0f, r.w + 4.0f, r.h + 4.0f, f);
    const PageColour inner{page_draw_channel(f.r + 10), page_draw_channel(f.g + 10),
                           page_draw_channel(f.b + 10), f.a};
    page_frame(renderer, r.x + 1.0f, r.y + 1.0f, r.w - 2.0f, r.h - 2.0f, inner);
}

void draw_slider_parts(const BrindleContext& ctx, const PageUiState& ui, SDL_Renderer* renderer,
                       const Widget& widget, const SliderRowLayout& sl)
{
    if (widget.value_ptr == nullptr || !widget.show_track)
        return;
    // A range of 0 or less would divide by zero or flip the direction, so the knob then rests at
    // the start. Values outside the limits stop at the ends of the track.
    const float range = widget.max_value - widget.min_value;
    const float t =
        range > 0.0f ? std::clamp((*widget.value_ptr - widget.min_value) / range, 0.0f, 1.0f) : 0.0f;
    const float ts = sl.track_x0;
    const float te = sl.track_x1;
    const float yt = sl.track_y;
    page_fill(renderer, ts, yt - 2.0f, te - ts, 4.0f, kPageTrackColour);
    page_fill(renderer, ts, yt - 2.0f, (te - ts) * t, 4.0f, kPageTrackFillColour);
    // Half the knob's 12 pixels are taken off to centre it on the value. With a track from 100 to
    // 300 and limits 0 to 10, the value 2.5 gives t = 0.25, a fill 50 wide and a knob starting at
    // 144, centred on 150.
    const float knob_x = ts + (te - ts) * t - 6.0f;
    page_fill(renderer, knob_x, yt - 9.0f, 12.0f, 18.0f, kPageKnobColour);
    page_frame(renderer, knob_x, yt - 9.0f, 12.0f, 18.0f, kPageKnobFrameColour);
    // The slider's box edits the main string, so it is highlighted only while the edit is not on
    // the alternative one.
    if (sl.has_text_box)
        draw_text_box(ctx, ui, renderer, sl.text_box, widget, widget.edit_text, widget.placeholder,
                      page_editing(ui, widget) && !ui.edit_alt);
    if (sl.has_step_buttons) {
        const PageColour bg = widget.bg_color;
        const PageColour fg = widget.text_color;
        draw_arrow_button(renderer, sl.left_button, true, bg.r, bg.g, bg.b, fg.r, fg.g, fg.b);
        draw_arrow_button(renderer, sl.right_button, false, bg.r, bg.g, bg.b, fg.r, fg.g, fg.b);
    }
}

void draw_choice_parts(const BrindleContext& ctx, const PageUiState& ui, SDL_Renderer* renderer,
                       const Widget& widget, const UiLayoutRect& r)
{
    const ChoiceRowLayout cl = layout_choice_row(widget, r);
    const PageColour bg = widget.bg_color;
    const PageColour fg = widget.text_color;
    draw_arrow_button(renderer, cl.left_arrow, true, bg.r, bg.g, bg.b, fg.r, fg.g, fg.b);
    draw_arrow_button(renderer, cl.right_arrow, false, bg.r, bg.g, bg.b, fg.r, fg.g, fg.b);
    if (widget.value_text != nullptr) {
        const UiLayoutRect& v = cl.value_area;
        // Insets the value from the arrows. The sizes stop at 0 because a narrow row would
        // otherwise give a negative clip.
        const SDL_Rect clip{static_cast<int>(v.x) + 6, static_cast<int>(v.y) + 1,
                            std::max(static_cast<int>(v.w) - 12, 0), std::max(static_cast<int>(v.h) - 2, 0)};
        draw_text_clipped(ctx, renderer, widget.value_text, static_cast<int>(v.x) + 10,
                          static_cast<int>(v.y) + 2, page_opaque(fg), &clip);
    }
    // One row can carry two boxes for one widget id; edit_alt decides which of them is lit, so
    // never both.
    const bool editing = page_editing(ui, widget);
    if (cl.has_text_box)
        draw_text_box(ctx, ui, renderer, cl.text_box, widget, widget.edit_text, widget.placeholder,
                      editing && !ui.edit_alt);
    if (cl.has_alt_text_box)
        draw_text_box(ctx, ui, renderer, cl.alt_text_box, widget, widget.alt_edit_text,
                      widget.alt_placeholder, editing && ui.edit_alt);
}

void draw_value_text(const BrindleContext& ctx, SDL_Renderer* renderer, const Widget& widget,
                     const UiLayoutRect& r)
{
    // A choice row has already shown its value between the arrows in draw_choice_parts.
    if (widget.kind == kWidgetChoice || widget.value_text == nullptr)
        return;
    const SDL_Rect clip{static_cast<int>(r.x + 0.02f * r.w), static_cast<int>(r.y + 0.05f * r.h),
                        std::max(static_cast<int>(r.w - 0.04f * r.w), 0),
                        std::max(static_cast<int>(0.9f * r.h), 0)};
    const auto width = static_cast<float>(text_width(ctx, widget.value_text));
    // Right-aligned with a margin of 3 percent of the width. In a box 200 wide, a text of 50
    // starts 144 pixels from the left edge. A text too long for the box starts at the clip's left
    // edge instead, so its beginning stays readable and its end is cut.
    const int x = std::max(static_cast<int>(r.x + r.w - width - 0.03f * r.w), clip.x);
    draw_text_clipped(ctx, renderer, widget.value_text, x, static_cast<int>(r.y + 0.1f * r.h),
                      widget.value_text_color, &clip);
}

} // namespace

// The weighted sum follows the eye, which sees green as brightest. A grey of 200 exceeds 150 and
// becomes 182; a grey of 60 becomes 82.
PageColour focus_highlight_colour(PageColour bg)
{
    const int luminance = static_cast<int>(0.2126 * bg.r + 0.7152 * bg.g + 0.0722 * bg.b);
    const int delta = luminance > 150 ? -18 : 22;
    return {page_draw_channel(bg.r + delta), page_draw_channel(bg.g + delta), page_draw_channel(bg.b + delta),
            70};
}

void draw_arrow_button(SDL_Renderer* renderer, const UiLayoutRect& rect, bool points_left, std::uint8_t bg_r,
                       std::uint8_t bg_g, std::uint8_t bg_b, std::uint8_t fg_r, std::uint8_t fg_g,
                       std::uint8_t fg_b)
{
    // The blue channel is raised a little more than red and green. The fill is opaque, so it also
    // hides whatever the row painted beneath the button.
    page_fill(
        renderer, rect.x, rect.y, rect.w, rect.h,
        {page_draw_channel(bg_r + 12), page_draw_channel(bg_g + 14), page_draw_channel(bg_b + 18), 255});
    const PageColour fg{fg_r, fg_g, fg_b, 255};
    page_frame(renderer, rect.x, rect.y, rect.w, rect.h, fg);
    const float cx = rect.x + rect.w / 2.0f;
    const float cy = rect.y + rect.h / 2.0f;
    // The sign of r carries the direction, so one set of formulas serves both arrows. In a button
    // 20 wide pointing left, r is -4.4: the tip lies 4.4 left of the centre and the back edge 1.76
    // right of it.
    const float r = points_left ? -0.22f * rect.w : 0.22f * rect.w;
    const float tip_x = cx + r;
    const float back_x = cx - 0.4f * r;
    const float top = cy - 0.32f * rect.h;
    const float bottom = cy + 0.32f * rect.h;
    SDL_RenderLine(renderer, tip_x, cy, back_x, top);
    SDL_RenderLine(renderer, tip_x, cy, back_x, bottom);
    SDL_RenderLine(renderer, back_x, top, back_x, bottom);
}

void draw_text_box(const BrindleContext& ctx, const PageUiState& ui, SDL_Renderer* renderer,
                   const UiLayoutRect& rect, const Widget& widget, const std::string* text,
                   const char* placeholder, bool highlighted)
{
    page_fill(renderer, rect.x, rect.y, rect.w, rect.h, kPageTextBoxColour);
    page_frame(renderer, rect.x, rect.y, rect.w, rect.h,
               highlighted ? page_opaque(widget.focus_color) : kPageTextBoxFrameColour);
    // A missing and an empty string both fall back to the placeholder. That may be null as well,
    // and draw_text_clipped then draws nothing.
    const char* shown = text != nullptr && !text->empty() ? text->c_str() : placeholder;
    const PageColour colour = page_opaque(widget.text_color);
    const int x = static_cast<int>(rect.x);
    const int y = static_cast<int>(rect.y);
    const SDL_Rect clip{x + 4, y + 1, std::max(static_cast<int>(rect.w) - 8, 0),
                        std::max(static_cast<int>(rect.h) - 2, 0)};
    draw_text_clipped(ctx, renderer, shown, x + 6, y + 2, colour, &clip);
    // Comparing addresses, not contents, keeps the caret out of the row's other box even when both
    // strings hold the same text. The null test also guards the dereference when the caret is
    // measured.
    const std::string* target = ui.edit_alt ? widget.alt_edit_text : widget.edit_text;
    if (!highlighted || !page_editing(ui, widget) || text == nullptr || target != text || !page_caret_on(ui))
        return;
    const int right = static_cast<int>(rect.x + rect.w);
    int caret_x = x + 6 + text_width(ctx, *text);
    // Text wider than the box would push the caret out of it. For a box from 100 to 180, a caret
    // at 175 or further is held at 174, still inside the frame.
    if (caret_x >= right - 5)
        caret_x = right - 6;
    page_draw_colour(renderer, colour);
    SDL_RenderLine(renderer, static_cast<float>(caret_x), static_cast<float>(y + 2),
                   static_cast<float>(caret_x), static_cast<float>(static_cast<int>(rect.y + rect.h) - 2));
}

void draw_page_widget(const BrindleContext& ctx, const PageUiState& ui, SDL_Renderer* renderer,
                      const Widget& widget, const UiLayoutRect& r)
{
    draw_widget_box(ui, renderer, widget, r);

    const bool is_label = widget.kind == kWidgetLabel;
    const bool is_slider = widget.kind == kWidgetSlider;
    // Laid out once, here, because the label needs the text box's width before draw_slider_parts
    // paints the box.
    SliderRowLayout slider;
    if (is_slider)
        slider = layout_slider_row(widget, r);
    int x0 = static_cast<int>(r.x);
    int y0 = static_cast<int>(r.y);
    int tw = std::max(static_cast<int>(r.w), 0);
    SDL_Rect clip_rect{};
    const SDL_Rect* clip = nullptr;
    // Labels have no box and so no padding or clip: their text starts at the rectangle's corner
    // and may run past it.
    if (!is_label) {
        x0 += 16;
        y0 += 6;
        // Keeps label text out of the slider's text box. With a row 400 wide and a box of 60, the
        // text width is 400 - 16 - 72 = 312.
        const int box = is_slider && slider.has_text_box ? static_cast<int>(slider.text_box.w) + 12 : 0;
        tw = std::max(static_cast<int>(r.w) - 16 - box, 0);
        clip_rect = {static_cast<int>(r.x) + 8, static_cast<int>(r.y) + 4, tw,
                     std::max(static_cast<int>(r.h) - 8, 0)};
        clip = &clip_rect;
    }
    const bool slot_rule = page_slot_aligns_right(widget.layout_slot);
    const bool right = widget.text_right_aligned != 0 || slot_rule;
    const bool wrapped = widget.text_wrapped != 0 || slot_rule;

    const PageColour text = page_opaque(widget.text_color);
    const PageColour tc = widget.text_color;
    // Halving before adding keeps the sum in a byte without a clamp: 255 gives 177, and 0 gives
    // 50. The hint colour below works alike, from 60 to 145.
    const PageColour secondary{static_cast<std::uint8_t>(tc.r / 2 + 50),
                               static_cast<std::uint8_t>(tc.g / 2 + 50),
                               static_cast<std::uint8_t>(tc.b / 2 + 50), 255};
    const PageColour hint{static_cast<std::uint8_t>(tc.r / 3 + 60), static_cast<std::uint8_t>(tc.g / 3 + 60),
                          static_cast<std::uint8_t>(tc.b / 3 + 60), 255};

    // A text field's content, or its placeholder in the dim colour.
    const bool is_field = widget.kind == kWidgetTextField && widget.edit_text != nullptr;
    // Stays null for an empty field without a placeholder; draw_text_block then draws nothing and
    // leaves y where it was.
    const char* field = nullptr;
    PageColour field_colour = text;
    if (is_field) {
        if (!widget.edit_text->empty()) {
            field = widget.edit_text->c_str();
        } else if (widget.placeholder != nullptr) {
            field = widget.placeholder;
            field_colour = kPagePlaceholderColour;
        }
    }
    // Without a label the field's content takes the first line, where the label would be.
    const bool field_stands_for_label = is_field && widget.label == nullptr;

    // y runs down through label, secondary text and field, so a wrapped label moves everything
    // below it. caret_y remembers the line on which the field itself starts.
    int y = y0;
    int caret_y = y0;
    if (field_stands_for_label)
        draw_text_block(ctx, renderer, field, x0, y, tw, field_colour, clip, right, wrapped);
    else
        draw_text_block(ctx, renderer, widget.label, x0, y, tw, text, clip, right, wrapped);
    draw_text_block(ctx, renderer, widget.secondary_text, x0, y, tw, secondary, clip, right, wrapped);
    if (is_field && !field_stands_for_label) {
        caret_y = y;
        // Under a label the field stays on one line, whatever the wrap flag says, to match the
        // single-line caret.
        draw_text_block(ctx, renderer, field, x0, y, tw, field_colour, clip, right, false);
    }
    if (widget.hint_text != nullptr) {
        if (widget.hint_right_aligned) {
            // Sits 12 pixels in from the right edge on the first line, without a clip. In a row
            // from 0 to 300, a hint 80 wide starts at 208; a very long one starts no further left
            // than 16.
            const int hx = std::max(static_cast<int>(r.x + r.w) - text_width(ctx, widget.hint_text) - 12,
                                    static_cast<int>(r.x) + 16);
            draw_text_clipped(ctx, renderer, widget.hint_text, hx, static_cast<int>(r.y) + 6, hint, nullptr);
        } else {
            draw_text_clipped(ctx, renderer, widget.hint_text, x0, y, hint, clip);
        }
    }

    // Sliders and choice rows show the caret in their own text box only.
    if (is_field && page_editing(ui, widget) && page_caret_on(ui)) {
        // Measures the real content, not the placeholder, so in an empty field the caret stands at
        // the start of the text. is_field guarantees the string is there.
        const auto cx = static_cast<float>(x0 + text_width(ctx, *widget.edit_text));
        page_draw_colour(renderer, text);
        SDL_RenderLine(renderer, cx, static_cast<float>(caret_y + 1), cx, static_cast<float>(caret_y + 20));
    }

    // The parts come after the texts so that an opaque track, box or button covers any text
    // reaching under it.
    if (is_slider)
        draw_slider_parts(ctx, ui, renderer, widget, slider);
    if (widget.kind == kWidgetChoice)
        draw_choice_parts(ctx, ui, renderer, widget, r);
    draw_value_text(ctx, renderer, widget, r);
}

void draw_pages(BrindleContext& ctx, SDL_Renderer* renderer, std::int32_t width, std::int32_t height)
{
    PageUiState& ui = ctx.page_ui;
    // Runs even with a null renderer, so the page is placed for the new size before the early
    // return below. A size of 0 or less is ignored and the old placement kept.
    if (width > 0 && height > 0 && (width != ui.width || height != ui.height)) {
        // Re-placed for the new size without acting; the host's inputs go back into both
        // slots, so a press still held shows no fresh edge on the next frame.
        const PageInputs host = ui.input;
        ui.prev_input = host;
        ui.input = PageInputs{};
        update_pages(ctx, width, height, 0.0f);
        ui.input = host;
        ui.prev_input = host;
    }
    if (renderer == nullptr || ui.widgets.empty())
        return;
    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &previous);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Later widgets paint over earlier ones where they overlap.
    for (std::size_t i = 0; i < ui.widgets.size(); ++i)
        draw_page_widget(ctx, ui, renderer, ui.widgets[i], page_widget_rect(ctx, ui, i));
    draw_focus_marker(ui, renderer);
    SDL_SetRenderDrawBlendMode(renderer, previous);
}
