/*
 * Stands in for four sync calls of the C library, so that a benchmark can tell how often its code
 * syncs and how long that takes. Each replacement goes through one helper, which makes the kernel
 * call and adds to that call's counter and to a time total shared by all four. The counters only
 * grow: a caller takes a tally before its run and hands it to sync_tally_since afterwards to get
 * the run's own share.
 */
#include "sync_count.h"

#include <atomic>
#include <chrono>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<std::int64_t> g_fsync{0};
std::atomic<std::int64_t> g_fdatasync{0};
std::atomic<std::int64_t> g_syncfs{0};
std::atomic<std::int64_t> g_sync_file_range{0};
std::atomic<std::int64_t> g_nanoseconds{0};

// The call made straight to the kernel, timed and counted.
long sync_counted(std::atomic<std::int64_t>& count, long number, long a, long b = 0, long c = 0, long d = 0)
{
    // Counted before the call, so a sync that fails counts too. Relaxed order is enough, as the
    // counters are plain sums that guard no other data.
    count.fetch_add(1, std::memory_order_relaxed);
    const auto start = std::chrono::steady_clock::now();
    // Calling fsync by name here would come back to the definition below and never end. syscall
    // returns -1 and sets errno on failure, as callers of the library's functions expect.
    const long result = ::syscall(number, a, b, c, d);
    const auto spent = std::chrono::steady_clock::now() - start;
    g_nanoseconds.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count(),
                            std::memory_order_relaxed);
    return result;
}

} // namespace

qt_bench::SyncTally qt_bench::sync_tally()
{
    // The five loads are separate, so a tally taken while another thread syncs can hold its count
    // without its time.
    SyncTally tally;
    tally.fsync = g_fsync.load();
    tally.fdatasync = g_fdatasync.load();
    tally.syncfs = g_syncfs.load();
    tally.sync_file_range = g_sync_file_range.load();
    tally.seconds = static_cast<double>(g_nanoseconds.load()) / 1e9;
    return tally;
}

qt_bench::SyncTally qt_bench::sync_tally_since(const SyncTally& before)
{
    SyncTally now = sync_tally();
    now.fsync -= before.fsync;
    now.fdatasync -= before.fdatasync;
    now.syncfs -= before.syncfs;
    now.sync_file_range -= before.sync_file_range;
    now.seconds -= before.seconds;
    return now;
}

// The program's own definitions win over the C library's for every call linked into it.
extern "C" int fsync(int fd)
{
    return static_cast<int>(sync_counted(g_fsync, SYS_fsync, fd));
}

extern "C" int fdatasync(int fd)
{
    return static_cast<int>(sync_counted(g_fdatasync, SYS_fdatasync, fd));
}

extern "C" int syncfs(int fd) noexcept
{
    return static_cast<int>(sync_counted(g_syncfs, SYS_syncfs, fd));
}

extern "C" int sync_file_range(int fd, __off64_t offset, __off64_t count, unsigned int flags)
{
    return static_cast<int>(sync_counted(g_sync_file_range, SYS_sync_file_range, fd,
                                         static_cast<long>(offset), static_cast<long>(count),
                                         static_cast<long>(flags)));
}
