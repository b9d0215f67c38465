#include "tables/tune_curve.h"

#include <cfloat>
#include <cmath>

#include "sexp/sexp_number_text.h"

namespace {

// Truncation toward zero to 64 bits, low 32 bits as unsigned. Values that do not fit
// in 64 bits give what the x86 conversion gives there: the indefinite integer, whose
// low 32 bits are 0.
uint32_t tune_wrap_u32(double value)
{
    if (!(value > -9223372036854775808.0 && value < 9223372036854775808.0)) {
        return 0;
    }
    return uint32_t(uint64_t(int64_t(value)));
}

double atom_double(bsexp::SexpRef node)
{
    if (!bsexp::sexp_node_valid(node) || bsexp::sexp_node_kind(node) != bsexp::kSexpAtom) {
        return 0.0;
    }
    return leading_double(bsexp::sexp_node_text(node));
}

double round_to_single(double value)
{
    // Out of float range the conversion is undefined; the float would be infinite.
    if (value > double(FLT_MAX)) {
        return double(HUGE_VALF);
    }
    if (value < -double(FLT_MAX)) {
        return -double(HUGE_VALF);
    }
    return double(float(value));
}

double atom_single(bsexp::SexpRef node)
{
    return round_to_single(atom_double(node));
}

// The modes differ only in the fallback's mode and in how the three values read.
constexpr TableCurveRule<TuneCurve> tune_curve_rule(uint8_t mode, double (*value)(bsexp::SexpRef))
{
    return {
        .fallback = TuneCurve{mode},
        .min_children = 6,
        .head = {},
        .plain_base = false,
        .value = value,
        .integer = bsexp::sexp_node_int,
    };
}

} // namespace

float part_curve_value(const TuneCurve& curve, int32_t tune)
{
    const double t = std::fabs(double(tune));
    const double s = tune >= 0 ? 1.0 : double(curve.negative);

    double b = curve.base;
    double m = curve.at_mid;
    double x = curve.at_max;
    uint32_t m_int = 0;
    uint32_t x_int = 0;
    if (curve.mode == 1) {
        m_int = tune_wrap_u32(m);
        x_int = tune_wrap_u32(x);
        b = double(tune_wrap_u32(b));
        m = double(m_int);
        x = double(x_int);
    }

    double added = 0.0;
    if (curve.mid == 0) {
        added = (t / kTuneMax) * x;
    } else if (curve.mid == kTuneMax) {
        added = (t / kTuneMax) * m;
    } else if (t < double(curve.mid)) {
        added = (t / double(curve.mid)) * m;
    } else {
        // The integer curve takes the difference modulo 2^32, so a falling second
        // segment turns into a huge rise that the clamp below catches.
        const double d = curve.mode == 1 ? double(uint32_t(x_int - m_int)) : x - m;
        added = ((t - double(curve.mid)) / (double(kTuneMax) - double(curve.mid))) * d + m;
    }

    const double v = b + added * s;
    // Converting a double beyond the float range is undefined; the float would be
    // infinite and clamp anyway.
    if (std::isnan(v) || v < -double(FLT_MAX)) {
        return 0.0f;
    }
    if (v > double(FLT_MAX)) {
        return kCurveValueMax;
    }
    const float value = float(v);
    if (value < 0.0f) {
        return 0.0f;
    }
    if (value > kCurveValueMax) {
        return kCurveValueMax;
    }
    return value;
}

constinit const TableCurveRule<TuneCurve> kTuneCurveSingle = tune_curve_rule(0, atom_single);
constinit const TableCurveRule<TuneCurve> kTuneCurveInteger = tune_curve_rule(1, atom_double);
constinit const TableCurveRule<TuneCurve> kTuneCurveDouble = tune_curve_rule(2, atom_double);
