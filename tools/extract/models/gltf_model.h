#pragma once

// A model set as one glTF 2.0 model: the .gltf text and its .bin buffer beside it. Every
// object is a node whose children are its node tree's roots; every section a material and a
// primitive; the cook reads the rest back from the "extras".

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "extract/models/gltf_buffer.h"
#include "extract/models/model_set.h"

namespace extract {

// What the family knows of a set beyond its bytes.
struct ModelGltfInfo {
    std::int32_t asset = -1;
    std::int32_t first_slot = -1;   // object i has slot first_slot + i; -1: no slots
    std::string texture_folder;     // relative to the .gltf; empty: no textures
    std::int32_t texture_count = 0; // numbers from here on name no picture
    bool part_colour = false;       // every section wears picture 0 (a preview paint)
};

// The working state of one model: JSON texts by glTF index, and the shared samplers and
// textures.
struct GltfDocument {
    GltfBuffer buffer;
    std::vector<std::string> meshes;
    std::vector<std::string> materials;
    std::vector<std::string> images;
    std::vector<std::string> samplers;
    std::vector<std::string> textures;
    std::vector<std::string> nodes;
    std::vector<std::int32_t> scene_roots;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> sampler_ids; // (wrapS, wrapT)
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> texture_ids; // (picture, sampler)
    bool unlit_used = false;
    std::vector<std::string> primitives; // the current object's, by section; empty: none
};

// Fills a fresh document from the set.
void gltf_build_document(GltfDocument& document, const ModelSet& set, const ModelGltfInfo& info);
// The .gltf text of a built document whose buffer is the file bin_name beside it.
std::string gltf_document_text(const GltfDocument& document, const ModelGltfInfo& info,
                               std::string_view bin_name);

// The node rotation for stored angles: the quaternion text of the converted angles.
std::string gltf_rotation_text(const float euler[3]);

// Writes the .bin (the path with its extension replaced), then the .gltf at path, each in
// place. False with "can't write <path>" when either fails.
bool write_model_gltf(const std::string& path, const ModelSet& set, const ModelGltfInfo& info,
                      std::string& error);

} // namespace extract
