#pragma once

#include <cstdint>

struct FighterTable;
struct GraphNode;

// The node under root (root included) whose track is track, searched depth first from a
// stack onto which each node's children go in listed order, so the last child is searched
// first. Nodes of type 7 are neither returned nor searched below; numbers outside the table
// are skipped. Null when there is none.
const GraphNode* graph_node_find(const FighterTable& table, std::int32_t root, std::int32_t track);
