#pragma once

// The motion family: every motion set of the copy (assets of kind 4) as motion/<stem>.sexp,
// its clips renumbered, rotate and translate curves in the port frame, with one
// "motion-set" manifest line each.

#include <cstdint>
#include <string>
#include <vector>

namespace extract {

inline constexpr std::uint32_t kMotionAssetKind = 4;

// One set's file text and what its manifest line and the summary need.
struct MotionSetText {
    std::string text;
    std::uint32_t slots = 0;
    std::size_t clips = 0;
    int warnings = 0;
};

// The text of the motion file of asset's bytes (label is where they come from). False, with
// nothing built, for a buffer the family skips: 392 bytes (a leg attachment asset) or 11
// and fewer. Prints the set's warnings on standard error.
bool write_motion_set(const std::vector<std::uint8_t>& bytes, std::int32_t asset, const std::string& label,
                      MotionSetText& out);

} // namespace extract
