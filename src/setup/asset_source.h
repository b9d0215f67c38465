#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "setup/asset_record.h"
#include "setup/game_disc.h"

// The record's stored path as a disc path: the drive prefix dropped, '\' turned into '/'.
std::string asset_disc_path(const AssetRecord& record);
// Where an asset comes from, for messages: its disc path, or container + "+0x" + offset.
std::string asset_label(const GameDisc& disc, int index);
// The asset's bytes; empty when the number is outside the catalogue or the read fails.
std::vector<std::uint8_t> read_asset_source(const GameDisc& disc, int index);
