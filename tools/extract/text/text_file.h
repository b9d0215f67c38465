#pragma once

#include <string>
#include <string_view>

namespace extract {

// Writes the text to the path in place (truncated, no temporary name, no folders made).
// True only once the flush and the close succeeded, so a disk that fills at the end never
// counts as a written file: the families' one in-place writer, write_file_in_place.
bool write_text_file(const std::string& path, std::string_view text);

} // namespace extract
