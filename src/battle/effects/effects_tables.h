#pragma once

#include <cstdint>
#include <vector>

#include "battle/effects/effect_entry.h"
#include "battle/effects/effect_set.h"
#include "battle/effects/flare_cell.h"
#include "battle/effects/flare_piece.h"
#include "battle/effects/impact_fx.h"
#include "battle/effects/particle_record.h"
#include "battle/effects/shot_look.h"
#include "battle/effects/sprite_kind.h"

// The read-only table part of a fight's effects, from tables/effects.sexp; lists are
// indexed by the ids the file gives.
struct EffectsTables {
    static constexpr int kFlareCells = 12;
    static constexpr int kFootStates = 15;
    static constexpr int kFootGroups = 3;
    static constexpr int kArcSides = 4;
    static constexpr int kArcs = 4;
    static constexpr int kBodyClasses = 7;
    static constexpr int kGlowColumns = 2;
    static constexpr int kLamps = 4;

    std::vector<ParticleRecord> particles;
    std::vector<EffectEntry> effects;
    std::vector<EffectSet> effect_sets;
    std::vector<SpriteKind> sprite_kinds;
    FlareCell flare_cells[kFlareCells];
    std::vector<FlarePiece> flare_pieces;
    std::vector<ImpactFx> impact_fx; // by a weapon's impact-look number
    // [motion state][leg group]: an effect-set id, -1 none.
    std::int32_t foot_landings[kFootStates][kFootGroups] = {};
    std::vector<ShotLook> shot_looks;        // by a weapon's shot-look number
    float arc_delays[kArcSides][kArcs] = {}; // in updates
    std::int32_t lamp_glow_models[kBodyClasses][kGlowColumns] = {};
    std::int32_t lamp_glow_columns[kLamps] = {};

    friend bool operator==(const EffectsTables&, const EffectsTables&) = default;
};
