#pragma once

#include <vector>

#include "model/draw_item.h"
#include "model/mat4.h"
#include "model/scene_draw_record.h"

// The stage and fighter draws' records as draw items, bucket = the record's list kind: a
// fighter section becomes one item of one primitive (its own box, its record's depth); a
// whole object goes through part_draw_prepare from the transform its record was placed by,
// keeping the record's texture override and colour. view measures the objects' depths.
void draw_record_items(const std::vector<SceneDrawRecord>& records, const Mat4& view,
                       std::vector<DrawItem>& items);
