#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "extract/text/command_array.h"

namespace extract {

struct SectionView;

// Appends, in address order, every command array of the section that starts in
// [from, to): records that pass their opcode's test, at least one text, ending at an end
// command. The scan resumes after each array found, else 4 bytes on.
void group_talks(const SectionView& section, std::uint32_t from, std::uint32_t to, std::string_view kind,
                 std::vector<CommandArray>& out);

} // namespace extract
