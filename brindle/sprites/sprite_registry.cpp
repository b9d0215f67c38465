/*
 * Gives sprites small integer ids and finds their definitions by id or by name. An id is an index
 * into definitions, and by_name maps a name to its id. A name can be registered before it has a
 * definition, in which case it has an id but sprite_at gives null for it. A merge replaces all
 * three containers together.
 */
#include "brindle/sprites/sprite_registry.h"

#include <algorithm>
#include <unordered_set>

namespace {

// The id is the count of names so far, so it must be read before the name is appended: with two
// names held it is 2.
std::int32_t next_id(const std::vector<std::string>& names)
{
    return static_cast<std::int32_t>(names.size());
}

// Extra names in the list do not matter. An empty registry gives false, as it has no ids to keep.
bool keeps_ids(const SpriteRegistry& registry, const std::vector<SpriteDefinition>& list)
{
    if (registry.by_name.empty())
        return false;
    std::unordered_set<std::string> listed;
    for (const SpriteDefinition& definition : list)
        listed.insert(definition.name);
    return std::all_of(registry.by_name.begin(), registry.by_name.end(),
                       [&listed](const auto& entry) { return listed.contains(entry.first); });
}

} // namespace

std::int32_t sprite_index_of(const SpriteRegistry& registry, const std::string& name)
{
    const auto it = registry.by_name.find(name);
    return it == registry.by_name.end() ? -1 : it->second;
}

const SpriteDefinition* sprite_at(const SpriteRegistry& registry, std::int32_t id)
{
    if (id < 0 || static_cast<std::size_t>(id) >= registry.definitions.size())
        return nullptr;
    return &registry.definitions[static_cast<std::size_t>(id)];
}

// A name registered without a definition gives null, just as an unknown name does.
const SpriteDefinition* find_sprite(const SpriteRegistry& registry, const std::string& name)
{
    const std::int32_t id = sprite_index_of(registry, name);
    return id < 0 ? nullptr : sprite_at(registry, id);
}

void set_sprite_names(SpriteRegistry& registry, const std::vector<std::string>& names)
{
    registry.by_name.clear();
    registry.names.clear();
    for (const std::string& name : names) {
        // try_emplace leaves an existing entry alone: for a, b, a the map holds a = 0 and b = 1
        // while names has three entries.
        registry.by_name.try_emplace(name, next_id(registry.names));
        registry.names.push_back(name);
    }
}

std::int32_t sprite_id(SpriteRegistry& registry, const std::string& name)
{
    const auto it = registry.by_name.find(name);
    if (it != registry.by_name.end())
        return it->second;
    const std::int32_t id = next_id(registry.names);
    registry.by_name.emplace(name, id);
    registry.names.push_back(name);
    return id;
}

void merge_sprite_definitions(SpriteRegistry& registry, const std::vector<SpriteDefinition>& list)
{
    // The old lookup is still read while merging, so the new contents grow in locals and replace
    // the registry's at the end.
    std::unordered_map<std::string, std::int32_t> by_name;
    std::vector<std::string> names;
    std::vector<SpriteDefinition> definitions;
    if (keeps_ids(registry, list)) {
        const std::size_t held = registry.definitions.size();
        definitions.resize(held);
        names = registry.names;
        for (const SpriteDefinition& definition : list) {
            const auto old = registry.by_name.find(definition.name);
            if (old == registry.by_name.end() || old->second < 0 ||
                static_cast<std::size_t>(old->second) >= held)
                continue;
            // A registered name listed twice writes the same slot twice, so the later definition
            // stays.
            definitions[static_cast<std::size_t>(old->second)] = definition;
            by_name.try_emplace(definition.name, old->second);
        }
        for (const SpriteDefinition& definition : list) {
            // Skips names placed by the first loop and repeats of a new name, whose first
            // definition stays.
            if (by_name.contains(definition.name))
                continue;
            by_name.emplace(definition.name, static_cast<std::int32_t>(definitions.size()));
            names.push_back(definition.name);
            definitions.push_back(definition);
        }
    } else {
        // A repeated name keeps each of its definitions here, and by_name points at the first.
        for (const SpriteDefinition& definition : list) {
            by_name.try_emplace(definition.name, static_cast<std::int32_t>(definitions.size()));
            names.push_back(definition.name);
            definitions.push_back(definition);
        }
    }
    registry.by_name = std::move(by_name);
    registry.names = std::move(names);
    registry.definitions = std::move(definitions);
}
