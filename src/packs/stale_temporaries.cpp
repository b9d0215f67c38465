/*
 * Deletes leftover temporaries of pack writes whose process has ended. Each name in the folder is
 * parsed for its writer's process id, and a regular file goes only when the system knows no such
 * process. Errors end the walk or skip the file without being reported.
 */
#include "packs/stale_temporaries.h"

#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "base/whole_file_write.h"

namespace {

constexpr std::string_view pack_suffix = ".pack";

// The writer's process id of a temporary of a pack, or 0 when name is none.
pid_t temporary_writer(std::string_view name)
{
    if (name.size() <= kTemporarySuffix.size()) {
        return 0;
    }
    const std::string_view stem = name.substr(0, name.size() - kTemporarySuffix.size());
    const std::size_t dot = stem.rfind('.');
    if (dot == std::string_view::npos) {
        return 0;
    }
    // In "a.pack.12-3.tmp" the last dot of the stem parts the target "a.pack" from "12-3", whose
    // leading number is the process id.
    const std::string_view target = name.substr(0, dot);
    if (target.size() <= pack_suffix.size() ||
        target.substr(target.size() - pack_suffix.size()) != pack_suffix || !is_temporary_for(name, target)) {
        return 0;
    }
    const std::string_view middle = stem.substr(dot + 1);
    pid_t pid = 0;
    const auto [end, problem] = std::from_chars(middle.data(), middle.data() + middle.size(), pid);
    return problem == std::errc() && end != middle.data() + middle.size() && *end == '-' ? pid : 0;
}

bool process_gone(pid_t pid)
{
    // Signal 0 only probes. A process that may not be signalled fails with EPERM instead, and so
    // counts as running.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

void remove_stale_pack_temporaries(const std::string& packs_folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator it(packs_folder, error), end; !error && it != end; it.increment(error)) {
        const pid_t pid = temporary_writer(it->path().filename().native());
        std::error_code ignored;
        // from_chars accepts a minus sign, and kill takes zero or a negative number as a process
        // group, so only positive ids go on.
        if (pid > 0 && it->is_regular_file(ignored) && process_gone(pid)) {
            fs::remove(it->path(), ignored);
        }
    }
}
