/*
 * Overwrites each kept id with the unasked mark, leaving the vector's size alone.
 */
#include "battle/scene/texture_key_ids.h"

#include <algorithm>

void texture_key_ids_reset(TextureKeyIds& kept)
{
    std::fill(kept.ids.begin(), kept.ids.end(), kTextureKeyUnasked);
}
