#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "packs/fighter_table.h"

class PackLibrary;
struct Renderer;
struct Scenery;

// Fills the scenery for a stage selector: the core pack's tables with extra_builds appended
// to the fighter table's builds, the stage model set, fighter slot 0's model of build, the
// stage props and objects, and the textures of the stage pack and the "battle" pack, every
// pack closed again. Prints "stage N name: ..." on success; false with the failing step's
// reason in error.
bool stage_load(Scenery& scenery, Renderer& renderer, PackLibrary& packs, std::int32_t area,
                std::int32_t build, std::string& error, const std::vector<FighterBuild>& extra_builds);
// Loads fighter slot 1..5's model of build; false for another slot or a failed load.
bool fighter_reload(Scenery& scenery, Renderer& renderer, PackLibrary& packs, int slot, std::int32_t build,
                    std::string& error);
