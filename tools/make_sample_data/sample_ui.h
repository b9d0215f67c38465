#pragma once

#include <string>

// ui/layouts/title.sexp: a sprite table, a table of numbers and one message box, the
// box's first line in the sample font's letters.
std::string title_layout_text();
inline constexpr int kSampleTitleTables = 3;

// ui/timelines/<name>.sexp: two parts that a frame places and the next one moves.
std::string timeline_text(const std::string& name);
