#pragma once

#include <cstdint>

struct CameraRails;
struct PackFile;

// Fills the rails with the points and zones of one stage from "tables/camera_rails.sexp".
// Never fails: a missing table or stage form leaves the record empty, without a message.
void load_stage_camera_rails(CameraRails& rails, const PackFile& core, std::int32_t stage);
