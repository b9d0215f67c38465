#pragma once

#include <cstdint>

struct AreaSelectScreen;
struct FrontEnd;
struct Ui;

// The whole area select for this update: frame, slot side, job panel and help text.
void area_select_draw(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen);
// The job items and the area map, slid in by the factor f (1 fully in).
void job_panel_draw(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen, float f);
// The gate list and the gates' marks on the map.
void job_gates_draw(Ui& ui, AreaSelectScreen& screen);
// Gates of an area's map: 3 for area 0, 2 for areas 1 and 2, else 0.
std::int32_t area_gate_count(std::int32_t area);
