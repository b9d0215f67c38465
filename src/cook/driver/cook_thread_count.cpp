/*
 * Works out how many cores the process may use, from its affinity mask and its cgroup's CPU quota,
 * and turns a core count into a thread count. Throughout, 0 means "no limit known" and never "no
 * cores", so callers can fall back or skip a source. Only the last step of each public count
 * raises it to at least 1.
 */
#include "cook/driver/cook_thread_count.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr unsigned kAutomaticThreadsMax = 16;
// The kernel's files are a line or two; a longer read is no file of theirs.
constexpr std::size_t kCgroupFileMax = 4096;
// A path deeper than this is no cgroup of a real system.
constexpr std::size_t kCgroupDepthMax = 64;
// Affinity masks are tried up to this many CPUs.
constexpr int kAffinityCpusMax = 1 << 16;

std::string read_small_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::string text(kCgroupFileMax, '\0');
    // A short read is normal here; gcount gives the bytes that really came, and the text is cut to
    // them.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

bool parse_count(std::string_view text, std::uint64_t& value)
{
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be digits: "100000x" stops early and fails, as do an empty text and a
    // number beyond 64 bits.
    return error == std::errc{} && at == end;
}

unsigned affinity_cores()
{
    // The set starts at 1024 CPUs and doubles while the kernel calls it too small, up to
    // kAffinityCpusMax.
    for (int cpus = 1024; cpus <= kAffinityCpusMax; cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(static_cast<std::size_t>(cpus));
        if (set == nullptr) {
            return 0;
        }
        const std::size_t size = CPU_ALLOC_SIZE(static_cast<std::size_t>(cpus));
        CPU_ZERO_S(size, set);
        const int got = ::sched_getaffinity(0, size, set);
        const int count = got == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (got == 0) {
            return static_cast<unsigned>(count);
        }
        // EINVAL: the kernel's mask is larger than this one.
        if (errno != EINVAL) {
            return 0;
        }
    }
    return 0;
}

} // namespace

int cook_thread_count(int requested, unsigned hardware)
{
    if (requested >= 1) {
        return requested;
    }
    // Only the automatic count is limited; an explicit request for 40 threads is returned as it
    // is.
    return static_cast<int>(std::clamp(hardware, 1u, kAutomaticThreadsMax));
}

unsigned cook_cpu_max_cores(std::string_view cpu_max)
{
    // The file ends in a newline, which parse_count would reject as part of the period.
    while (!cpu_max.empty() && (cpu_max.back() == '\n' || cpu_max.back() == ' ')) {
        cpu_max.remove_suffix(1);
    }
    const std::size_t space = cpu_max.find(' ');
    if (space == std::string_view::npos) {
        return 0;
    }
    const std::string_view quota_text = cpu_max.substr(0, space);
    std::uint64_t quota = 0;
    std::uint64_t period = 0;
    if (quota_text == "max" || !parse_count(quota_text, quota) ||
        !parse_count(cpu_max.substr(space + 1), period) || quota == 0 || period == 0) {
        return 0;
    }
    // Rounds up without adding to the quota, which could overflow: "150000 100000" gives 1 plus 1
    // for the remainder, so 2 cores.
    const std::uint64_t cores = quota / period + (quota % period != 0 ? 1 : 0);
    // The cap keeps a huge quota within the range of unsigned.
    return static_cast<unsigned>(std::min<std::uint64_t>(cores, kAffinityCpusMax));
}

unsigned cook_cgroup_cores(const std::filesystem::path& root, std::string_view membership)
{
    // The v2 hierarchy's line is "0::/group/path".
    std::string_view group;
    bool found = false;
    while (!membership.empty()) {
        const std::size_t end = membership.find('\n');
        const std::string_view line = membership.substr(0, end);
        if (line.starts_with("0::")) {
            group = line.substr(3);
            found = true;
            break;
        }
        membership.remove_prefix(end == std::string_view::npos ? membership.size() : end + 1);
    }
    if (!found || !group.starts_with('/')) {
        return 0;
    }
    // The path stays inside the mounted hierarchy: plain names only.
    std::filesystem::path folder = root;
    // The root counts as the first folder, so kCgroupDepthMax names may follow it. "/a/b" yields
    // the root, root/a and root/a/b.
    std::vector<std::filesystem::path> folders{folder};
    std::string_view rest = group.substr(1);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
        if (name.empty()) {
            continue;
        }
        if (name == "." || name == ".." || name.find('\0') != std::string_view::npos ||
            folders.size() > kCgroupDepthMax) {
            return 0;
        }
        folder /= std::string(name);
        folders.push_back(folder);
    }
    // A quota on a parent group also binds its children, so the smallest one on the path counts. A
    // folder without a readable cpu.max gives empty text, hence 0, and is skipped.
    unsigned least = 0;
    for (const std::filesystem::path& at : folders) {
        const unsigned cores = cook_cpu_max_cores(read_small_file(at / "cpu.max"));
        if (cores != 0 && (least == 0 || cores < least)) {
            least = cores;
        }
    }
    return least;
}

unsigned cook_available_cores()
{
    unsigned cores = affinity_cores();
    if (cores == 0) {
        cores = std::thread::hardware_concurrency();
    }
    const unsigned quota = cook_cgroup_cores("/sys/fs/cgroup", read_small_file("/proc/self/cgroup"));
    // The quota can only lower a known count; when neither other source gave one, it is used as it
    // stands.
    if (quota != 0 && (cores == 0 || quota < cores)) {
        cores = quota;
    }
    return std::max(cores, 1u);
}
