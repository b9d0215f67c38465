#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "brindle/sprites/sprite_definition.h"

// Sprite definitions by id (0-based position), with lookup by name. A merge keeps the
// ids of registered names when it can.
struct SpriteRegistry {
    std::unordered_map<std::string, std::int32_t> by_name; // first id of each name
    std::vector<std::string> names;                        // id order
    std::vector<SpriteDefinition> definitions;             // id order
};

// The id of the name, -1 when absent.
std::int32_t sprite_index_of(const SpriteRegistry& registry, const std::string& name);
// The definition at the id; null when the id is out of range. Valid until the registry
// next changes.
const SpriteDefinition* sprite_at(const SpriteRegistry& registry, std::int32_t id);
const SpriteDefinition* find_sprite(const SpriteRegistry& registry, const std::string& name);
// Replaces by_name and names; a repeated name takes a place in names and keeps its first
// id. The definitions stay.
void set_sprite_names(SpriteRegistry& registry, const std::vector<std::string>& names);
// The id of the name, appended to the names when absent.
std::int32_t sprite_id(SpriteRegistry& registry, const std::string& name);
// Replaces the contents with the list, keeping every registered id when each registered
// name is in the list (new names are appended); else ids follow the list's order.
void merge_sprite_definitions(SpriteRegistry& registry, const std::vector<SpriteDefinition>& list);
