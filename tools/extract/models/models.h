#pragma once

// The models family: every model set of the copy as a glTF model under models/mechs,
// models/stages or models/misc, with one "model-set" manifest line each.

#include <cstdint>
#include <map>
#include <set>

#include "setup/game_disc.h"

namespace extract {

// Which sets are machine parts or stage models, and the paint a part without a texture set
// of its own wears, all from the executable's tables.
struct ModelSetRoles {
    std::set<std::int32_t> mech_sets;
    std::map<std::int32_t, std::int32_t> preview_paints; // part asset -> texture set
    std::set<std::int32_t> stage_sets;
};

ModelSetRoles collect_model_set_roles(const GameDisc& disc);

} // namespace extract
