#pragma once

struct FrameParams;
struct FrameSettings;

// The renderer's frame record from the scene's settings: the fog as the frame vectors
// (colour R, G, B, A, then start, end, density and mode), the backdrop as the clear colour,
// the single view rect or the split views with their command ranges, and the gamma ramps.
// The rest of params is left as it is.
void frame_params_from_settings(const FrameSettings& settings, FrameParams& params);
