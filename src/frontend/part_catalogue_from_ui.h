#pragma once

#include <string>

#include "tables/table_files.h"

struct PartCatalogue;
struct Ui;

// The table readers' files as the menus reach them: the Ui's pack files and its font.
// Borrows ui, which must outlive the result.
TableFiles ui_table_files(Ui& ui);

// load_part_catalogue through the Ui's files and glyph map.
bool load_part_catalogue(PartCatalogue& catalogue, Ui& ui, std::string& error);
