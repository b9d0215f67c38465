#pragma once

// The key-framed curve of the machines' motion data, shared by the motion sets, the weapon
// blocks and the scene curves: a 16-bit header (kind in the top three bits, key count in
// the rest) and the key times in one stream, the float values in another.

#include <cstdint>
#include <string>
#include <vector>

namespace extract {

inline constexpr std::uint32_t kMotionCurveKindMask = 0xE000;
inline constexpr std::uint32_t kMotionCurveCountMask = 0x1FFF;

// How many float values a curve of this kind with n keys holds.
std::uint32_t motion_curve_value_count(std::uint32_t kind, std::uint32_t n);

// One curve read's state over a set's bytes. A key cursor of 0 means "no curve"; ok only
// ever goes from true to false, when a read passes the end of data.
struct MotionCurveReader {
    const std::vector<std::uint8_t>* data = nullptr;
    std::uint32_t key = 0;
    std::uint32_t value = 0;
    bool ok = true;
};

// Reads the curve at the cursors and moves both past it (by the curve's full size, even when
// reads ran past the end, where times and values are 0): "(curve 0x<kind> (times ...)
// (values ...))", each value times scale; "(none)" with a key cursor of 0.
std::string write_motion_curve(MotionCurveReader& reader, float scale);
// The same, appended to out.
void append_motion_curve(MotionCurveReader& reader, float scale, std::string& out);

// write_motion_curve over loose cursors; ok is cleared when this read passes the end and is
// never set again.
std::string write_motion_curve_at(const std::vector<std::uint8_t>& data, std::uint32_t& key,
                                  std::uint32_t& value, bool& ok, float scale);

} // namespace extract
