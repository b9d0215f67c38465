#pragma once

#include <cstdint>
#include <string>

#include "setup/xbe_image.h"

namespace extract {

// Where the next curve of a scene track lies in the executable: its header in the key run
// and its first value in the value run. A key address of 0 means the track has no curve.
struct XbeCurveReader {
    const XbeImage& xbe;
    std::uint32_t key_address = 0;
    std::uint32_t value_address = 0;
};

// "(curve 0x<kind> (times ...) (values ...))" with each value times scale, or "(none)";
// moves the reader past the curve. Unmapped bytes read 0 and are written like any other.
std::string write_curve(XbeCurveReader& reader, float scale);

// "\n    (<name>" and three curves, each on a line of its own, then ")".
std::string write_curve_set(XbeCurveReader& reader, const std::string& name, float scale_x, float scale_y,
                            float scale_z);

} // namespace extract
