/*
 * Keeps report texts on disk until an upload gets a final answer. The file name carries the
 * report's id and its count of failed tries, so no separate index is needed, and a retry writes a
 * new file with a higher count before the old one is deleted. The scan works through the folder
 * oldest first, and the limits on age, tries and number of files bound what can pile up. Consent
 * is asked again around the slow steps, because it may be withdrawn on another thread.
 */
#include "report/report_outbox.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <system_error>
#include <utility>

#include <SDL3/SDL_log.h>

#include "base/path_from_utf8.h"
#include "base/stale_temporaries.h"
#include "base/whole_file_write.h"
#include "report/report_send.h"
#include "report/report_state.h"
#include "sexp/regular_file.h"

namespace {

namespace fs = std::filesystem;

// An upload text is at most about 2.5 MiB; anything far larger is not ours.
constexpr std::uint64_t kOutboxFileMax = 64ull * 1024 * 1024;
constexpr auto kOutboxAgeMax = std::chrono::hours(24 * 30);

fs::file_time_type outbox_write_time(const fs::path& path)
{
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(path, error);
    // An unreadable time counts as the earliest, so such a file sorts first and the scan deletes
    // it as too old.
    return error ? fs::file_time_type::min() : time;
}

void outbox_remove(const fs::path& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

} // namespace

std::string outbox_folder()
{
    const std::string& folder = reports_folder();
    return folder.empty() ? std::string() : folder + "outbox/";
}

// "abc.2" gives id "abc" and count 2, "abc" gives count 3, and both "abc." and "abc.-1" give count
// 0. Splitting at the last full stop lets the id contain others.
OutboxName outbox_name_parts(const std::string& stem)
{
    OutboxName name;
    const std::size_t dot = stem.rfind('.');
    if (dot == std::string::npos) {
        name.id = stem;
        name.count = kOutboxTriesMax;
        return name;
    }
    name.id = stem.substr(0, dot);
    const char* first = stem.data() + dot + 1;
    // Digits only: a sign read as one would let a count below zero take endless tries.
    if (first == stem.data() + stem.size() || *first < '0' || *first > '9') {
        name.count = 0;
        return name;
    }
    const auto [end, problem] = std::from_chars(first, stem.data() + stem.size(), name.count);
    (void)end;
    if (problem == std::errc::result_out_of_range)
        name.count = kOutboxTriesMax;
    else if (problem != std::errc())
        name.count = 0;
    return name;
}

fs::path store_report_in_outbox(const std::string& text, const std::string& id, std::int32_t count,
                                const fs::path& replacing)
{
    if (reports_folder().empty() || count >= kOutboxTriesMax) {
        SDL_Log("report: tried %d times; dropped", int(count));
        return {};
    }
    // A report the user took back is not kept: consent may go at any moment on the main thread.
    if (!reports_on())
        return {};
    const std::string folder = outbox_folder();
    const std::vector<fs::path> waiting = list_outbox(folder, "", ".json");
    // replacing is matched by path equality, so it must be spelled as list_outbox returns it. With
    // ten files waiting and one of them being replaced, nine others count and the new file is
    // accepted. The empty default matches nothing.
    const std::size_t others =
        waiting.size() - std::size_t(std::count(waiting.begin(), waiting.end(), replacing));
    if (others >= kOutboxFilesMax) {
        SDL_Log("report: the outbox is full; this one is dropped");
        return {};
    }
    const std::string path = folder + id + "." + std::to_string(count) + ".json";
    std::string error;
    if (!write_file_whole(path, text, error))
        return {};
    // The clear may have run while the file was written.
    if (!reports_on()) {
        outbox_remove(path_from_utf8(path));
        return {};
    }
    return path_from_utf8(path);
}

bool outbox_has_room()
{
    const std::string folder = outbox_folder();
    return !folder.empty() && list_outbox(folder, "", ".json").size() < kOutboxFilesMax;
}

std::vector<fs::path> list_outbox(const std::string& folder, const std::string& prefix,
                                  const std::string& extension)
{
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    const fs::path wanted = path_from_utf8(extension);
    std::error_code error;
    // A missing folder sets error at once and gives an empty list; an error midway ends the walk
    // with what was found so far.
    for (fs::directory_iterator it(path_from_utf8(folder), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        // A link is not followed: it could lead anywhere.
        if (!fs::is_regular_file(it->symlink_status(ignored)))
            continue;
        const fs::path name = it->path().filename();
        // extension() is only the part from the last full stop, so "abc.2.json" matches ".json"
        // whatever its count.
        if (name.native().compare(0, prefix.size(), prefix) != 0 || name.extension() != wanted)
            continue;
        found.emplace_back(outbox_write_time(it->path()), it->path());
    }
    // Each time read once: a file touched while sorting cannot unsettle the order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<fs::path> paths;
    paths.reserve(found.size());
    for (auto& entry : found)
        paths.push_back(std::move(entry.second));
    return paths;
}

bool outbox_older_first(const fs::path& a, const fs::path& b)
{
    return outbox_write_time(a) < outbox_write_time(b);
}

void clear_outbox()
{
    const std::string& reports = reports_folder();
    if (reports.empty())
        return;
    for (const fs::path& path : list_outbox(outbox_folder(), "", ".json"))
        outbox_remove(path);
    // The pictures lie in the reports folder itself, not in the outbox, so they need a listing of
    // their own.
    for (const fs::path& path : list_outbox(reports, "shot-", ".png"))
        outbox_remove(path);
    outbox_remove(path_from_utf8(reports + "shot.png"));
}

std::string read_report_file(const fs::path& path)
{
    std::string bytes;
    if (read_regular_file(path.native(), kOutboxFileMax, bytes) != RegularFileResult::ok)
        return {};
    return bytes;
}

void report_outbox_scan()
{
    const std::string folder = outbox_folder();
    if (folder.empty())
        return;
    remove_stale_temporaries(folder, ".json");
    const fs::file_time_type cutoff = fs::file_time_type::clock::now() - kOutboxAgeMax;
    for (const fs::path& path : list_outbox(folder, "", ".json")) {
        // Asked before each file, since an upload can take long enough for consent to go in
        // between.
        if (!reports_on())
            return;
        const OutboxName name = outbox_name_parts(path.stem().native());
        const fs::file_time_type written = outbox_write_time(path);
        const std::string text = read_report_file(path);
        // An empty text stands for a file that is empty, unreadable or over the size limit; none
        // of these can be sent, so the file is deleted.
        if (written < cutoff || text.empty()) {
            outbox_remove(path);
            continue;
        }
        // The file goes only once the upload has an answer: a run killed meanwhile keeps it.
        const std::int32_t result = log_send_result(text, "kept report");
        if (report_status_retryable(result)) {
            // After a failed try "abc.1.json" becomes "abc.2.json". From "abc.2.json" the count
            // would be 3, which the store refuses, so the removal below ends that report.
            store_report_in_outbox(text, name.id, name.count + 1, path);
            outbox_remove(path);
            // Stopping here leaves the remaining files with their counts unchanged, so a server
            // that is down costs only one report a try in this scan.
            return;
        }
        outbox_remove(path);
    }
}
