#pragma once

// Readers of the extraction manifest. Malformed lines never fail them: missing keys take
// their defaults, asset lines without id or file are dropped, unknown heads are ignored.

#include <string>
#include <string_view>

#include "cook/readers/cook_manifest.h"
#include "packs/cook_options.h"
#include "sexp/sexp_ref.h"

// Reads options.data_folder + "/manifest.sexp" into manifest (empty on entry).
bool read_cook_manifest(const CookOptions& options, CookManifest& manifest, std::string& error);

// Appends the "texture" lines of one texture-set line to asset.textures.
void read_texture_lines(bsexp::SexpRef line, const std::string& dir, ManifestAsset& asset);

// The short name of an asset from its "source" text: before the first "+", after the last
// "/", before the first "."; lower-case letters and digits, every other byte "_".
std::string manifest_asset_name(std::string_view source);
