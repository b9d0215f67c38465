#pragma once

#include <string>

struct PoseScene;
struct StepInput;

// Reads a pose file into scene, overwriting only what the file mentions; false with the
// reason in error (the scene may then be partly filled).
bool read_pose_file(PoseScene& scene, const std::string& path, std::string& error);
// One step of every seat's pad script into the step input's four pads, aims zeroed.
void pose_pads_to_step_input(PoseScene& scene, StepInput& input);
