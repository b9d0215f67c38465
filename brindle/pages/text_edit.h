#pragma once

#include <cstdint>
#include <string>

#include "brindle/core/page_ui_state.h"
#include "brindle/core/widget.h"

struct BrindleContext;

// Starts editing the widget's edit_text, or its alt_edit_text when alt is true and it
// has one; nothing without a target or with a limit of 0 or less. An edit under way is
// replaced without a commit. Starts SDL text input once.
void begin_text_edit(PageUiState& ui, const Widget& widget, bool alt);
// Whether the edit changed something: true for a text edit; for a slider with a value
// the text's number (see read_slider_text), clamped to the range, when it differs from
// the value, which it then replaces. False when nothing is being edited.
bool commit_text_edit(PageUiState& ui);
// Commits, then ends the edit, stops SDL text input and arms the pointer latch; the
// commit's result (false when nothing was being edited).
bool end_text_edit(PageUiState& ui);
bool is_editing_widget(const PageUiState& ui, std::uint32_t id);
// While editing, points the edit at another string and limit (a page that rebuilds its
// strings every frame).
void retarget_text_edit(PageUiState& ui, std::string* text, std::int32_t limit);
// The edited widget while editing, else 0.
std::uint32_t editing_widget_id(const PageUiState& ui);
// Stops the SDL text input the pages started, if they did.
void stop_page_text_input(PageUiState& ui);

// The two text hooks of the framework's event intake. Typed text is appended a whole
// code point at a time within the byte limit; Backspace removes the last code point, or
// everything with clear_all, and first begins the edit of a focused text field that is
// not being edited. Both do nothing with no edit and no focused text field.
void page_text_input(BrindleContext& ctx, const char* text);
void page_text_backspace(BrindleContext& ctx, bool clear_all);
