#pragma once

#include <string>

#include "packs/cook_plan.h"
#include "packs/cooked_model_set.h"

// A section index past this fills nothing; the game's model check refuses such a node.
inline constexpr long kModelSectionLimit = 65535;

// Reads data_folder + "/" + asset.name, one extracted glTF file, into set: its objects are
// replaced and asset and first_slot set. A file that cannot be read, or that cgltf's
// check refuses (an accessor or view outside its buffer), fails with "can't read " and
// the path, leaving set as it was.
bool cook_model(const std::string& data_folder, const PackPlanItem& asset, CookedModelSet& set,
                std::string& error);
