#pragma once

#include <array>
#include <cstdint>

#include "tables/resolved_build.h"
#include "ui/pointer/sprite_rect.h"

struct ModelStand;
struct SceneFighter;
struct Ui;

// A build with no part, colour 0, sticker 205: what a slot and a single-part request start from.
ResolvedBuild stand_cleared_build();

// A screen's leave: no main or single machine, nothing shown or highlighted, no drag. The
// build, the slots' builds and machines, the place, the cache and the layout stay.
void model_stand_reset(ModelStand& stand);
void model_stand_set_build(ModelStand& stand, const ResolvedBuild& build);
// Where a pointer drag turns the machine.
void model_stand_set_drag_rect(ModelStand& stand, const SpriteRect& rect);
// Kind 0..3 with index >= 0 asks for one part alone at the next update; anything else
// removes the single part at once.
void model_stand_show_part(Ui& ui, ModelStand& stand, std::int32_t kind, std::int32_t index);
// Empties the six slots and fills the first count (at most six) with builds.
void model_stand_set_slot_builds(ModelStand& stand, const ResolvedBuild* builds, std::int32_t count);
// Shows and highlights a loaded slot, and loads one slot machine when nothing else loads.
void model_stand_highlight_slot(Ui& ui, ModelStand& stand, std::int32_t slot);
void model_stand_clear_highlights(ModelStand& stand);
// For screens that turn and draw their own machines: whether a pointer drag holds the stand,
// this update's turn by hand, dropping the drag, one tick of the stand's clock, and x, y, z
// of the current place.
bool model_stand_held(const ModelStand& stand);
float model_stand_hand_turn(const ModelStand& stand);
void model_stand_drag_clear(ModelStand& stand);
void model_stand_count_update(ModelStand& stand);
std::array<float, 3> model_stand_place_point(const ModelStand& stand);
// No load runs and none is queued.
bool model_stand_idle(const ModelStand& stand);
// Body, leg, arm A, arm B, back A, back B set; chip and options do not count.
void build_part_mask(const ResolvedBuild& build, std::array<bool, 6>& mask);
// The part-place row of a single part of kind 0..3 by the machine's class; -1 when none.
std::int32_t model_stand_fit_row(const ModelStand& stand, std::int32_t kind, const SceneFighter& machine);
// Leg class when it has one, else body class.
std::int32_t stand_machine_class(const SceneFighter& machine);
// Where a machine stands at the current place; shift moves it 8 along x at places 2 and 3.
std::array<float, 3> model_stand_slot_point(const ModelStand& stand, const SceneFighter& machine, bool shift);
