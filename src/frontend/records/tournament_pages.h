#pragma once

#include <cstdint>
#include <vector>

#include "ui/layouts/layout_sprite.h"

struct FrontEnd;
struct RecordsScreen;
struct Ui;

// The records screen's steps of its tournament pages.
inline constexpr std::int32_t kRecordsStepTournamentMenu = 5;
inline constexpr std::int32_t kRecordsStepAreaGrid = 6;
inline constexpr std::int32_t kRecordsStepSideGrid = 7;

// The tournament menu: the three areas, the side tournaments and back, over the first
// ranker's faces and trophy.
void records_tournament_menu(FrontEnd& front_end, Ui& ui);
// An area's eight tournaments and its ranker, with a card, the name and the trophies won.
void records_area_grid_page(FrontEnd& front_end, Ui& ui);
// The 26 side tournaments on two pages of twelve cells.
void records_side_grid_page(FrontEnd& front_end, Ui& ui);
void records_draw_side_menu(Ui& ui, RecordsScreen& screen, const std::vector<LayoutSprite>& side_rows);
// The tournament of a cell 0 to 8 of an area 0 to 2; -1 when the layout names none.
std::int32_t area_tournament(Ui& ui, std::int32_t area, std::int32_t cell);
