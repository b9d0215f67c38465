#pragma once

#include <cstdint>
#include <vector>

struct FrameParams;
struct RenderSettings;
struct SceneDrawList;

// The passes a frame runs after the scene pass, in order.
struct FramePassPlan {
    bool composite_copy = false;     // an empty list: the scene colour copied as it is
    std::vector<std::int32_t> chain; // the soft-focus chain's screen programs (0..5)
    bool sharp_pass = false;         // the after_focus records
    bool post = false;               // the post pass, and the chain and sharp pass write the post target
    bool overlay_pass = false;       // the after_post records between sprite steps 2 and 3
};

FramePassPlan frame_pass_plan(const FrameParams& params, const RenderSettings& settings,
                              const SceneDrawList& list);
