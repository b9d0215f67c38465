#pragma once

#include <cstdint>
#include <string>

// One made-up model set: a glTF text and the buffer it names.
struct SampleModel {
    std::string gltf;
    std::string bin;
};

// A box of the given half sizes as one model (a root, one mesh node), textured by the
// picture at texture_uri (relative to the glTF file); the buffer is named bin_name.
SampleModel box_model(std::int32_t asset, const float (&half)[3], const std::string& texture_uri,
                      const std::string& bin_name);
