#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/fighter_part.h"
#include "model/texture_blob.h"
#include "render/mesh_bytes.h"

struct PackFile;

// The working record of one fighter load. The packs are shared holds taken from the pack
// library: the reading step may run on a worker while the main thread erases packs of the
// same name, and the bytes it reads stay mapped until the plan lets go.
struct FighterLoadPlan {
    std::vector<std::string> opened; // every name the library gave a pack for, in order
    std::array<std::shared_ptr<const PackFile>, kFighterPartCount> part_packs;
    std::array<std::int32_t, kFighterPartCount> part_models = {-1, -1, -1, -1, -1, -1};
    std::array<std::int32_t, kFighterMotionCount> motion_ids = {-1, -1, -1, -1};
    std::int32_t sticker_model = -1;
    TextureBlob paint;
    TextureBlob sticker;
    // The meshes' bytes, one entry per object, when the reading step's thread prepared them
    // (fighter_mesh_bytes_stage); the upload takes them and leaves the entries empty.
    std::array<std::vector<MeshBytes>, kFighterPartCount> part_bytes;
    std::vector<MeshBytes> sticker_bytes;
    std::string error;
};
