#pragma once

struct LaunchOptions;
struct PoseScene;
struct World;

// The scene's stage, day, seed, capture steps and line-up into the viewer's options.
void apply_pose_options(const PoseScene& scene, LaunchOptions& options);
// Places the set-up fight's fighters where the scene says and prints each placement.
void print_pose(World& world, const PoseScene& scene);
