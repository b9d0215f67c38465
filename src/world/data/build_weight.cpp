/*
 * Adds up a machine's weight from its build record: each part id picks a row, and that row's curve
 * is evaluated at the part's own tune. One function totals the whole build, the other only body
 * and legs without tuning.
 */
#include "world/data/build_weight.h"

#include "world/data/battle_tune_curve.h"
#include "world/fixed/int_ops.h"
#include "world/fixed/row_pick.h"

std::int32_t battle_build_weight(const CorePartTables& tables, const FighterBuildRecord& build)
{
    // Summed as int32 in wrapping arithmetic, as the tables' weights always were.
    std::int32_t total = 0;
    const auto add = [&](std::int32_t v) { total = fixed::wrap_add(total, v); };
    // A part with no row adds nothing, so an incomplete build still gets a total.
    if (const BattleBodyRow* body = fixed::pick_row(tables.bodies, build.body)) {
        add(tune_curve_eval(body->weight, build.body_tune));
    }
    if (const BattleLegRow* leg = fixed::pick_row(tables.legs, build.leg)) {
        add(tune_curve_eval(leg->weight, build.leg_tune));
    }
    if (const BattleTuneCurve* chip = fixed::pick_row(tables.chip_weights, build.chip)) {
        add(tune_curve_eval(*chip, build.chip_tune));
    }
    for (int k = 0; k < 4; ++k) {
        // Slots 0 and 1 index the arm table, 2 and 3 the back table, so the same id means
        // different weapons in each pair.
        const auto& weights = k < 2 ? tables.arm_weapon_weights : tables.back_weapon_weights;
        if (const BattleTuneCurve* w = fixed::pick_row(weights, build.weapons[k])) {
            add(tune_curve_eval(*w, build.weapon_tunes[k]));
        }
    }
    for (std::int32_t option : build.options) {
        if (const std::int32_t* w = fixed::pick_row(tables.option_weights, option)) {
            add(*w);
        }
    }
    return total;
}

std::int32_t build_base_weight(const CorePartTables& tables, const FighterBuildRecord& build)
{
    const BattleBodyRow* body = fixed::pick_row(tables.bodies, build.body);
    const BattleLegRow* leg = fixed::pick_row(tables.legs, build.leg);
    if (body == nullptr || leg == nullptr) {
        return 0;
    }
    // At tune 0 the added amount is 0 for a knee of 0..99, leaving each curve's base.
    return fixed::wrap_add(tune_curve_eval(leg->weight, 0), tune_curve_eval(body->weight, 0));
}
