#pragma once

#include <cstdint>
#include <vector>

#include "model/draw_item.h"
#include "model/mat4.h"
#include "ui/stand/stand_draw_item.h"

struct ModelStand;
struct SceneFighter;
struct Ui;

// The stand's machines into the Ui's model draw lists: the single part (which hides the
// main machine) or the main machine, then the shown slots.
void model_stand_draw(Ui& ui, ModelStand& stand);
// A list of items with the stand's camera and light; the hangar's garage cards use it too.
void model_stand_draw_items(Ui& ui, ModelStand& stand, const StandDrawItem* items, std::int32_t count);
// A machine spread out as parts, or one part at its part place.
void model_stand_draw_parts(const ModelStand& stand, const StandDrawItem& item, std::vector<DrawItem>& list);
// One of the six parts (0 body .. 5 back B) placed by matrix, mirrored in z on both sides,
// with the machine's paint as extra texture.
void model_stand_draw_part(const SceneFighter& machine, std::int32_t part, const Mat4& matrix,
                           std::vector<DrawItem>& list);
