/*
 * Turns text or a file's bytes into single lines for a callback. Both entry points push their
 * bytes through a gatherer, which carries an unfinished line from one piece to the next, and call
 * finish once at the end to hand over what is left.
 */
#include "report/report_file_lines.h"

#include <cerrno>

#include <unistd.h>

#include "sexp/regular_file.h"

namespace {

constexpr std::size_t kReadPiece = 65536;

// Gathers one line at a time from pieces, keeping at most kReportFileLineMax bytes of it.
class LineGatherer {
public:
    explicit LineGatherer(const ReportLineTaker& take) : take_(take) {}

    void feed(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const std::size_t end = bytes.find('\n');
            // Without a line feed the whole rest is kept for the next call: feeding "ab" and then
            // "c\nd" hands over "abc", and "d" waits for finish.
            keep(bytes.substr(0, end));
            if (end == std::string_view::npos)
                return;
            // The view points into line_, which is cleared right after, so a taker that needs the
            // text later must copy it.
            take_(line_);
            line_.clear();
            bytes.remove_prefix(end + 1);
        }
    }

    void finish()
    {
        if (!line_.empty())
            take_(line_);
        line_.clear();
    }

private:
    void keep(std::string_view piece)
    {
        // This cannot wrap below zero, since line_ never grows past the limit. At zero room the
        // rest of the line is discarded up to its line feed.
        const std::size_t room = kReportFileLineMax - line_.size();
        line_.append(piece.substr(0, room));
    }

    const ReportLineTaker& take_;
    std::string line_;
};

} // namespace

void for_each_report_line(std::string_view text, const ReportLineTaker& take)
{
    LineGatherer gatherer(take);
    gatherer.feed(text);
    gatherer.finish();
}

bool for_each_report_file_line(const std::string& path, const ReportLineTaker& take, std::uint64_t max_bytes)
{
    RegularFileResult why = RegularFileResult::ok;
    const int fd = open_regular_file(path, why);
    if (fd < 0)
        return false;
    LineGatherer gatherer(take);
    std::string piece(kReadPiece, '\0');
    std::uint64_t left = max_bytes;
    while (left > 0) {
        // With max_bytes 100000 the reads ask for at most 65536 and then 34464 bytes. A line cut
        // by this limit is still handed over by finish.
        const std::size_t want = left < piece.size() ? std::size_t(left) : piece.size();
        const ssize_t n = read(fd, piece.data(), want);
        if (n < 0 && errno == EINTR)
            continue;
        // A read error ends the file where it stands.
        if (n <= 0)
            break;
        left -= std::uint64_t(n);
        gatherer.feed(std::string_view(piece.data(), std::size_t(n)));
    }
    close(fd);
    gatherer.finish();
    return true;
}
