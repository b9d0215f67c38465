#include "battle/viewer/graph_node_find.h"

#include <vector>

#include "packs/fighter_table.h"

namespace {

constexpr std::int32_t kGraphNodeSkipped = 7;

} // namespace

const GraphNode* graph_node_find(const FighterTable& table, std::int32_t root, std::int32_t track)
{
    const std::vector<GraphNode>& nodes = table.graph_nodes;
    // A node reached again gives the answer it gave the first time, so each is looked at
    // once: a graph with a cycle cannot keep the search going.
    std::vector<std::uint8_t> seen(nodes.size(), 0);
    std::vector<std::int32_t> stack{root};
    while (!stack.empty()) {
        const std::int32_t n = stack.back();
        stack.pop_back();
        if (n < 0 || std::size_t(n) >= nodes.size() || seen[std::size_t(n)] != 0)
            continue;
        seen[std::size_t(n)] = 1;
        const GraphNode& node = nodes[std::size_t(n)];
        if (node.type == kGraphNodeSkipped)
            continue;
        if (node.track == track)
            return &node;
        // Pushed in listed order, so the last child is searched first.
        for (const std::int32_t child : node.children)
            stack.push_back(child);
    }
    return nullptr;
}
