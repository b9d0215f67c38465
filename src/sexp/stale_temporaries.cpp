/*
 * Deletes the temporary files of a folder whose writing process, named by the process id in the
 * file name, no longer exists.
 */
#include "sexp/stale_temporaries.h"

#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "base/whole_file_write.h"

namespace bsexp {

// Reads the number between the stem's last dot and a '-': a stem "a.41-7" gives 41 once
// is_temporary_for accepts the name for "a". 0 means no writer was found.
long temporary_writer(std::string_view name)
{
    if (name.size() <= kTemporarySuffix.size())
        return 0;
    const std::string_view stem = name.substr(0, name.size() - kTemporarySuffix.size());
    const std::size_t dot = stem.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || !is_temporary_for(name, name.substr(0, dot)))
        return 0;
    const std::string_view middle = stem.substr(dot + 1);
    long pid = 0;
    const auto [end, problem] = std::from_chars(middle.data(), middle.data() + middle.size(), pid);
    return problem == std::errc() && end != middle.data() + middle.size() && *end == '-' ? pid : 0;
}

void remove_stale_temporaries(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const long pid = temporary_writer(it->path().filename().native());
        std::error_code ignored;
        // symlink_status: a link named like a temporary is removed itself, never followed.
        if (pid <= 0 || !fs::is_regular_file(it->symlink_status(ignored)))
            continue;
        // Signal 0 only probes for the process. EPERM also makes kill fail, but for a process that
        // exists, so only ESRCH allows the removal.
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove(it->path(), ignored);
    }
}

} // namespace bsexp
