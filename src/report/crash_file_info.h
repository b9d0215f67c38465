#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kCrashStackLinesMax = 64;
inline constexpr std::size_t kCrashStackLineMax = 200;
// The crash handler writes well under 100 KiB (a 64 KiB context, a 1 KiB log path, 65
// stack lines); past this a file holds nothing a report could use.
inline constexpr std::uint64_t kCrashFileReadMax = 256 * 1024;

// What a crash file says about the run it ended.
struct CrashFileInfo {
    std::string reason;
    std::string log_path;
    std::string context; // the run's session facts as one line of JSON
    std::vector<std::string> stack;
};

// True when the file opened and its first line is the crash file's header; info is filled
// as far as the file's first kCrashFileReadMax bytes go.
bool read_crash_file(const std::string& path, CrashFileInfo& info);
// The same over the file's bytes.
bool crash_info_from_text(std::string_view text, CrashFileInfo& info);
