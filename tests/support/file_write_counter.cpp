/*
 * An inotify watch set up in the constructor queues events in the kernel, and take() drains that
 * queue without blocking and counts the records carrying the wanted name.
 */
#include "support/file_write_counter.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <utility>

namespace qt_test {

FileWriteCounter::FileWriteCounter(const std::filesystem::path& folder, std::string name)
    : name_(std::move(name))
{
    fd_ = inotify_init1(IN_NONBLOCK);
    if (fd_ >= 0)
        inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
}

FileWriteCounter::~FileWriteCounter()
{
    if (fd_ >= 0)
        close(fd_);
}

int FileWriteCounter::take()
{
    // The descriptor is non-blocking, so an empty queue makes read fail and ends the count.
    int count = 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0)
            return count;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && name_ == event->name)
                ++count;
            // Records vary in length: len covers the padded name after the fixed header.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace qt_test
