#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BattleData;
struct PackFile;

// Reads motion timing, leg radius, root motion and attachments of the 21 leg classes
// from "tables/fighter_assets.sexp", and appends each class's motion-set id to
// leg_motions. False with the reason in error.
bool load_fighter_assets(BattleData& data, const PackFile& core, std::vector<std::int32_t>& leg_motions,
                         std::string& error);
