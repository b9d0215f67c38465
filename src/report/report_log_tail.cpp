/*
 * Reads the end of a run log into a list of short, scrubbed lines. The path is first resolved and
 * checked against the logs folder, then the resolved path is opened, its last bytes are read and
 * the text is split. A path that is refused or a file that cannot be opened gives the single
 * placeholder line instead of an empty list.
 */
#include "report/report_log_tail.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "base/path_from_utf8.h"
#include "report/scrub_user_folder.h"
#include "sexp/regular_file.h"

namespace {

constexpr std::size_t kLogLineMax = 400;
constexpr std::size_t kLogLinesKept = 2000;

bool is_run_log_name(const std::string& name)
{
    // The shortest name that passes is "run-.log", with nothing between prefix and ending.
    return name.size() >= 8 && name.compare(0, 4, "run-") == 0 &&
           name.compare(name.size() - 4, 4, ".log") == 0;
}

// The folder as weakly_canonical gives it, without a trailing separator.
std::filesystem::path resolved_folder(const std::string& folder, std::error_code& error)
{
    std::filesystem::path path = std::filesystem::weakly_canonical(path_from_utf8(folder), error);
    // A path ending in a separator has an empty last element and would never equal the parent_path
    // of a file, so "/a/logs/" is brought to "/a/logs" here.
    if (!path.has_filename())
        path = path.parent_path();
    return path;
}

// The bytes from offset to the end of the open file, as far as they can be read.
std::string read_log_from(int fd, off_t offset, off_t size)
{
    std::string bytes(std::size_t(size - offset), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        // pread may return fewer bytes than asked, so the loop goes on from done. Zero means the
        // file has become shorter since its size was taken, and the resize below then drops the
        // unfilled end.
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, offset + off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += std::size_t(got);
    }
    bytes.resize(done);
    return bytes;
}

} // namespace

std::string report_log_path_checked(const std::string& log_path, const std::string& logs_folder)
{
    if (log_path.empty() || logs_folder.empty())
        return {};
    std::error_code error;
    const std::filesystem::path folder = resolved_folder(logs_folder, error);
    if (error || folder.empty())
        return {};
    const std::filesystem::path file = std::filesystem::weakly_canonical(path_from_utf8(log_path), error);
    // Both sides are resolved, so a link inside the folder that leads elsewhere is judged by its
    // target. A file in a subfolder fails too, as its parent is not the folder itself.
    if (error || file.parent_path() != folder || !is_run_log_name(file.filename().native()))
        return {};
    // weakly_canonical also accepts a path that does not exist, so this is where a missing file or
    // a directory is turned away.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error)))
        return {};
    return file.native();
}

std::vector<std::string> report_log_lines_of(std::string_view tail, bool cut_start)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    bool first = true;
    while (true) {
        const std::size_t end = tail.find('\n', start);
        std::string_view piece =
            tail.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The first piece of a cut tail is most likely the end of a longer line, so it is left
        // out. "xx\nab\r\ncd" with cut_start gives "ab" and "cd".
        if (!(first && cut_start)) {
            if (!piece.empty() && piece.back() == '\r')
                piece.remove_suffix(1);
            lines.push_back(scrub_user_folder(piece.substr(0, kLogLineMax)));
        }
        first = false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    if (lines.size() > kLogLinesKept)
        lines.erase(lines.begin(), lines.end() - std::ptrdiff_t(kLogLinesKept));
    return lines;
}

std::vector<std::string> report_log_lines(const std::string& log_path, const std::string& logs_folder)
{
    const std::string checked = report_log_path_checked(log_path, logs_folder);
    RegularFileResult why = RegularFileResult::ok;
    const int fd = checked.empty() ? -1 : open_regular_file(checked, why);
    if (fd < 0)
        return {kNoRunLog};
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return {kNoRunLog};
    }
    // The main thread may still be appending: the tail is what the file held at the stat.
    const off_t size = status.st_size;
    // A log of 60000 bytes is read from offset 10848; one of 49152 bytes or less is read from its
    // start and keeps its first line.
    const off_t offset = size > off_t(kReportLogTailBytes) ? size - off_t(kReportLogTailBytes) : 0;
    const std::string tail = read_log_from(fd, offset, size);
    ::close(fd);
    return report_log_lines_of(tail, offset > 0);
}
