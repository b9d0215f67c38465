#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/hud/hud_layout_table.h"

struct Ui;

namespace hud {

// Appends one name and one table per table form of a layout file ("ui/layouts/hud.sexp"),
// read through ui_read_file; false with that read's error, the lists untouched.
bool layout_table_read(Ui& ui, std::string_view path, std::vector<std::string>& names,
                       std::vector<HudLayoutTable>& tables, std::string& error);

// The first table of that name, else null after "hud: no table %s" on standard error.
const HudLayoutTable* hud_find_table(const std::vector<std::string>& names,
                                     const std::vector<HudLayoutTable>& tables, std::string_view name);

} // namespace hud
