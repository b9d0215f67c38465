#pragma once

// The weapon blocks of the four weapon slots' tables: attach points, frames and the clip
// curves of each block asset, as the weapon-muzzles and weapon-blocks forms of the fighter
// assets table.

#include <cstdint>
#include <string>
#include <vector>

#include "setup/game_disc.h"

namespace extract {

// The block ids the arm A, arm B, back A and back B tables name: each id of 1 or more once,
// ascending.
std::vector<std::int32_t> collect_weapon_block_ids(const XbeImage& xbe);

// One row of weapon-muzzles, "  (<id> (x y z node) ...)\n", or "" for bytes that hold no
// block (under 4 bytes, or kind 0).
std::string weapon_muzzle_row(std::int32_t id, const std::vector<std::uint8_t>& bytes);
// One block of weapon-blocks, ending with ")\n", or "" for bytes that hold no block. Adds
// its attach and channel warnings to warnings and prints the channel ones.
std::string weapon_block_text(std::int32_t id, const std::vector<std::uint8_t>& bytes, int& warnings);

// The whole weapon-muzzles form for the blocks of ids, each read from the copy.
std::string write_weapon_muzzles(const GameDisc& disc, const std::vector<std::int32_t>& ids);
// The whole weapon-blocks form, with the run's warning line on standard error when any.
std::string write_weapon_blocks(const GameDisc& disc);

} // namespace extract
