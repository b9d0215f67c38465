#pragma once

#include <string>

struct PackFile;
struct SceneEnding;

// Fills the ending from "tables/scene_ending.sexp" of the core pack: shots 8..18 and the
// last shot's beeps. False, with loaded left 0, only when the table cannot be read.
bool load_scene_ending(SceneEnding& ending, const PackFile& core, std::string& error);
