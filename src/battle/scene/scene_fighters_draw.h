#pragma once

#include <vector>

#include "model/draw_item.h"
#include "model/scene_camera.h"

struct DrawSnapshot;
struct PoseDumpOnce;
struct Scenery;

// Appends the view's fighter items: with a snapshot every present record whose asset slot has
// a model (slot 0 takes the dance pose instead when a dance plays and record 0 is absent),
// without one slot 0 alone, posed by the dance or idling at time. Fighters in a warp move to
// bucket 5 with their overlay parts faded in bucket 8; others show their overlay parts in
// bucket 2. Fighter 0's first draw gives the GRAVELSTORM_POSE trace through dump.
void scene_fighters_draw(Scenery& scenery, const DrawSnapshot* snapshot, float time,
                         const SceneCamera& camera, PoseDumpOnce& dump, std::vector<DrawItem>& items);
// Whether a fighter asset slot holds a model to draw.
bool scene_fighter_has_model(const Scenery& scenery, int slot);
