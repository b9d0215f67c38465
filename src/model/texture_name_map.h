#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "packs/asset_manifest.h"

// Global texture number to texture name ("<set folder>/NN.png"); a number is entered once.
using TextureNameMap = std::map<std::int32_t, std::string>;

// Adds the names of one texture set ("<folder>/NN.png" for its numbers first_slot on); numbers
// already in the map keep their name.
void texture_set_names_add(TextureNameMap& map, const ManifestEntry& set);
// Clears map and fills it with the texture sets listed in ids first, then with every other
// texture set of the manifest in id order; numbers already entered keep their first name.
void texture_name_map_fill(TextureNameMap& map, const AssetManifest& manifest,
                           const std::vector<std::int32_t>& ids);
