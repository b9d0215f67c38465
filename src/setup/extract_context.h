#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "setup/extract_progress.h"

// What every extraction family receives besides the copy.
struct ExtractContext {
    std::string out_dir;                    // the data folder; every family writes below it
    std::vector<std::int32_t> asset_filter; // asset numbers to extract; empty: all
    ExtractProgress* progress = nullptr;    // set by the driver; null: no progress, no cancel
};

// The counting rule every family with assets of its kind follows, asked once for each such
// asset before anything is done with it: counts it, then says whether to work on it. False
// once cancel is raised (the family passes over this and every later asset, still counting
// them, and returns) or when the filter leaves the asset out.
bool extract_asset_wanted(ExtractContext& context, std::int32_t asset);

// True when the user's cancel is raised (never without a progress record).
bool extract_cancelled(const ExtractContext& context);
