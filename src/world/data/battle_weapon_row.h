/*
 * Groups a weapon's fixed numbers with the stats that change with its tune: the curve members need
 * a tune level to give a value, the plain integers are the same at every tune. In a default row
 * every curve evaluates to 0.
 */
#pragma once

#include <cstdint>

#include "world/data/battle_tune_curve.h"

// A "weapon" row of the arm or back weapons table.
struct BattleWeaponRow {
    std::int32_t geometry = 0;
    BattleTuneCurve weight;
    std::int32_t behavior = 0; // 0..4 shots, 5 laser, 6 melee
    std::int32_t delivery = 0; // 0 straight, 1 rotating, 2 guided
    std::int32_t lock_rule = 0;
    std::int32_t impact = 0;
    std::int32_t impact_alt = 0;
    std::int32_t impact_fx = 0;
    std::int32_t muzzle_fx = 0;
    std::int32_t shot_model = 0;
    std::int32_t elevation_deg = 0;
    std::int32_t refire_frames = 0;
    std::int32_t shot_life = 0;
    std::int32_t shot_speed = 0;
    std::int32_t beam_length = 0;
    std::int32_t beam_rate = 0;
    std::int32_t spread_deg = 0;
    // A plain number beside a tuned curve, like the minimums below; evaluating the curve does not
    // apply it, since that only floors at 0.
    std::int32_t turn_min_deg = 0;
    BattleTuneCurve turn_deg;
    std::int32_t shots_min = 0;
    BattleTuneCurve shots;
    std::int32_t damage_min = 0;
    BattleTuneCurve damage;
    BattleTuneCurve blast_radius_end;
    std::int32_t blast_radius_start = 0;
    BattleTuneCurve impact_frames;
    BattleTuneCurve impact_damage;
    std::int32_t resource_min = 0;
    BattleTuneCurve resource;
    BattleTuneCurve recharge_frames;
    BattleTuneCurve stagger;
    BattleTuneCurve knockback;
    BattleTuneCurve break_chance;
};
