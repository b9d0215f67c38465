#pragma once

#include <cstdint>
#include <string>

class PackLibrary;
struct EffectsState;
struct Renderer;
struct Scenery;

// Loads an area's stage and fighter slot 0's model of build; false with the reason in error.
bool stage_load(Scenery& scenery, Renderer& renderer, PackLibrary& packs, std::int32_t area,
                std::int32_t build, std::string& error);
// Loads fighter slot 1..5's model of build; false for another slot or a failed load.
bool fighter_reload(Scenery& scenery, Renderer& renderer, PackLibrary& packs, int slot, std::int32_t build,
                    std::string& error);
// Loads the effects' tables, textures and meshes.
bool fx_load(EffectsState& effects, PackLibrary& packs, Scenery& scenery, Renderer& renderer,
             std::string& error);
