/*
 * Hands path and text on unchanged and returns the shared writer's result.
 */
#include "extract/text/text_file.h"

#include "setup/extract_write.h"

namespace extract {

bool write_text_file(const std::string& path, std::string_view text)
{
    return write_file_in_place(path, text);
}

} // namespace extract
