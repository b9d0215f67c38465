#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/hud/reaction_profile.h"

namespace hud {

// The identity, pilot, chip and reaction tables the barks speak from; in each list the
// position is the id of the form the entry came from.
struct HudIdentityTables {
    std::vector<std::string> identity_names_en;
    std::vector<std::string> identity_names;
    std::vector<std::int32_t> identity_sprites;
    std::vector<std::int32_t> pilot_identities;
    std::vector<std::int32_t> pilot_gantrek_identities;
    std::vector<std::int32_t> pilot_reactions;
    std::vector<std::int32_t> chip_bark_profiles;
    std::vector<std::int32_t> chip_families;
    std::vector<std::string> chip_names;
    std::vector<ReactionProfile> reaction_profiles;
};

} // namespace hud
