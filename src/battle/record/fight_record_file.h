#pragma once

#include <string>
#include <string_view>

// Writes a record (either form) to path whole: a temporary beside it, then renamed, so a
// crash mid-write never leaves half a record under the name. False with the reason in error.
bool fight_record_save(const std::string& path, std::string_view record, std::string& error);
