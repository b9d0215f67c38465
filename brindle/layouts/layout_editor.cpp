#include "brindle/layouts/layout_editor.h"

#include <algorithm>
#include <cmath>

#include "brindle/layouts/ui_layout_edits.h"

namespace {

constexpr float kEditorBandHalf = 4.0f;
constexpr float kEditorSnapReach = 0.01f;
constexpr float kEditorPasteOffset = 0.02f;
constexpr float kEditorMinSize = 0.01f;

bool editor_valid(const UiLayout& layout, std::int32_t index)
{
    return index >= 0 && static_cast<std::size_t>(index) < layout.objects.size();
}

bool editor_in_band(float edge, float p)
{
    return p >= edge - kEditorBandHalf && p <= edge - kEditorBandHalf + 2.0f * kEditorBandHalf;
}

// Below 0 gives 0, else at most max(1 - size, 0).
float editor_clamp_position(float value, float size)
{
    if (value < 0.0f)
        return 0.0f;
    return std::min(value, std::max(1.0f - size, 0.0f));
}

float editor_clamp_size(float value)
{
    return std::clamp(value, kEditorMinSize, 1.0f);
}

float editor_grid_round(float value, float step)
{
    return std::round(value / step) * step;
}

void editor_refresh_primary(LayoutEditorState& state)
{
    if (state.selection.empty())
        state.primary = -1;
    else if (!layout_editor_is_selected(state, state.primary))
        state.primary = state.selection.back();
}

void editor_set_layout(UiLayout& layout, const UiLayout& from)
{
    layout.id = from.id;
    layout.label = from.label;
    layout.width = from.width;
    layout.height = from.height;
    layout.form_factor = from.form_factor;
    layout.objects = from.objects;
}

void editor_end_drag(LayoutEditorState& state, const UiLayout& layout)
{
    if (state.drag_changed)
        layout_editor_push_snapshot(state, layout);
    state.dragging = false;
    state.drag_changed = false;
    state.drag_start_objects.clear();
    state.drag_selection.clear();
}

bool editor_moves_left(LayoutHit kind)
{
    return kind == LayoutHit::Left || kind == LayoutHit::TopLeft || kind == LayoutHit::BottomLeft;
}

bool editor_moves_right(LayoutHit kind)
{
    return kind == LayoutHit::Right || kind == LayoutHit::TopRight || kind == LayoutHit::BottomRight;
}

bool editor_moves_top(LayoutHit kind)
{
    return kind == LayoutHit::Top || kind == LayoutHit::TopLeft || kind == LayoutHit::TopRight;
}

bool editor_moves_bottom(LayoutHit kind)
{
    return kind == LayoutHit::Bottom || kind == LayoutHit::BottomLeft || kind == LayoutHit::BottomRight;
}

UiLayoutRect editor_resize_box(const UiLayoutRect& start, LayoutHit kind, float du, float dv, bool snap,
                               float step)
{
    UiLayoutRect box = start;
    if (editor_moves_left(kind)) {
        box.x = start.x + du;
        box.w = start.w - du;
    }
    if (editor_moves_right(kind))
        box.w = start.w + du;
    if (editor_moves_top(kind)) {
        box.y = start.y + dv;
        box.h = start.h - dv;
    }
    if (editor_moves_bottom(kind))
        box.h = start.h + dv;
    if (snap && step > 0.0f) {
        box.x = editor_grid_round(box.x, step);
        box.y = editor_grid_round(box.y, step);
        box.w = editor_grid_round(box.w, step);
        box.h = editor_grid_round(box.h, step);
    }
    box.w = editor_clamp_size(box.w);
    box.h = editor_clamp_size(box.h);
    box.x = editor_clamp_position(box.x, box.w);
    box.y = editor_clamp_position(box.y, box.h);
    return box;
}

// The first guide within reach of each edge of the moved box, in list order (not the
// nearest): 0, 0.5 and 1, then each object outside the drag by its near edge, middle
// and far edge. Walked in place: a drag frame runs often and long lists cost copies.
float editor_snap_delta(const UiLayout& layout, const std::vector<char>& dragged, bool across, float start,
                        float size, float delta)
{
    const float low = start + delta;
    const float high = start + size + delta;
    float low_guide = 0.0f;
    float high_guide = 0.0f;
    bool low_found = false;
    bool high_found = false;
    // True once both edges have their guide.
    const auto offer = [&](float guide) {
        if (!low_found && std::fabs(low - guide) <= kEditorSnapReach) {
            low_guide = guide;
            low_found = true;
        }
        if (!high_found && std::fabs(high - guide) <= kEditorSnapReach) {
            high_guide = guide;
            high_found = true;
        }
        return low_found && high_found;
    };
    bool done = offer(0.0f) || offer(0.5f) || offer(1.0f);
    for (std::size_t i = 0; i < layout.objects.size() && !done; ++i) {
        if (dragged[i] != 0)
            continue;
        const UiLayoutObject& object = layout.objects[i];
        const float edge = across ? object.x : object.y;
        const float side = across ? object.w : object.h;
        done = offer(edge) || offer(edge + 0.5f * side) || offer(edge + side);
    }
    if (low_found && (!high_found || std::fabs(low - low_guide) <= std::fabs(high - high_guide)))
        return low_guide - start;
    if (high_found)
        return high_guide - (start + size);
    return delta;
}

void editor_drag_move(LayoutEditorState& state, UiLayout& layout, float du, float dv)
{
    float dx = du;
    float dy = dv;
    if (state.snap) {
        // Marks, not a search of the drag selection per object: a drag frame runs often.
        std::vector<char> dragged(layout.objects.size(), 0);
        for (std::int32_t index : state.drag_selection) {
            if (editor_valid(layout, index))
                dragged[static_cast<std::size_t>(index)] = 1;
        }
        dx = editor_snap_delta(layout, dragged, true, state.drag_bounds.x, state.drag_bounds.w, du);
        dy = editor_snap_delta(layout, dragged, false, state.drag_bounds.y, state.drag_bounds.h, dv);
    }
    const bool grid = state.snap && state.grid_step > 0.0f;
    for (std::size_t k = 0; k < state.drag_selection.size() && k < state.drag_start_objects.size(); ++k) {
        const std::int32_t index = state.drag_selection[k];
        if (!editor_valid(layout, index))
            continue;
        UiLayoutObject& object = layout.objects[static_cast<std::size_t>(index)];
        const UiLayoutObject& start = state.drag_start_objects[k];
        float x = start.x + dx;
        float y = start.y + dy;
        if (grid) {
            x = editor_grid_round(x, state.grid_step);
            y = editor_grid_round(y, state.grid_step);
        }
        object.x = editor_clamp_position(x, object.w);
        object.y = editor_clamp_position(y, object.h);
    }
}

// A drag frame writes only the places of the objects it grabbed (valid indices of
// drag_selection): those are kept before it, not a copy of the whole layout.
struct EditorPlace {
    std::size_t index = 0;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

std::vector<EditorPlace> editor_drag_places(const LayoutEditorState& state, const UiLayout& layout)
{
    std::vector<EditorPlace> places;
    places.reserve(state.drag_selection.size());
    for (std::int32_t index : state.drag_selection) {
        if (!editor_valid(layout, index))
            continue;
        const UiLayoutObject& object = layout.objects[static_cast<std::size_t>(index)];
        places.push_back(
            EditorPlace{static_cast<std::size_t>(index), object.x, object.y, object.w, object.h});
    }
    return places;
}

void editor_put_places(UiLayout& layout, const std::vector<EditorPlace>& places)
{
    for (const EditorPlace& place : places) {
        UiLayoutObject& object = layout.objects[place.index];
        object.x = place.x;
        object.y = place.y;
        object.w = place.w;
        object.h = place.h;
    }
}

bool editor_has_nan(const UiLayoutObject& object)
{
    return std::isnan(object.x) || std::isnan(object.y) || std::isnan(object.w) || std::isnan(object.h);
}

// As ui_layouts_differ of the layout and its copy before the frame: a kept place that
// changed, or a NaN anywhere (it differs from itself, also where nothing moved).
bool editor_drag_differs(const UiLayout& layout, const std::vector<EditorPlace>& before)
{
    for (const EditorPlace& place : before) {
        const UiLayoutObject& object = layout.objects[place.index];
        if (!(object.x == place.x) || !(object.y == place.y) || !(object.w == place.w) ||
            !(object.h == place.h))
            return true;
    }
    return std::any_of(layout.objects.begin(), layout.objects.end(), editor_has_nan);
}

void editor_drag_resize(LayoutEditorState& state, UiLayout& layout, float du, float dv)
{
    if (state.drag_start_objects.empty())
        return;
    if (state.drag_selection.size() <= 1) {
        if (!editor_valid(layout, state.primary) || state.drag_selection.empty() ||
            state.drag_selection.front() != state.primary)
            return;
        const UiLayoutObject& start = state.drag_start_objects.front();
        const UiLayoutRect box = editor_resize_box(UiLayoutRect{start.x, start.y, start.w, start.h},
                                                   state.drag_kind, du, dv, state.snap, state.grid_step);
        UiLayoutObject& object = layout.objects[static_cast<std::size_t>(state.primary)];
        object.x = box.x;
        object.y = box.y;
        object.w = box.w;
        object.h = box.h;
        return;
    }
    const UiLayoutRect& start = state.drag_bounds;
    const UiLayoutRect box = editor_resize_box(start, state.drag_kind, du, dv, state.snap, state.grid_step);
    const float sx = start.w <= 0.0f ? 1.0f : box.w / start.w;
    const float sy = start.h <= 0.0f ? 1.0f : box.h / start.h;
    for (std::size_t k = 0; k < state.drag_selection.size() && k < state.drag_start_objects.size(); ++k) {
        const std::int32_t index = state.drag_selection[k];
        if (!editor_valid(layout, index))
            continue;
        const UiLayoutObject& from = state.drag_start_objects[k];
        UiLayoutObject& object = layout.objects[static_cast<std::size_t>(index)];
        object.w = editor_clamp_size(from.w * sx);
        object.h = editor_clamp_size(from.h * sy);
        object.x = editor_clamp_position((from.x - start.x) * sx + box.x, object.w);
        object.y = editor_clamp_position((from.y - start.y) * sy + box.y, object.h);
    }
}

void editor_press(LayoutEditorState& state, const UiLayout& layout, const LayoutEditorInput& input,
                  float view_x, float view_y, float view_w, float view_h, float u, float v,
                  LayoutEditorResult& result)
{
    const LayoutHitAt hit = layout_editor_hit_test(layout, state.selection, view_x, view_y, view_w, view_h,
                                                   input.pointer_x, input.pointer_y);
    if (!hit.found) {
        if (!input.ctrl && !input.shift) {
            layout_editor_clear_selection(state);
            result.selection_changed = true;
        }
        return;
    }
    if (hit.index < 0) {
        layout_editor_begin(state, layout, hit.kind, u, v);
        return;
    }
    if (input.ctrl || input.shift) {
        if (layout_editor_is_selected(state, hit.index))
            layout_editor_deselect(state, hit.index);
        else
            layout_editor_select_add(state, hit.index);
        result.selection_changed = true;
    } else if (!layout_editor_is_selected(state, hit.index)) {
        layout_editor_select_only(state, hit.index);
        result.selection_changed = true;
    }
    if (layout_editor_is_selected(state, hit.index)) {
        state.primary = hit.index;
        layout_editor_begin(state, layout, hit.kind, u, v);
    }
}

} // namespace

LayoutHit layout_handle_at(float x, float y, float w, float h, float px, float py)
{
    const bool in_left = editor_in_band(x, px);
    const bool in_right = editor_in_band(x + w, px);
    const bool in_top = editor_in_band(y, py);
    const bool in_bottom = editor_in_band(y + h, py);
    const bool inside_x = px >= x && px <= x + w;
    const bool inside_y = py >= y && py <= y + h;
    if (in_left && in_top)
        return LayoutHit::TopLeft;
    if (in_right && in_top)
        return LayoutHit::TopRight;
    if (in_left && in_bottom)
        return LayoutHit::BottomLeft;
    if (in_right && in_bottom)
        return LayoutHit::BottomRight;
    if (in_left && inside_y)
        return LayoutHit::Left;
    if (in_right && inside_y)
        return LayoutHit::Right;
    if (in_top && inside_x)
        return LayoutHit::Top;
    if (in_bottom && inside_x)
        return LayoutHit::Bottom;
    if (inside_x && inside_y)
        return LayoutHit::Body;
    return LayoutHit::None;
}

bool layout_objects_bounds(const UiLayout& layout, const std::vector<std::int32_t>& indices,
                           UiLayoutRect& box)
{
    bool found = false;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    for (std::int32_t index : indices) {
        if (!editor_valid(layout, index))
            continue;
        const UiLayoutObject& object = layout.objects[static_cast<std::size_t>(index)];
        if (!found) {
            left = object.x;
            top = object.y;
            right = object.x + object.w;
            bottom = object.y + object.h;
            found = true;
            continue;
        }
        left = std::min(left, object.x);
        top = std::min(top, object.y);
        right = std::max(right, object.x + object.w);
        bottom = std::max(bottom, object.y + object.h);
    }
    if (found)
        box = UiLayoutRect{left, top, right - left, bottom - top};
    return found;
}

bool layout_editor_selection_bounds(const LayoutEditorState& state, const UiLayout& layout, UiLayoutRect& box)
{
    return layout_objects_bounds(layout, state.selection, box);
}

LayoutHitAt layout_editor_hit_test(const UiLayout& layout, const std::vector<std::int32_t>& selection,
                                   float view_x, float view_y, float view_w, float view_h, float px, float py)
{
    LayoutHitAt answer;
    if (view_w <= 0.0f || view_h <= 0.0f)
        return answer;
    const auto test = [&](const UiLayoutRect& r) {
        const UiLayoutRect s = layout_rect_transform(view_x, view_y, view_w, view_h, r.x, r.y, r.w, r.h);
        return layout_handle_at(s.x, s.y, s.w, s.h, px, py);
    };
    UiLayoutRect box;
    if (selection.size() > 1 && layout_objects_bounds(layout, selection, box)) {
        const LayoutHit kind = test(box);
        if (kind != LayoutHit::None)
            return LayoutHitAt{true, -1, kind};
    }
    for (std::int32_t index : selection) {
        if (!editor_valid(layout, index))
            continue;
        const UiLayoutObject& o = layout.objects[static_cast<std::size_t>(index)];
        const LayoutHit kind = test(UiLayoutRect{o.x, o.y, o.w, o.h});
        if (kind != LayoutHit::None)
            return LayoutHitAt{true, index, kind};
    }
    for (std::size_t i = layout.objects.size(); i-- > 0;) {
        const UiLayoutObject& o = layout.objects[i];
        const LayoutHit kind = test(UiLayoutRect{o.x, o.y, o.w, o.h});
        if (kind != LayoutHit::None)
            return LayoutHitAt{true, static_cast<std::int32_t>(i), kind};
    }
    return answer;
}

void layout_editor_clear_selection(LayoutEditorState& state)
{
    state.selection.clear();
    state.primary = -1;
}

void layout_editor_select_only(LayoutEditorState& state, std::int32_t index)
{
    state.selection.clear();
    if (index >= 0)
        state.selection.push_back(index);
    state.primary = index;
}

void layout_editor_select_add(LayoutEditorState& state, std::int32_t index)
{
    if (index < 0)
        return;
    if (!layout_editor_is_selected(state, index)) {
        state.selection.push_back(index);
        std::sort(state.selection.begin(), state.selection.end());
    }
    state.primary = index;
}

void layout_editor_deselect(LayoutEditorState& state, std::int32_t index)
{
    std::erase(state.selection, index);
    editor_refresh_primary(state);
}

bool layout_editor_is_selected(const LayoutEditorState& state, std::int32_t index)
{
    return std::find(state.selection.begin(), state.selection.end(), index) != state.selection.end();
}

void layout_editor_prune_selection(LayoutEditorState& state, const UiLayout& layout)
{
    std::erase_if(state.selection, [&](std::int32_t index) { return !editor_valid(layout, index); });
    editor_refresh_primary(state);
}

bool layout_editor_move_selection(LayoutEditorState& state, UiLayout& layout, float dx, float dy)
{
    bool moved = false;
    for (std::int32_t index : state.selection) {
        if (!editor_valid(layout, index))
            continue;
        UiLayoutObject& object = layout.objects[static_cast<std::size_t>(index)];
        const float x = editor_clamp_position(object.x + dx, object.w);
        const float y = editor_clamp_position(object.y + dy, object.h);
        if (x != object.x || y != object.y) {
            object.x = x;
            object.y = y;
            moved = true;
        }
    }
    return moved;
}

bool layout_editor_nudge(LayoutEditorState& state, UiLayout& layout, float dx, float dy)
{
    if (dx == 0.0f && dy == 0.0f)
        return false;
    if (state.undo_stack.empty())
        layout_editor_push_snapshot(state, layout);
    const bool moved = layout_editor_move_selection(state, layout, dx, dy);
    if (moved) {
        layout_editor_push_snapshot(state, layout);
        state.changed = true;
    }
    return moved;
}

void layout_editor_begin(LayoutEditorState& state, const UiLayout& layout, LayoutHit kind, float u, float v)
{
    state.drag_start_u = u;
    state.drag_start_v = v;
    state.dragging = kind != LayoutHit::None;
    state.drag_changed = false;
    state.drag_kind = kind;
    state.drag_selection = state.selection;
    state.drag_start_objects.clear();
    for (std::int32_t index : state.selection) {
        if (editor_valid(layout, index))
            state.drag_start_objects.push_back(layout.objects[static_cast<std::size_t>(index)]);
    }
    if (!layout_objects_bounds(layout, state.selection, state.drag_bounds))
        state.drag_bounds = UiLayoutRect{};
}

void layout_editor_push_snapshot(LayoutEditorState& state, const UiLayout& layout)
{
    if (!state.undo_stack.empty() && !ui_layouts_differ(state.undo_stack.back(), layout))
        return;
    state.undo_stack.push_back(layout);
    state.redo_stack.clear();
    if (state.undo_stack.size() > kLayoutUndoMax)
        state.undo_stack.erase(state.undo_stack.begin());
}

void layout_editor_record(LayoutEditorState& state, const UiLayout& layout)
{
    layout_editor_push_snapshot(state, layout);
}

bool layout_editor_undo(LayoutEditorState& state, UiLayout& layout)
{
    if (state.undo_stack.size() < 2)
        return false;
    state.redo_stack.push_back(std::move(state.undo_stack.back()));
    state.undo_stack.pop_back();
    editor_set_layout(layout, state.undo_stack.back());
    layout_editor_prune_selection(state, layout);
    return true;
}

bool layout_editor_redo(LayoutEditorState& state, UiLayout& layout)
{
    if (state.redo_stack.empty())
        return false;
    editor_set_layout(layout, state.redo_stack.back());
    // Redo keeps every step it restores, past the limit of the recorded edits.
    state.undo_stack.push_back(layout);
    state.redo_stack.pop_back();
    layout_editor_prune_selection(state, layout);
    return true;
}

void layout_editor_reset_flags(LayoutEditorState& state)
{
    state.changed = false;
}

bool ui_layouts_differ(const UiLayout& a, const UiLayout& b)
{
    if (a.id != b.id || a.label != b.label || a.width != b.width || a.height != b.height ||
        a.form_factor != b.form_factor || a.objects.size() != b.objects.size())
        return true;
    for (std::size_t i = 0; i < a.objects.size(); ++i) {
        const UiLayoutObject& p = a.objects[i];
        const UiLayoutObject& q = b.objects[i];
        if (p.id != q.id || p.label != q.label || !(p.x == q.x) || !(p.y == q.y) || !(p.w == q.w) ||
            !(p.h == q.h))
            return true;
    }
    return false;
}

LayoutEditorResult layout_editor_update(LayoutEditorState& state, UiLayout& layout,
                                        const LayoutEditorInput& input, float view_x, float view_y,
                                        float view_w, float view_h)
{
    LayoutEditorResult result;
    layout_editor_prune_selection(state, layout);
    // A drag still held would write its start copies over the objects that undo, redo
    // or delete put at its indices: end it first, as a release does.
    const bool reorders = input.undo || input.redo || (input.delete_selection && !state.selection.empty());
    if (reorders && state.dragging)
        editor_end_drag(state, layout);
    if (input.undo && layout_editor_undo(state, layout)) {
        state.changed = true;
        result.layout_changed = true;
    }
    if (input.redo && layout_editor_redo(state, layout)) {
        state.changed = true;
        result.layout_changed = true;
    }
    if (input.delete_selection && !state.selection.empty()) {
        if (state.undo_stack.empty())
            layout_editor_push_snapshot(state, layout);
        std::vector<std::int32_t> doomed;
        for (std::int32_t index : state.selection) {
            if (editor_valid(layout, index))
                doomed.push_back(index);
        }
        std::sort(doomed.begin(), doomed.end());
        doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
        for (std::size_t k = doomed.size(); k-- > 0;)
            layout.objects.erase(layout.objects.begin() + doomed[k]);
        layout_editor_clear_selection(state);
        layout_editor_push_snapshot(state, layout);
        state.changed = true;
        result.layout_changed = true;
        result.selection_changed = true;
    }
    if (input.copy && !state.selection.empty()) {
        state.clipboard.clear();
        for (std::int32_t index : state.selection) {
            if (editor_valid(layout, index))
                state.clipboard.push_back(layout.objects[static_cast<std::size_t>(index)]);
        }
    }
    if (input.paste && !state.clipboard.empty()) {
        if (state.undo_stack.empty())
            layout_editor_push_snapshot(state, layout);
        layout_editor_clear_selection(state);
        for (const UiLayoutObject& source : state.clipboard) {
            UiLayoutObject copy = source;
            copy.id =
                input.id_function ? input.id_function(layout, input.id_user) : pick_unique_object_id(layout);
            copy.x = editor_clamp_position(source.x + kEditorPasteOffset, source.w);
            copy.y = editor_clamp_position(source.y + kEditorPasteOffset, source.h);
            layout.objects.push_back(copy);
            layout_editor_select_add(state, static_cast<std::int32_t>(layout.objects.size() - 1));
        }
        layout_editor_push_snapshot(state, layout);
        state.changed = true;
        result.layout_changed = true;
        result.selection_changed = true;
    }
    if ((input.nudge_x != 0.0f || input.nudge_y != 0.0f) && !state.selection.empty()) {
        if (state.undo_stack.empty())
            layout_editor_push_snapshot(state, layout);
        if (layout_editor_move_selection(state, layout, input.nudge_x, input.nudge_y)) {
            layout_editor_push_snapshot(state, layout);
            state.changed = true;
            result.layout_changed = true;
        }
    }
    const float u = view_w > 0.0f ? (input.pointer_x - view_x) / view_w : 0.0f;
    const float v = view_h > 0.0f ? (input.pointer_y - view_y) / view_h : 0.0f;
    if (input.pointer_down) {
        if (!state.pointer_was_down)
            editor_press(state, layout, input, view_x, view_y, view_w, view_h, u, v, result);
        if (state.dragging) {
            const std::vector<EditorPlace> before = editor_drag_places(state, layout);
            const float du = u - state.drag_start_u;
            const float dv = v - state.drag_start_v;
            if (state.drag_kind == LayoutHit::Body)
                editor_drag_move(state, layout, du, dv);
            else
                editor_drag_resize(state, layout, du, dv);
            if (editor_drag_differs(layout, before)) {
                if (!state.drag_changed) {
                    UiLayout start = layout;
                    editor_put_places(start, before);
                    layout_editor_push_snapshot(state, start);
                    state.drag_changed = true;
                }
                state.changed = true;
                result.layout_changed = true;
            }
        }
    } else if (state.pointer_was_down && state.dragging) {
        editor_end_drag(state, layout);
    }
    state.pointer_was_down = input.pointer_down;
    return result;
}
