#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/layouts/layout_sprite.h"

struct Ui;

// String n of a layout table; empty when the table is missing or n is outside what it holds.
void ui_table_text(std::string& out, Ui& ui, std::string_view file, std::string_view table, std::int32_t n);
// Value n truncated toward zero; fallback when the table is missing or n is outside it.
std::int32_t ui_table_number(Ui& ui, std::string_view file, std::string_view table, std::int32_t n,
                             std::int32_t fallback);
// Sprite row n; a blank row (sprite -1, the rest 0) when absent.
void ui_table_sprite(LayoutSprite& out, Ui& ui, std::string_view file, std::string_view table,
                     std::int32_t n);
// The sprite rows of a run of SpriteSlot tables lying back to back from the named one.
void ui_layout_sprite_rows(std::vector<LayoutSprite>& out, Ui& ui, std::string_view file,
                           std::string_view table);
