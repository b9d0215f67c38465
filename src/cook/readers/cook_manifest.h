#pragma once

#include <string>
#include <vector>

#include "cook/readers/manifest_asset.h"
#include "cook/readers/nav_graph_entry.h"

// What the cook plan takes from manifest.sexp, every list in file order.
struct CookManifest {
    std::vector<ManifestAsset> assets;
    std::vector<std::string> ui_layouts;
    std::vector<std::string> ui_timelines;
    std::vector<std::string> tables;
    std::vector<std::string> texts;
    std::string font_file; // empty without a font line
    std::string font_map;
    std::vector<NavGraphEntry> nav_graphs;
};
