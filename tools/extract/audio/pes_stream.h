#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "setup/extract_context.h"

namespace extract {

// The packet payloads of one stream of an MPEG-1 program stream, joined in file order
// (MPEG-2 pack headers are stepped over). A packet that runs past the end ends the scan.
// Empty once the context's cancel is raised (looked at every MiB of the scan; null: no
// cancel).
std::vector<std::uint8_t> extract_pes_stream(std::span<const std::uint8_t> program, std::uint8_t stream_id,
                                             const ExtractContext* context = nullptr);

} // namespace extract
