/*
 * Reads a crash file's text back into a CrashFileInfo. Both entry points feed lines to one reader,
 * which checks the header, takes keyed fields until the "stack" line, and keeps what follows as
 * stack lines.
 */
#include "report/crash_file_info.h"

#include "report/report_file_lines.h"

namespace {

constexpr std::string_view kCrashHeader = "quarrytide-crash 1";

// Takes a crash file's lines in order.
class CrashLineReader {
public:
    explicit CrashLineReader(CrashFileInfo& info) : info_(info) {}

    void take(std::string_view line)
    {
        if (!seen_header_) {
            seen_header_ = true;
            // Must match the whole line; after a wrong header every later line is ignored and info
            // stays untouched.
            header_ok_ = line == kCrashHeader;
            return;
        }
        if (!header_ok_)
            return;
        // Nothing leaves this state, so a stack line that starts with "log " can't overwrite a
        // field. Lines past the maximum are dropped and long ones cut.
        if (in_stack_) {
            if (info_.stack.size() < kCrashStackLinesMax)
                info_.stack.emplace_back(line.substr(0, kCrashStackLineMax));
            return;
        }
        if (line == "stack")
            in_stack_ = true;
        else if (!take_field(line, "reason ", info_.reason) && !take_field(line, "log ", info_.log_path))
            take_field(line, "context ", info_.context);
    }

    bool header_ok() const { return header_ok_; }

private:
    static bool take_field(std::string_view line, std::string_view key, std::string& field)
    {
        // The key includes its space, and a line shorter than the key simply doesn't match. A
        // repeated key replaces the earlier value.
        if (line.substr(0, key.size()) != key)
            return false;
        field.assign(line.substr(key.size()));
        return true;
    }

    CrashFileInfo& info_;
    bool seen_header_ = false;
    bool header_ok_ = false;
    bool in_stack_ = false;
};

} // namespace

bool read_crash_file(const std::string& path, CrashFileInfo& info)
{
    CrashLineReader reader(info);
    const bool opened = for_each_report_file_line(
        path, [&](std::string_view line) { reader.take(line); }, kCrashFileReadMax);
    return opened && reader.header_ok();
}

bool crash_info_from_text(std::string_view text, CrashFileInfo& info)
{
    CrashLineReader reader(info);
    for_each_report_line(text, [&](std::string_view line) { reader.take(line); });
    return reader.header_ok();
}
