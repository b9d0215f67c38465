// The setup job on the made-up disc with one thing changed as a damaged or crafted copy would
// have it: each run ends, in a process of its own under a memory cap and a time bound, with
// the refusal or the family's skip it should, opens nothing outside the copy, writes nothing
// outside the data folder, and the next start sets up normally.
#include <SDL3/SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "made_up_copy_families.h"
#include "make_test_disc/disc_forms.h"
#include "make_test_disc/make_test_disc.h"
#include "setup/asset_source.h"
#include "setup/first_run/setup_job.h"
#include "setup/game_disc.h"
#include "setup/xbe_image.h"
#include "support/open_watch.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Each run's memory: the sanitizers reserve their shadow as address space, so under them the
// cap is on the resident size, which their own check enforces; otherwise on the address space.
constexpr const char* kHostileMemoryCap = ":hard_rss_limit_mb=1024";
// This is 4 GiB in bytes. The shift is done in rlim_t because 4 << 30 would overflow an int.
constexpr rlim_t kHostileAddressSpace = rlim_t{4} << 30;
// Processor seconds a run may take (the machine's other work doesn't stretch them), and the
// wall time after which it is taken for hung.
constexpr double kHostileCpuSeconds = 5.0;
// A run stuck waiting, say on a FIFO with no writer, uses almost no processor time, so the
// processor bound alone would miss it.
constexpr int kHostileWallSeconds = 60;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kHostileSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// GCC defines the __SANITIZE_ macros, while Clang answers through __has_feature. The test is
// nested because a preprocessor without __has_feature can't parse its call, even behind an && that
// is already false.
constexpr bool kHostileSanitized = true;
#else
constexpr bool kHostileSanitized = false;
#endif
#else
constexpr bool kHostileSanitized = false;
#endif
#if defined(__SANITIZE_THREAD__)
// The thread checker runs every step several times slower: the bound grows with it.
constexpr double kHostileCpuFactor = 10.0;
#else
constexpr double kHostileCpuFactor = 1.0;
#endif

// Takes the place of the real pack cooking: it reports one pack and writes none, so a run's
// outcome depends on reading the copy and on the families. Cooking by name reports failure.
class HostileCook : public PackCook {
public:
    bool cook_packs(const CookOptions&, CookReport& report, std::string&) override
    {
        report.packs = 1;
        return true;
    }
    bool cook_named_packs(const CookOptions&, const CookPlan&, const std::vector<std::string>&, CookReport&,
                          std::string&) override
    {
        return false;
    }
};

// Guards g_hostile_log, since messages may be logged from other threads than the one that runs the
// job.
std::mutex g_hostile_log_mutex;
std::string g_hostile_log;

// SDL hands over the message without a line end, so one is added to keep the messages apart.
void hostile_log_line(void*, int, SDL_LogPriority, const char* message)
{
    const std::lock_guard<std::mutex> lock(g_hostile_log_mutex);
    g_hostile_log += message;
    g_hostile_log += '\n';
}

// The job over the copy with only the named families (comma separated; "all": every one) run.
struct HostileResult {
    SetupState state = SetupState::idle;
    SetupStatus status;
    std::string log;
};

// Runs a whole setup job on the calling thread and returns its end state, status and log. It swaps
// SDL's process-wide log function for the duration, so two of these can't run at once in one
// process.
HostileResult hostile_job(const std::string& source, const std::string& data_dir, const std::string& families)
{
    SetupJob job;
    HostileCook cook;
    job.cook = &cook;
    job.data_dir = data_dir;
    job.cooked_dir = data_dir + "-packs";
    // A fixed answer of 100 GB keeps the free space of the machine out of the result.
    job.free_space = [](const std::string&) { return std::uint64_t{100'000'000'000}; };
    // The table keeps all its rows, in order; a family that isn't wanted gets its run function
    // replaced, so row numbers and weights stay as they are.
    std::vector<ExtractFamily> table(family_table().begin(), family_table().end());
    for (ExtractFamily& family : table) {
        // The commas around both sides make names match whole: without them "text" would be found
        // inside "textures" and run too. An empty list becomes ",," and matches no family.
        if (families != "all" &&
            ("," + families + ",").find("," + std::string(family.name) + ",") == std::string::npos)
            family.run = first_run_test::made_up_copy_skip;
    }
    job.families = table;
    {
        // The lock ends with this block, before the job starts. The log function takes the same
        // mutex, so holding it across the run would block the first message for ever.
        const std::lock_guard<std::mutex> lock(g_hostile_log_mutex);
        g_hostile_log.clear();
    }
    SDL_SetLogOutputFunction(hostile_log_line, nullptr);
    job.source_path = source;
    setup_job_run(job);
    // SDL's own output is put back before the log is copied, so later messages don't land in it.
    SDL_SetLogOutputFunction(SDL_GetDefaultLogOutputFunction(), nullptr);
    HostileResult result;
    result.state = static_cast<SetupState>(job.state.load());
    result.status = setup_job_status(job);
    const std::lock_guard<std::mutex> lock(g_hostile_log_mutex);
    result.log = g_hostile_log;
    return result;
}

// The child's side: runs one job and writes what it saw (state, title, detail, then the log).
TEST(HostileCopyChild, Run)
{
    // In an ordinary run of the whole test program the variable is unset and this test skips
    // itself.
    const char* source = std::getenv("QT_HOSTILE_SOURCE");
    if (source == nullptr)
        GTEST_SKIP() << "run by HostileCopies in a process of its own";
    const HostileResult result =
        hostile_job(source, std::getenv("QT_HOSTILE_DATA"), std::getenv("QT_HOSTILE_FAMILIES"));
    // run_child reads this back in the same order: one line each for state, title and detail, and
    // the rest as the log. A line break inside the title or detail would shift what follows.
    std::ofstream out(std::getenv("QT_HOSTILE_OUT"), std::ios::binary);
    out << int(result.state) << '\n'
        << result.status.title << '\n'
        << result.status.detail << '\n'
        << result.log;
}

struct ChildRun {
    // Stays false when the fork failed or the child had to be killed.
    bool ended = false; // within the wall bound, by itself
    // The raw status from wait4, to be taken apart with WIFEXITED and WEXITSTATUS.
    int status = 0;
    double cpu_seconds = 0;
    long max_rss_kb = 0;
    HostileResult result;
};

// Runs the child test in a new process under the caps.
ChildRun run_child(const std::string& source, const std::string& data_dir, const std::string& families,
                   const std::string& key, const fs::path& out)
{
    // The environment and arguments are prepared before the fork. The parent may have other
    // threads, and after a fork the child may then make just async-signal-safe calls until it
    // execs, which rules out allocating strings.
    std::vector<std::string> env_text;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry = *e;
        // The child runs its one test whatever shard the parent is.
        if (!entry.starts_with("ASAN_OPTIONS=") && !entry.starts_with("TSAN_OPTIONS=") &&
            !entry.starts_with("GRAVELSTORM_DEV_RELEASE=") && !entry.starts_with("GTEST_"))
            env_text.emplace_back(entry);
    }
    // The caller's own sanitizer options are kept and the cap is added behind them; it begins with
    // the colon that separates options. The old entries were left out above so that each variable
    // appears once.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env_text.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + kHostileMemoryCap);
    const char* tsan = std::getenv("TSAN_OPTIONS");
    env_text.push_back(std::string("TSAN_OPTIONS=") + (tsan != nullptr ? tsan : "") + kHostileMemoryCap);
    env_text.push_back("GRAVELSTORM_DEV_RELEASE=" + key);
    env_text.push_back("QT_HOSTILE_SOURCE=" + source);
    env_text.push_back("QT_HOSTILE_DATA=" + data_dir);
    env_text.push_back("QT_HOSTILE_FAMILIES=" + families);
    env_text.push_back("QT_HOSTILE_OUT=" + out.string());
    // Pointers are taken once env_text is complete: a later push_back could move the strings and
    // leave these dangling. execve needs the closing null.
    std::vector<char*> env;
    for (std::string& entry : env_text)
        env.push_back(entry.data());
    env.push_back(nullptr);
    // The child is this same test program, started again with a filter that picks the one test.
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=HostileCopyChild.Run";
    char* argv[] = {self.data(), filter.data(), nullptr};

    ChildRun run;
    const std::string printed = out.string() + ".out";
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The families' own lines, for the parent to look through.
        const int fd = ::open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        // Resource limits survive execve, so a cap set here holds for the program that replaces
        // this process.
        if (!kHostileSanitized) {
            const rlimit cap{kHostileAddressSpace, kHostileAddressSpace};
            ::setrlimit(RLIMIT_AS, &cap);
        }
        ::execve(self.c_str(), argv, env.data());
        ::_exit(127);
    }
    // With no child, ended stays false and the caller's check on it fails.
    if (pid < 0)
        return run;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kHostileWallSeconds);
    rusage usage{};
    while (true) {
        // WNOHANG makes this a poll, so the deadline can be checked in between. wait4 also hands
        // back the resource use of exactly this child.
        const pid_t done = ::wait4(pid, &run.status, WNOHANG, &usage);
        if (done == pid) {
            run.ended = true;
            break;
        }
        // The killed child is still waited for, this time blocking, so that no zombie is left and
        // its usage is filled in. ended stays false.
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &run.status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Linux gives this figure in kilobytes.
    run.max_rss_kb = usage.ru_maxrss;
    // User and system time are added: time spent in the kernel on huge reads counts against the
    // bound as well.
    run.cpu_seconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::istringstream in(qt_test::read_file(out));
    std::string line;
    std::getline(in, line);
    // An empty first line, as from a child that died before writing its result, becomes idle, a
    // state that no case expects.
    run.result.state = line.empty() ? SetupState::idle : static_cast<SetupState>(std::stoi(line));
    std::getline(in, run.result.status.title);
    std::getline(in, run.result.status.detail);
    run.result.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // What the child printed is joined to the log, so a case may look for a line that a family
    // writes straight to the output.
    run.result.log += qt_test::read_file(printed);
    return run;
}

// The made-up disc's files, built once, and where its executable keeps what the cases change.
struct HostileDisc {
    // The first file must be the executable: the key, the parsing and HostileCopy::xbe() all take
    // files.front().
    std::vector<TestDiscFile> files;
    XbeImage xbe;
    GameDisc catalogue;
    std::string key;

    HostileDisc()
    {
        std::string error;
        EXPECT_TRUE(build_test_disc(1, files, error)) << error;
        // The key is computed from the executable's bytes, so a copy whose executable was changed
        // needs a key of its own.
        key = test_disc_release_key(files.front().bytes);
        std::string parse_error;
        EXPECT_TRUE(xbe_parse(xbe, files.front().bytes, "default.xbe", parse_error)) << parse_error;
        read_game_catalogue(xbe, catalogue.binlinks, catalogue.assets);
    }

    // The file offset of an executable address.
    std::size_t offset_of(std::uint32_t address) const
    {
        // Finds the section that holds the address and moves the distance into the file: with a
        // section at 0x1000 stored from 0x400, address 0x1010 is at offset 0x410. The bound is the
        // stored size, because a section's memory can reach past its bytes in the file.
        for (const XbeSection& section : xbe.sections)
            if (address >= section.virtual_address && address - section.virtual_address < section.raw_size)
                return section.raw_offset + (address - section.virtual_address);
        ADD_FAILURE() << "address " << address << " isn't stored";
        return 0;
    }

    // The first loose asset whose stored path holds the text.
    int loose_asset(const std::string& text) const
    {
        // A negative binlink means a loose file. The stored path is upper-cased before the search,
        // so the text must be given in upper case.
        for (std::size_t i = 0; i < catalogue.assets.size(); ++i)
            if (catalogue.assets[i].binlink < 0 &&
                ascii_upper(catalogue.assets[i].path).find(text) != std::string::npos)
                return int(i);
        ADD_FAILURE() << "no loose asset with " << text;
        return -1;
    }

    const TestDiscFile* file(const std::string& upper_part) const
    {
        // The text must be in upper case here too. The first match wins; with none, the test is
        // marked as failed and the caller gets null.
        for (const TestDiscFile& f : files)
            if (ascii_upper(f.path).find(upper_part) != std::string::npos)
                return &f;
        ADD_FAILURE() << "no file with " << upper_part;
        return nullptr;
    }
};

HostileDisc& hostile_disc()
{
    // Built at the first call and then shared by all cases in the process, so the cases change
    // copies of its files and not the disc itself.
    static HostileDisc disc;
    return disc;
}

void put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    // Stores the value lowest byte first: 0x11223344 becomes 44 33 22 11. The four bytes from "at"
    // on must already exist, as nothing is resized.
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

// A copy's own files, its executable and the key that lets it in.
struct HostileCopy {
    // A full copy of the shared disc's files, so that one case's changes don't reach the next.
    std::vector<TestDiscFile> files = hostile_disc().files;
    std::vector<std::uint8_t>& xbe() { return files.front().bytes; }
    // Overwrites the executable's string at the address (it must fit where the old one was).
    void poke_string(std::uint32_t address, const std::string& text)
    {
        // The offset comes from the unchanged disc. It still holds here because the edits
        // overwrite bytes in place and don't move any.
        const std::size_t at = hostile_disc().offset_of(address);
        std::copy(text.begin(), text.end(), xbe().begin() + std::ptrdiff_t(at));
        // The new end mark hides what is left of a longer old string. The text therefore needs its
        // own length plus one byte.
        xbe()[at + text.size()] = 0;
    }
    // The first file whose stored path holds the text gets another name.
    void rename(const std::string& upper_part, const std::string& to)
    {
        // Just the file's name on the disc changes. A name kept inside the executable stays as it
        // was, unless the case pokes that as well.
        for (TestDiscFile& f : files)
            if (ascii_upper(f.path).find(upper_part) != std::string::npos) {
                f.path = to;
                return;
            }
        ADD_FAILURE() << "no file with " << upper_part;
    }
};

enum class Form { folder, xiso };

struct HostileCase {
    const char* what;
    Form form;
    // Either function may be null, when a case has nothing to change at that stage.
    std::function<void(HostileCopy&)> before;        // changes the files before they are written
    std::function<void(const fs::path& copy)> after; // changes the written copy (FIFOs, links)
    std::string families;                            // "" when the copy must be refused first
    SetupState state;
    std::string title;
    std::string log; // a line the log must hold; "<copy>" stands for the copy's path
};

void fifo_at(const fs::path& path)
{
    // mkfifo fails on a path that exists. remove_all also clears a whole folder, which the case
    // that replaces the copy itself needs.
    fs::remove_all(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

void huge_at(const fs::path& path, std::uintmax_t bytes)
{
    fs::remove_all(path);
    qt_test::write_file(path, "XBEH");
    // Growing the file by resizing leaves a hole after the four written bytes, so 8 GiB take up
    // hardly any disk where sparse files are supported.
    fs::resize_file(path, bytes);
}

fs::path stored(const fs::path& copy, const std::string& upper_part)
{
    const TestDiscFile* file = hostile_disc().file(upper_part);
    // The fallback name avoids using a null pointer; the failed lookup has already marked the test
    // as failed.
    return copy / (file != nullptr ? file->path : "none");
}

// The 4 GiB default.xbe entry of an XISO image: the entry's size set to 0xFFFFFFFF and the
// image grown (sparse) so that the entry lies inside it.
void huge_xiso_entry(const fs::path& image)
{
    std::fstream io(image, std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(io)), std::istreambuf_iterator<char>());
    // The name is searched together with the length byte before it, 11 for "default.xbe", so that
    // the match is a directory entry and not the same text elsewhere.
    const std::string name = std::string(1, char(11)) + "default.xbe";
    const std::size_t at = bytes.find(name);
    ASSERT_NE(at, std::string::npos);
    // The length byte is the fourteenth byte of an entry, so its start is 13 back. The start
    // sector is then at 4 and the size at 8.
    const std::size_t entry = at - 13;
    // The sector is stored lowest byte first. Each char goes through uint8_t because a negative
    // one would spread its sign over the higher bits, and the top byte is widened before its shift
    // to stay clear of an int's sign bit.
    const std::uint32_t sector = std::uint8_t(bytes[entry + 4]) | std::uint8_t(bytes[entry + 5]) << 8 |
                                 std::uint8_t(bytes[entry + 6]) << 16 |
                                 std::uint32_t(std::uint8_t(bytes[entry + 7])) << 24;
    // Reading through stream buffer iterators doesn't set the stream's end-of-file state, so it
    // can still seek and write. A seek is also required when one file stream turns from reading to
    // writing.
    io.seekp(std::streamoff(entry + 8));
    io.write("\xff\xff\xff\xff", 4);
    io.close();
    // The entry's data starts at its sector times 2048. With sector 40 the image grows to 81920 +
    // 4294967296 = 4295049216 bytes, one more than the entry's end needs. The wide type keeps the
    // sum from wrapping at 32 bits.
    fs::resize_file(image, std::uintmax_t{sector} * 2048 + 0xFFFFFFFFull + 1);
}

class HostileCopies : public testing::Test {
protected:
    qt_test::TempDir dir;
};

// Each case builds a copy in its own folder, damages it before or after writing, runs setup on it
// in a child process and then checks the end state, the cost, the log and which files were
// touched.
TEST_F(HostileCopies, EachEndsWithItsRefusalInBoundedTimeAndMemory)
{
    HostileDisc& disc = hostile_disc();
    const int nav = disc.loose_asset("\\NAV\\");
    ASSERT_GE(nav, 0);
    // Rows of the asset table are 24 bytes apart, so index 3 starts 72 bytes in. A row begins with
    // the address of the path, and the size follows at 4, where a case below overwrites it.
    const std::uint32_t asset_row = 0x285D58 + 24 * std::uint32_t(nav);
    const std::uint32_t nav_path = xbe_read_u32(disc.xbe, asset_row);
    // From a copy at a/b/c/game three steps up lead to a, so this path would reach a/x/a.enp, the
    // file that is planted and watched below.
    const std::string escaping = "d:\\..\\..\\..\\x\\a.enp";
    // poke_string writes over the old string in place; a longer path would run into whatever is
    // stored after it.
    ASSERT_GE(disc.catalogue.assets[std::size_t(nav)].path.size(), escaping.size());
    const std::uint32_t first_container = xbe_read_u32(disc.xbe, 0x1C3E98);
    const std::string container = disc.catalogue.binlinks[0];

    const std::string damaged_folder = "The game folder is damaged";
    const std::string nav_skipped = "nav: asset " + std::to_string(nav) + ": ";
    const HostileCase cases[] = {
        {"the dropped path is a FIFO", Form::folder, nullptr, [](const fs::path& c) { fifo_at(c); }, "",
         SetupState::failed, "That can't be opened", "can't open <copy>: it isn't a file or a disc"},
        {"default.xbe is a FIFO", Form::folder, nullptr,
         [](const fs::path& c) { fifo_at(c / "default.xbe"); }, "", SetupState::failed, damaged_folder,
         "default.xbe isn't a regular file; it is not read"},
        {"default.xbe links to /dev/zero", Form::folder, nullptr,
         [](const fs::path& c) {
             // create_symlink fails when the name is taken, so the real file has to go first.
             fs::remove(c / "default.xbe");
             fs::create_symlink("/dev/zero", c / "default.xbe");
         },
         "", SetupState::failed, damaged_folder, "default.xbe leads out of the copy; it is not read"},
        {"default.xbe is a folder", Form::folder, nullptr,
         [](const fs::path& c) {
             fs::remove(c / "default.xbe");
             fs::create_directories(c / "default.xbe/x");
         },
         "", SetupState::failed, damaged_folder, "its default.xbe can't be read"},
        {"default.xbe is 8 GiB, sparse", Form::folder, nullptr,
         [](const fs::path& c) { huge_at(c / "default.xbe", 8ull << 30); }, "", SetupState::failed,
         damaged_folder, "default.xbe holds 8589934592 bytes, more than the 67108864 it may"},
        {"default.xbe has bad headers", Form::folder, [](HostileCopy& c) { c.xbe()[0] = 'Y'; }, nullptr, "",
         SetupState::failed, damaged_folder, "setup: default.xbe is not an XBE"},
        {"a section count of 0xFFFFFFFF", Form::folder,
         [](HostileCopy& c) { put_u32(c.xbe(), 0x11C, 0xFFFFFFFFu); }, nullptr, "", SetupState::failed,
         damaged_folder, "default.xbe: its section header table says 4294967295 sections, more than 4096"},
        {"a 4 GiB default.xbe entry in an XISO", Form::xiso, nullptr, huge_xiso_entry, "", SetupState::failed,
         "The image is damaged", "default.xbe holds 4294967295 bytes, more than the 67108864 it may"},
        {"a container is a FIFO", Form::folder, nullptr,
         [container](const fs::path& c) { fifo_at(c / "Media/BinLink" / (container + ".bin")); }, "",
         SetupState::failed, damaged_folder, ".bin isn't a regular file"},
        {"a container's name holds control bytes", Form::folder,
         [&](HostileCopy& c) {
             // The name in the executable and the file on the disc are changed together, so that
             // the two still match and the name itself is what gets refused.
             c.poke_string(xbe_read_u32(disc.xbe, 0x1C3E98), "d:\\a\x1b[2J\n\t.bin");
             c.rename("BINLINK/" + ascii_upper(container) + ".BIN", "Media/BinLink/a\x1b[2J\n\t.bin");
         },
         nullptr, "", SetupState::failed, damaged_folder,
         ": a container's name in default.xbe isn't a plain file name"},
        {"a loose route graph is a FIFO", Form::folder, nullptr,
         [&](const fs::path& c) {
             // asset_disc_path gives the path with forward slashes, as the disc's files have it,
             // and the lookup wants it in upper case.
             fifo_at(stored(c, ascii_upper(asset_disc_path(disc.catalogue.assets[std::size_t(nav)]))));
         },
         "nav", SetupState::done, "", "isn't a regular file; it is not read"},
        {"a loose route graph's size is 0xFFFFFFFF", Form::folder,
         [&](HostileCopy& c) { put_u32(c.xbe(), disc.offset_of(asset_row + 4), 0xFFFFFFFFu); }, nullptr,
         "nav", SetupState::done, "", nav_skipped},
        {"a loose route graph's path leaves the copy", Form::folder,
         [&](HostileCopy& c) { c.poke_string(nav_path, escaping); }, nullptr, "nav", SetupState::done, "",
         nav_skipped},
        {"the event font is a FIFO", Form::folder, nullptr,
         [](const fs::path& c) { fifo_at(stored(c, "FONT/EVENT_FONT.XPR")); }, "text", SetupState::failed,
         damaged_folder, "event_font.xpr isn't a regular file; it is not read"},
        {"a system picture 8 GiB large", Form::folder, nullptr,
         [](const fs::path& c) { huge_at(stored(c, "SYSTEMDATA/LOGO.TGA"), 8ull << 30); }, "systemdata",
         SetupState::done, "", "more than the 536870912 it may"},
        {"a system picture named with control bytes", Form::folder,
         [](HostileCopy& c) { c.rename("SYSTEMDATA/LOGO.TGA", "Media/systemdata/ti\x1b[2Jt\nle\t.tga"); },
         nullptr, "systemdata", SetupState::done, "",
         "ti\\x1b[2Jt\\x0ale\\x09.tga: not a plain file name; left out"},
        {"the data folder can't be written", Form::folder, nullptr, nullptr, "systemdata", SetupState::failed,
         "Can't write the game's data", "setup: Can't write the game's data: Setup can't write into "},
    };
    (void)first_container;
    for (const HostileCase& c : cases) {
        // Adds the case's name to each failure reported inside the loop.
        SCOPED_TRACE(c.what);
        // The description doubles as the folder's name. A slash in it, as in "/dev/zero", just
        // makes more nested folders.
        const fs::path root = dir / c.what;
        // Deep enough that the escaping path's target lies in the test's own folder.
        const fs::path copy = root / "a/b/c" / (c.form == Form::xiso ? "disc.xiso" : "game");
        fs::create_directories(copy.parent_path());
        HostileCopy files;
        if (c.before)
            c.before(files);
        std::string error;
        if (c.form == Form::xiso)
            ASSERT_TRUE(write_disc_image(copy.string(), files.files, 0, error)) << error;
        else
            ASSERT_TRUE(write_game_folder(copy.string(), files.files, error)) << error;
        if (c.after)
            c.after(copy);
        // Where the escaping path leads, and a data folder that can't be made for the last case.
        qt_test::write_file(root / "a/x/a.enp", "outside");
        // The watch starts after the file is written, so the test's own open isn't counted.
        qt_test::OpenWatch outside(root / "a/x/a.enp");
        ASSERT_TRUE(outside.ok());
        fs::path data = root / "home/data";
        if (std::string(c.what) == "the data folder can't be written") {
            qt_test::write_file(root / "home/file", "a file where the folder would go");
            // The path leads through a regular file, so making the folder fails with "Not a
            // directory", whatever rights the user has.
            data = root / "home/file/data";
        }
        // A case that edited the executable needs a key made from the new bytes, so that the run
        // gets as far as the part under test. Changes made to the written copy afterwards keep the
        // original key.
        const std::string key =
            files.xbe() == disc.files.front().bytes ? disc.key : test_disc_release_key(files.xbe());

        const ChildRun run = run_child(copy.string(), data.string(), c.families, key, root / "result.txt");
        // A hung run ends the whole test here, and the remaining cases aren't tried.
        ASSERT_TRUE(run.ended) << "still running after " << kHostileWallSeconds << " s";
        // The child must exit by itself with 0; a crash, a signal or a sanitizer's stop shows up
        // here, with the log printed beside it.
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status << "\n"
                                                                           << run.result.log;
        // The bound is 5 seconds, or 50 where the factor is 10; both are below the wall limit of
        // 60.
        EXPECT_LE(run.cpu_seconds, kHostileCpuSeconds * kHostileCpuFactor);
        std::printf("hostile copy: %s: %.2f s of processor time, %ld MiB at most\n", c.what, run.cpu_seconds,
                    run.max_rss_kb / 1024);
        EXPECT_EQ(run.result.state, c.state) << run.result.status.title << ": " << run.result.status.detail;
        EXPECT_EQ(run.result.status.title, c.title) << run.result.status.detail;
        std::string line = c.log;
        // 6 is the length of "<copy>". The path is known only now, since it depends on the
        // temporary folder.
        if (const std::size_t at = line.find("<copy>"); at != std::string::npos)
            line.replace(at, 6, copy.string());
        EXPECT_NE(run.result.log.find(line), std::string::npos) << line << "\n" << run.result.log;
        EXPECT_EQ(outside.take(), 0) << "a file outside the copy was opened";
        // Nothing beside the copy and the data folder was made, and no data file's name holds a
        // control byte.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
            // Names inside the copy are exempt, because some cases put control bytes there on
            // purpose. The cast to unsigned char matters: bytes of 0x80 and up can be negative as
            // char and would pass for control bytes.
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(
                std::none_of(name.begin(), name.end(),
                             [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; }) ||
                entry.path().string().starts_with(copy.string()))
                << entry.path();
            // Copy and planted file lie under a, the data folder under home. The prefix result.txt
            // also covers result.txt.out, where the child's printed output goes.
            const std::string path = entry.path().string();
            EXPECT_TRUE(path.starts_with((root / "a").string()) ||
                        path.starts_with((root / "home").string()) ||
                        path.starts_with((root / "result.txt").string()))
                << path;
        }
        if (c.title == "Can't write the game's data") {
            EXPECT_NE(run.result.status.detail.find(data.string() + ": Not a directory"), std::string::npos)
                << run.result.status.detail;
        }
    }
}

// After a hostile copy, the unchanged copy on the same data folder sets up as ever.
TEST_F(HostileCopies, TheNextStartSetsUpNormally)
{
    HostileDisc& disc = hostile_disc();
    const fs::path copy = dir / "game";
    std::string error;
    HostileCopy bad;
    // The picture's name holds control bytes. The family leaves that file out and the job still
    // ends as done, so this first run leaves its data in the folder the second one uses.
    bad.rename("SYSTEMDATA/LOGO.TGA", "Media/systemdata/ti\x1b[2Jt\nle\t.tga");
    ASSERT_TRUE(write_game_folder((dir / "bad").string(), bad.files, error)) << error;
    ASSERT_TRUE(write_game_folder(copy.string(), disc.files, error)) << error;
    // These jobs run in this process and not in a child, so the key is set here. One key serves
    // both copies, since renaming a picture doesn't touch the executable.
    setenv("GRAVELSTORM_DEV_RELEASE", disc.key.c_str(), 1);
    // Keeps what the families print out of the test's own output.
    testing::internal::CaptureStdout();
    const HostileResult first = hostile_job((dir / "bad").string(), (dir / "data").string(), "systemdata");
    // Same data folder as before, but now with every family, so what the first run left there must
    // not get in the way.
    const HostileResult next = hostile_job(copy.string(), (dir / "data").string(), "all");
    testing::internal::GetCapturedStdout();
    // Removed before the checks, so that later tests in this process don't inherit the key.
    unsetenv("GRAVELSTORM_DEV_RELEASE");
    EXPECT_EQ(first.state, SetupState::done) << first.log;
    EXPECT_EQ(next.state, SetupState::done) << next.status.title << ": " << next.status.detail << "\n"
                                            << next.log;
    // The manifest is the file whose presence tells the next start that the data is there.
    EXPECT_TRUE(fs::is_regular_file(dir / "data/manifest.sexp"));
}

} // namespace
