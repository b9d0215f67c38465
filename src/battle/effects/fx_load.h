#pragma once

#include <string>

class PackLibrary;
struct FxState;
struct Renderer;
struct Scenery;

// The effects of one fight into a freshly created state: the effects table, the seven
// effect model sets with their meshes, the eight effect texture sets into the scenery's
// texture cache, three texture ids and the special copies and meshes of the quad,
// facing-quad and trail drawing. Runs after the stage load has filled the scenery's
// manifest and texture names; its meshes carry the renderer's current scope, which the
// fight starts set to the fight's. False with the table's text or the model set's reason;
// texture-set problems only print an "effects: " line. Every pack it opens is erased from
// the library again.
bool fx_load(FxState& fx, PackLibrary& packs, Scenery& scenery, Renderer& renderer, std::string& error);
