/*
 * Finds and deletes temporaries that whole-file writes left in a folder. Both removers list the
 * folder, parse the writer's process id out of each name and ask the system whether that process
 * still runs. Errors are swallowed: a folder that can't be listed ends the loop, and a file that
 * can't be removed stays.
 */
#include "base/stale_temporaries.h"

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "base/whole_file_write.h"

namespace {

// Where the file's own name ends in "<file>.<pid>-<n>.tmp", or npos.
std::size_t target_end(std::string_view name)
{
    if (name.size() <= kTemporarySuffix.size())
        return std::string_view::npos;
    // The last dot before the suffix parts the file's own name from the id: "save.dat.123-4.tmp"
    // gives 8, the end of "save.dat".
    const std::size_t dot = name.substr(0, name.size() - kTemporarySuffix.size()).rfind('.');
    if (dot == std::string_view::npos || dot == 0 || !is_temporary_for(name, name.substr(0, dot)))
        return std::string_view::npos;
    return dot;
}

// A whole name counts: the manifest's temporaries are asked for by its full name.
bool ends_with(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// symlink_status: a link named like a temporary is removed itself, never followed.
void remove_regular_file(const std::filesystem::directory_entry& entry)
{
    std::error_code ignored;
    if (std::filesystem::is_regular_file(entry.symlink_status(ignored)))
        std::filesystem::remove(entry.path(), ignored);
}

bool writer_gone(long pid)
{
    // Signal 0 delivers nothing and just tests for the process. Any error but ESRCH counts as
    // alive, such as EPERM for another user's process.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

long temporary_writer(std::string_view name)
{
    const std::size_t dot = target_end(name);
    if (dot == std::string_view::npos)
        return 0;
    const std::string_view middle = name.substr(dot + 1, name.size() - kTemporarySuffix.size() - dot - 1);
    long pid = 0;
    const auto [end, problem] = std::from_chars(middle.data(), middle.data() + middle.size(), pid);
    // A number too large for long sets problem and gives 0, the same answer as for a name that is
    // no temporary.
    return problem == std::errc() && end != middle.data() + middle.size() && *end == '-' ? pid : 0;
}

void remove_stale_temporaries(const std::string& folder, std::string_view target_suffix)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().native();
        const long pid = temporary_writer(name);
        // Ids of 0 must stop here, as kill would take 0 for our own process group. With pid above
        // 0, target_end can't be npos.
        if (pid <= 0 || !ends_with(std::string_view(name).substr(0, target_end(name)), target_suffix))
            continue;
        if (writer_gone(pid))
            remove_regular_file(*it);
    }
}

void remove_leftover_temporaries(const std::string& folder, std::string_view target_suffix)
{
    namespace fs = std::filesystem;
    const std::string plain = std::string(target_suffix) + std::string(kTemporarySuffix);
    const long own = static_cast<long>(::getpid());
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().native();
        // The name must be longer than the suffix: for ".dat", "save.dat.tmp" goes but a file
        // called just ".dat.tmp" stays.
        if (name.size() > plain.size() && ends_with(name, plain)) {
            remove_regular_file(*it);
            continue;
        }
        const long pid = temporary_writer(name);
        if (pid > 0 && ends_with(std::string_view(name).substr(0, target_end(name)), target_suffix) &&
            (pid == own || writer_gone(pid)))
            remove_regular_file(*it);
    }
}
