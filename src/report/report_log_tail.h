#pragma once

#include <string>
#include <string_view>
#include <vector>

// How much of the run log's end a report reads.
inline constexpr std::size_t kReportLogTailBytes = 49152;
inline constexpr const char* kNoRunLog = "(no run log)";

// log_path when it resolves (links followed) to a file named "run-*.log" directly inside
// logs_folder; empty otherwise. The path comes from files an earlier run left, so it may
// name anything.
std::string report_log_path_checked(const std::string& log_path, const std::string& logs_folder);

// The lines of a log's last bytes: split at line feeds, the first piece dropped when the
// tail began inside the file, one carriage return stripped, each cut to 400 bytes and
// scrubbed, the last 2000 kept.
std::vector<std::string> report_log_lines_of(std::string_view tail, bool cut_start);

// The lines of the end of the run log at log_path, or the one line "(no run log)".
std::vector<std::string> report_log_lines(const std::string& log_path, const std::string& logs_folder);
