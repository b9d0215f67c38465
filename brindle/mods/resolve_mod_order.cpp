#include "brindle/mods/resolve_mod_order.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "brindle/mods/printable_text.h"

namespace {

struct ModOrderNode {
    bool live = true;
    bool active = false;
    bool emitted = false;
    std::size_t pending = 0;
    std::vector<std::size_t> dependents;
};

void fill_mod_defaults(ModInfo& mod)
{
    if (mod.id.empty())
        mod.id = std::filesystem::path(mod.folder_path).filename().string();
    if (mod.title.empty())
        mod.title = mod.id;
    if (mod.version.empty())
        mod.version = "0.0.0";
}

} // namespace

std::vector<ModInfo> resolve_mod_order(std::vector<ModInfo>& scanned)
{
    const std::size_t count = scanned.size();
    std::vector<ModOrderNode> nodes(count);
    std::unordered_map<std::string, std::size_t> by_id;
    by_id.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        ModInfo& mod = scanned[i];
        fill_mod_defaults(mod);
        if (!by_id.try_emplace(mod.id, i).second) {
            std::printf("[mods] Duplicate mod id '%s' (skipping %s)\n", printable_text(mod.id).c_str(),
                        printable_text(mod.folder_path).c_str());
            nodes[i].live = false;
            mod.enabled = false;
        }
    }

    // One pass: a dependency dropped later in this pass is caught as a cycle below.
    for (std::size_t i = 0; i < count; ++i) {
        ModInfo& mod = scanned[i];
        if (!nodes[i].live || !mod.enabled)
            continue;
        bool ready = true;
        for (const std::string& dependency : mod.dependencies) {
            const auto found = by_id.find(dependency);
            if (found == by_id.end())
                std::printf("[mods] %s depends on missing mod '%s'; skipping\n",
                            printable_text(mod.id).c_str(), printable_text(dependency).c_str());
            else if (!scanned[found->second].enabled)
                std::printf("[mods] %s depends on disabled mod '%s'; skipping\n",
                            printable_text(mod.id).c_str(), printable_text(dependency).c_str());
            else
                continue;
            mod.enabled = false;
            ready = false;
            break;
        }
        if (!ready)
            continue;
        nodes[i].active = true;
        for (const std::string& dependency : mod.dependencies) {
            nodes[by_id.at(dependency)].dependents.push_back(i);
            ++nodes[i].pending;
        }
    }

    std::vector<ModInfo> order;
    std::deque<std::size_t> queue;
    for (std::size_t i = 0; i < count; ++i) {
        if (nodes[i].active && nodes[i].pending == 0)
            queue.push_back(i);
    }
    while (!queue.empty()) {
        const std::size_t i = queue.front();
        queue.pop_front();
        nodes[i].emitted = true;
        order.push_back(scanned[i]);
        for (const std::size_t dependent : nodes[i].dependents) {
            if (--nodes[dependent].pending == 0)
                queue.push_back(dependent);
        }
    }

    for (std::size_t i = 0; i < count; ++i) {
        if (nodes[i].active && !nodes[i].emitted) {
            std::printf("[mods] Dependency cycle involving '%s'; skipping\n",
                        printable_text(scanned[i].id).c_str());
            scanned[i].enabled = false;
        }
    }
    return order;
}
