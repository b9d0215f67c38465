#pragma once

#include <string>
#include <vector>

#include "extract/text/command_array.h"

struct XbeImage;

namespace extract {

// Finds the 110 story conversations in EVENTSEG (checked against the talk-state table,
// in state order), then the bio, bark and maker scripts in .data, and where the
// executable stores each one's address. On false error says why; out holds what was
// found up to the failure.
bool extract_talks(const XbeImage& xbe, std::vector<CommandArray>& out, std::string& error);

} // namespace extract
