#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "packs/fighter_table.h"

// Graph node id to the index of the last node with that id.
using SvGraphIdMap = std::unordered_map<std::uint32_t, std::int32_t>;

// Appends the "node" forms of data_folder + "/tables/sv_graphs.sexp" to table.graph_nodes
// and records their ids in ids. Children become node indices once every node is read:
// -1 for the word weapon and for an id no node has. Fails only when the file cannot be
// read or parsed.
bool read_sv_graphs(const std::string& data_folder, FighterTable& table, std::string& error,
                    SvGraphIdMap& ids);
