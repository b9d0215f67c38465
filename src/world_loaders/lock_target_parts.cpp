#include "world_loaders/lock_target_parts.h"

#include "world/data/scene_ending.h"

std::vector<LockTargetPartRow> lock_target_parts_from_ending(const SceneEnding& ending)
{
    std::vector<LockTargetPartRow> rows;
    if (ending.loaded == 0)
        return rows;
    rows.reserve(SceneEnding::kShots);
    for (const SceneEnding::Shot& shot : ending.shots) {
        LockTargetPartRow row;
        row.codes[0] = shot.length;
        row.codes[1] = shot.fade_in;
        row.codes[2] = shot.fade_out_at;
        row.flags[0] = shot.capture;
        row.flags[1] = shot.route;
        row.flags[2] = shot.script; // the byte's word, its padding zero
        row.flags[3] = shot.script_at;
        for (int k = 0; k < SceneEnding::kPapers; ++k) {
            row.unread[k] = shot.paper_ids[k];
            row.unread[SceneEnding::kPapers + k] = shot.paper_frames[k];
        }
        row.unread[2 * SceneEnding::kPapers] = shot.paper_end_frame;
        rows.push_back(row);
    }
    return rows;
}
