#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/draw_item.h"
#include "model/mat4.h"
#include "model/pose_buffer.h"
#include "model/scene_draw_record.h"
#include "ui/stand/stand_view.h"

struct SceneFighter;
struct Ui;

// The scene's drawing steps the stand hands its machines to that live above the menus (the
// pose, records to draw items, the command builders): the owner of the stand puts in the
// scene's own. Without them the stand draws nothing.
struct StandSceneCalls {
    // fighter_draw_record_init at clip with world and time, then pose_matrices_compute.
    std::function<void(const SceneFighter&, std::int32_t, const Mat4&, float, PoseBuffer&)> pose;
    // draw_record_items: records as draw items, view measuring depths.
    std::function<void(const std::vector<SceneDrawRecord>&, const Mat4&, std::vector<DrawItem>&)> items;
    // The pass's command builder (4: skinned machines, 2: parts) into the Ui's model draw lists.
    std::function<void(const StandView&, const std::vector<DrawItem>&, Ui&)> build;
};
