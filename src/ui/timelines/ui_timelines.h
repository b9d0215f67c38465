#pragma once

#include <string_view>

#include "ui/timelines/timeline.h"

struct Ui;

// Reads "ui/timelines/" + name + ".sexp" from the packs into the Ui's cache under the name;
// of several timeline forms the last is kept. A file that can't be had prints "ui: ..." and
// stores nothing.
void ui_read_timelines(Ui& ui, std::string_view name);
// The cached timeline, read on a miss; null when the file gives none (read again next time).
const Timeline* ui_timeline(Ui& ui, std::string_view name);
