/*
 * Copies the build's part ids into a fresh key, which also empties name; tunes, chip and options
 * are left out.
 */
#include "world/fighter/fighter_asset_key.h"

void fighter_asset_key(FighterAssetKey& key, const FighterBuildRecord& build)
{
    key = FighterAssetKey{};
    key.words[0] = build.body;
    key.words[1] = build.leg;
    for (int k = 0; k < 4; ++k) {
        key.words[2 + k] = build.weapons[k];
    }
    key.words[6] = build.color;
    key.words[7] = build.sticker;
}
