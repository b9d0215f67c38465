#pragma once

#include <cstdint>
#include <string>

#include "world/fighter/fighter_build_record.h"

// The part ids of a build that decide which models, motions and attachments a
// fight must load: body, leg, the four weapons, colour and sticker.
struct FighterAssetKey {
    std::int32_t words[8] = {-1, -1, -1, -1, -1, -1, 0, -1};
    std::string name;
};

// The key of a build; it depends on nothing but the build.
void fighter_asset_key(FighterAssetKey& key, const FighterBuildRecord& build);
