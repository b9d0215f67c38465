#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

// Lines of files an earlier run left are cut to this while reading (ours are at most about
// 65,543 bytes), so a damaged file cannot make one line as large as itself.
inline constexpr std::size_t kReportFileLineMax = 131072;

// Each line of text, split at line feeds and cut to kReportFileLineMax bytes; a last line
// without its line feed counts, an empty piece after the last line feed does not.
using ReportLineTaker = std::function<void(std::string_view line)>;
void for_each_report_line(std::string_view text, const ReportLineTaker& take);
// The same over the regular file at path, read in pieces up to its first max_bytes bytes;
// false when it cannot be opened.
bool for_each_report_file_line(const std::string& path, const ReportLineTaker& take,
                               std::uint64_t max_bytes = std::numeric_limits<std::uint64_t>::max());
