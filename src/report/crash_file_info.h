#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kCrashStackLinesMax = 64;
inline constexpr std::size_t kCrashStackLineMax = 200;

// What a crash file says about the run it ended.
struct CrashFileInfo {
    std::string reason;
    std::string log_path;
    std::string context; // the run's session facts as one line of JSON
    std::vector<std::string> stack;
};

// True when the file opened and its first line is the crash file's header; info is filled
// as far as the file goes.
bool read_crash_file(const std::string& path, CrashFileInfo& info);
// The same over the file's bytes.
bool crash_info_from_text(std::string_view text, CrashFileInfo& info);
