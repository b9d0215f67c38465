#pragma once

#include <cstdint>
#include <string>

#include "setup/game_disc.h"

// The name a family writes asset number asset's files under: "%04d_" and the asset's
// container name, or else the last '\' part of its path without the extension. The names
// come from the executable, so one that would not stay a plain relative name (a '..' or
// empty part, a leading '/', a control byte or '\'), or an asset number outside the catalogue, is refused:
// false, with error "asset <n>: <reason>" for the family's one line on the skipped asset.
bool asset_file_name(const GameDisc& disc, std::int32_t asset, std::string& name, std::string& error);
