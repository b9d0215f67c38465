/*
 * A non-blocking inotify descriptor watches one file, and take() empties its queue and counts the
 * open events.
 */
#include "support/open_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace qt_test {

OpenWatch::OpenWatch(const std::filesystem::path& file) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    // A watch that can't be added, as for a file that doesn't exist, closes the descriptor, so
    // ok() turns false instead of take() staying at 0.
    if (fd_ >= 0 && inotify_add_watch(fd_, file.c_str(), IN_OPEN) < 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

OpenWatch::~OpenWatch()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int OpenWatch::take()
{
    int count = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            count += (event->mask & IN_OPEN) != 0 ? 1 : 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return count;
}

} // namespace qt_test
