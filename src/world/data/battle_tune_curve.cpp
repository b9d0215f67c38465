/*
 * Turns a tune level into a stat. curve_value adds to the base an amount read off two straight
 * segments that meet at the knee, and the two public functions clamp that raw result, one as 16.16
 * and one as whole units.
 */
#include "world/data/battle_tune_curve.h"

#include "world/fixed/int_ops.h"
namespace {

constexpr std::int64_t kUnitsMax = 100000000;

__int128 curve_value(const BattleTuneCurve& c, std::int32_t tune)
{
    // Widened before negating, so even the lowest int32 has a magnitude.
    const __int128 m = tune < 0 ? -static_cast<__int128>(tune) : static_cast<__int128>(tune);
    const __int128 s = tune < 0 ? c.negative : 1;
    __int128 term = 0;
    if (c.mid == 0) {
        term = fixed::div_nearest(static_cast<__int128>(c.at_max) * m, 99);
    } else if (c.mid == 99) {
        // Handled apart because the last branch would divide by 99 - 99.
        term = fixed::div_nearest(static_cast<__int128>(c.at_mid) * m, 99);
    } else if (m < c.mid) {
        term = fixed::div_nearest(static_cast<__int128>(c.at_mid) * m, c.mid);
    } else {
        // With at_mid 10, at_max 40 and mid 50, tune 60 adds 10 + 30 * 10 / 49, rounded to 16.
        const __int128 span = static_cast<__int128>(c.at_max) - c.at_mid;
        term = c.at_mid + fixed::div_nearest(span * (m - c.mid), 99 - static_cast<__int128>(c.mid));
    }
    return c.base + s * term;
}

} // namespace

std::int32_t tune_curve_eval(const BattleTuneCurve& curve, std::int32_t tune)
{
    const __int128 v = curve_value(curve, tune);
    if (v > 2147483647) {
        return 2147483647;
    }
    return v < 0 ? 0 : static_cast<std::int32_t>(v);
}

std::int32_t tune_curve_units(const BattleTuneCurve& curve, std::int32_t tune)
{
    __int128 v = curve_value(curve, tune);
    if (v < 0) {
        v = 0;
    }
    v >>= 16;
    return v > kUnitsMax ? static_cast<std::int32_t>(kUnitsMax) : static_cast<std::int32_t>(v);
}
