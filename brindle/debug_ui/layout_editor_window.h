#pragma once

#include <cstddef>

struct BrindleContext;

// The "Layout Editor" window, once a frame while the editor is on: the layouts to pick
// from, the current layout's resolution and form factor, new and duplicated layouts,
// its objects, the picked object's fields and a multiple selection as a table, and the
// status line, which runs down by dt while shown. Nothing without an ImGui frame.
void layout_editor(BrindleContext& context, float dt);

// How much of a label fits the editor's label field: at most `limit` bytes, cut before
// a UTF-8 sequence rather than inside one.
std::size_t layout_label_fit(const char* label, std::size_t size, std::size_t limit);
