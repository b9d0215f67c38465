#pragma once

// Writing a file whole: every settings, save, pack and capture writer goes through
// this, so an interrupted write never leaves a half-written file in place.

#include <string>
#include <string_view>

// The suffix every temporary of ours ends with; a temporary is named
// "<file name>.<pid>-<n>.tmp" in the destination folder, so two writers of one path
// never share one.
inline constexpr std::string_view kTemporarySuffix = ".tmp";

// Creates the missing parent folders, writes the bytes to a temporary of its own in
// the destination folder, flushes it to disk and renames it over path. On failure the
// old file is untouched, the temporary is removed, and error reads
// "can't write <path>: <reason>".
bool write_file_whole(const std::string& path, std::string_view bytes, std::string& error);

// True when name (a file name, not a path) is a temporary that write_file_whole makes
// for target (also a file name): "<target>.<digits>-<digits>.tmp".
bool is_temporary_for(std::string_view name, std::string_view target);
