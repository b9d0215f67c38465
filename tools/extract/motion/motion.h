#pragma once

// The motion family: every motion set of the copy (assets of kind 4) as motion/<stem>.sexp,
// its clips renumbered, rotate and translate curves in the port frame, with one
// "motion-set" manifest line each.

#include <cstdint>
#include <string>
#include <vector>

#include "setup/extract_context.h"
#include "sexp/sexp_file.h"

namespace extract {

inline constexpr std::uint32_t kMotionAssetKind = 4;
// The largest set text written: the cook reads no larger motion file.
inline constexpr std::uint64_t kMotionTextBytesMax = bsexp::kDataFileBytesMax;

// One set's file text and what its manifest line and the summary need.
struct MotionSetText {
    std::string text;
    std::uint32_t slots = 0;
    std::size_t clips = 0;
    int warnings = 0;
};

// The text of the motion file of asset's bytes (label is where they come from). False, with
// nothing built, for a buffer the family skips: 392 bytes (a leg attachment asset) or 11
// and fewer; once the context's cancel is raised (null: no cancel); and, with one warning
// and a message naming the asset and its counts, for a damaged set whose clips' track
// records pass its bytes or whose text passes kMotionTextBytesMax. Prints the set's warnings
// on standard error.
bool write_motion_set(const std::vector<std::uint8_t>& bytes, std::int32_t asset, const std::string& label,
                      MotionSetText& out, const ExtractContext* context = nullptr);

} // namespace extract
