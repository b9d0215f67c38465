#pragma once

// Reading files that come from outside (packs, routes, scripts): only regular files are
// read, opened so that a FIFO or a device can't block the open, and never more than the
// caller's bound.

#include <cstdint>
#include <string>

enum class RegularFileResult { ok, cannot_open, not_regular, too_large, cannot_read };

// A read-only descriptor of path when it names a regular file (symbolic links followed);
// -1 otherwise, with why. The caller closes it.
int open_regular_file(const std::string& path, RegularFileResult& why);

// The whole content of the regular file at path when it holds at most max_bytes.
RegularFileResult read_regular_file(const std::string& path, std::uint64_t max_bytes, std::string& bytes);

// "can't read <path>", with ": not a regular file" or ": larger than <max_bytes> bytes"
// when that is why.
std::string regular_file_error(const std::string& path, RegularFileResult why, std::uint64_t max_bytes);
