#pragma once

#include <string>
#include <vector>

#include "battle/effects/effect_emitter.h"

// One effect: a name and the emitters it starts.
struct EffectEntry {
    std::string name;
    std::vector<EffectEmitter> emitters;
    friend bool operator==(const EffectEntry&, const EffectEntry&) = default;
};
