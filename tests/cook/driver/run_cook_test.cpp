// The cook driver with stand-in converters, texture cook and thread starter: which calls
// it makes, on which threads, what it writes and prints, and what it reports.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>

#include "cook/driver/run_cook.h"
#include "cook/driver/write_cooked_pack.h"
#include "packs/pack_file.h"
#include "packs/pack_file_path.h"
#include "support/test_support.h"

namespace {

// Tells the stubs how to treat one pack. Its textures are tex/<name>/<j>.png with j counted from
// 0, and failing_textures holds such j.
struct DriverPack {
    std::string name;
    int textures = 0;
    // A failing optional texture is skipped and its pack still written, while a failing required
    // one costs the whole pack.
    bool optional = false;
    bool fail_gather = false;
    std::string wait_for_failure_of; // this pack's gathering fails only after that one's
    std::set<int> failing_textures;
};

// One run of the driver: the members down to one_core set it up, the rest are expected. The
// defaults describe a run that succeeds without starting, printing or writing anything, so a case
// sets just what differs.
struct DriverCase {
    const char* label = "";
    std::vector<DriverPack> packs; // the plan; all listed unless unlisted
    // The plan keeps its packs while the list handed to run_cook is empty.
    bool unlisted = false;
    // 0 leaves the choice to the driver, which then goes by the cores open to the calling thread.
    int thread_count = 0;
    bool cancel_on_entry = false;
    // Calls are numbered from 1, so 0 never matches.
    int cancel_at_texture = 0; // the n-th texture call sets the cancel flag (from 1)
    // Needs at least n threads in the texture pass; with fewer, the calls wait until their time
    // limit.
    int concurrent = 0;        // the first n texture calls wait until n run at once
    int fail_starts_from = 0;  // thread starts from the n-th on fail (from 1)
    bool one_core = false;     // the calling thread may run on one core alone, as under taskset
    // Expected.
    bool result = true;
    std::string error;
    int threads_printed = 0; // T in the first line; 0: no standard-output line at all
    int starts = 0;          // thread starts asked for, failed ones included
    int gathers = 0;
    int texture_calls = 0;
    std::set<std::string> written;
    // Counts the textures of the packs that were gathered, cooked or not: the run cancelled at its
    // third texture still reports 40.
    int report_textures = 0;
    std::vector<std::string> failure_lines; // the per-pack lines on standard error, in order
    int skipped_lines = 0;
    bool start_failure_line = false;
    int texture_threads = 0; // distinct threads that cooked textures; 0: not checked
};

// Counts and records what run_cook asks of its steps.
// The calling thread's affinity narrowed to its first allowed core while this lives; the
// threads it starts inherit the mask.
struct DriverOneCore {
    // The mask found on entry, which the destructor puts back if it was really changed.
    cpu_set_t kept;
    bool narrowed = false;

    DriverOneCore()
    {
        CPU_ZERO(&kept);
        if (::sched_getaffinity(0, sizeof kept, &kept) != 0) {
            return;
        }
        // The first core is looked up in the mask because core 0 need not be among the allowed
        // ones, and a mask without an allowed core is refused.
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &kept)) {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(cpu, &one);
                // Stays false if the call fails; the test checks it, since the case would prove
                // nothing on several cores.
                narrowed = ::sched_setaffinity(0, sizeof one, &one) == 0;
                return;
            }
        }
    }
    ~DriverOneCore()
    {
        if (narrowed) {
            ::sched_setaffinity(0, sizeof kept, &kept);
        }
    }
    // A copy would put the mask back a second time, perhaps after someone else has changed it.
    DriverOneCore(const DriverOneCore&) = delete;
    DriverOneCore& operator=(const DriverOneCore&) = delete;
};

// Counts and records the calls run_cook makes and plays out the failures the case asks for. It
// keeps a reference to the case, and the functions from steps() point back here, so both have to
// outlive the run. The counters are atomic; the sets, writes and arrived are changed under lock,
// and the test reads them after run_cook has returned.
struct DriverStubs {
    const DriverCase& c;
    std::atomic<bool> cancel = false;
    std::mutex lock;
    // Shared by two kinds of waiters, for a pack's failure and for textures arriving, hence
    // notify_all: waking one thread could pick one that still has to wait.
    std::condition_variable changed;
    std::atomic<int> starts = 0;
    std::atomic<int> gathers = 0;
    std::atomic<int> texture_calls = 0;
    int arrived = 0;
    std::set<std::thread::id> gather_threads;
    std::set<std::thread::id> texture_threads;
    std::vector<std::string> writes;
    std::set<std::string> failed;

    explicit DriverStubs(const DriverCase& with) : c(with) {}

    const DriverPack& spec(const std::string& name) const
    {
        for (const DriverPack& p : c.packs) {
            if (p.name == name) {
                return p;
            }
        }
        // Static, so that the returned reference stays valid for an unknown name too.
        static const DriverPack none;
        return none;
    }

    bool gather(PackCookJob& job)
    {
        ++gathers;
        const DriverPack& p = spec(job.plan->name);
        {
            std::lock_guard<std::mutex> hold(lock);
            gather_threads.insert(std::this_thread::get_id());
        }
        // The textures are added before the failure below, so a failed pack leaves some in its
        // job. The driver must neither cook nor count them.
        for (int j = 0; j < p.textures; ++j) {
            job.textures.push_back(
                PackTexture{"tex/" + p.name + "/" + std::to_string(j) + ".png", true, p.optional});
        }
        if (p.fail_gather) {
            std::unique_lock<std::mutex> hold(lock);
            if (!p.wait_for_failure_of.empty()) {
                // Waiting gives up the lock, so the other pack can enter its name. The 20 seconds
                // keep a driver that never gathers that pack from hanging the test.
                changed.wait_for(hold, std::chrono::seconds(20),
                                 [&] { return failed.count(p.wait_for_failure_of) != 0; });
            }
            // Entered under the lock before the wake-up, so that a waiting pack finds the name
            // when it looks.
            failed.insert(p.name);
            changed.notify_all();
            job.error = "broken " + p.name;
            return false;
        }
        // This becomes entry 0 of the written pack, ahead of the textures.
        job.builder.add_entry(pack_kind_sexp, kPackNoId, "note", std::vector<std::uint8_t>{1, 2, 3});
        // One result and one error slot for each texture, with pending at the same number, as the
        // real gathering leaves them.
        job.cooked.resize(job.textures.size());
        job.texture_errors.resize(job.textures.size());
        job.pending = static_cast<std::int32_t>(job.textures.size());
        return true;
    }

    bool cook_texture(const std::string& path, bool make_mips, CookedTexture& out, std::string& error)
    {
        // The number is kept in a local: by the time it is compared below, other threads may have
        // moved the counter on.
        const int call = ++texture_calls;
        {
            std::unique_lock<std::mutex> hold(lock);
            texture_threads.insert(std::this_thread::get_id());
            // With concurrent at 8, calls 1 to 8 stay here until the eighth has arrived. One
            // thread can't be in two calls, so this takes eight threads at once and makes the
            // later count of distinct threads reliable.
            if (call <= c.concurrent) {
                ++arrived;
                changed.notify_all();
                changed.wait_for(hold, std::chrono::seconds(20), [&] { return arrived >= c.concurrent; });
            }
        }
        // The flag is set from inside a call that still finishes. On one thread, cancelling at the
        // third call therefore gives exactly 3 calls, provided the driver looks at the flag before
        // the fourth.
        if (call == c.cancel_at_texture) {
            cancel = true;
        }
        EXPECT_TRUE(make_mips);
        // For a path ending in /tex/big/12.png this cuts out "big": it starts 5 characters after
        // the beginning of "/tex/" and ends before the last slash.
        const std::string pack =
            path.substr(path.find("/tex/") + 5, path.rfind('/') - path.find("/tex/") - 5);
        // stoi stops at the dot, so "12.png" gives 12.
        const int index = std::stoi(path.substr(path.rfind('/') + 1));
        if (spec(pack).failing_textures.count(index) != 0) {
            error = "can't load " + path + ": stub";
            return false;
        }
        // A 4 by 4 picture is one BC1 block of 8 bytes. Filling it with the index lets the test
        // tell from the pack file which texture landed in which entry.
        out = CookedTexture{kCookedBc1, 4, 4, 1,
                            std::vector<std::uint8_t>(8, static_cast<std::uint8_t>(index))};
        return true;
    }

    // Gathering, cooking textures and starting threads are replaced, but writing goes through the
    // real write_cooked_pack, so the test can open real pack files.
    CookSteps steps()
    {
        CookSteps s;
        s.gather = [this](const CookOptions&, const CookPlan&, const CoreTables* core, PackCookJob& job) {
            EXPECT_EQ(core, nullptr);
            return gather(job);
        };
        s.cook_texture = [this](const std::string& path, const CookPlanTexture* source, bool make_mips,
                                CookedTexture& out, std::string& error) {
            EXPECT_EQ(source, nullptr);
            return cook_texture(path, make_mips, out, error);
        };
        s.write = [this](const CookOptions& options, const CookPlan& plan, PackCookJob& job,
                         std::uint64_t& bytes) {
            const std::string name = job.plan->name;
            // Written outside the lock, so the stub does not force packs being written on several
            // threads into a queue.
            const bool written = write_cooked_pack(options, plan, job, bytes);
            std::lock_guard<std::mutex> hold(lock);
            if (written) {
                writes.push_back(name);
            }
            return written;
        };
        s.start_worker = [this](std::function<void()> loop) {
            const int start = ++starts;
            if (c.fail_starts_from != 0 && start >= c.fail_starts_from) {
                // The same exception std::thread throws when the system has no thread to give.
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            return std::thread(std::move(loop));
        };
        return s;
    }
};

// Splits captured output into lines. A newline at the end adds no empty line, and empty text gives
// an empty list.
std::vector<std::string> driver_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

DriverPack driver_pack(std::string name, int textures)
{
    DriverPack p;
    p.name = std::move(name);
    p.textures = textures;
    return p;
}

// The expected starts follow from two passes, one over the listed packs and one over the textures
// of those gathered. A pass asks for one thread less than the smaller of its items and the thread
// count, as the caller works too, and stops asking after a failed start.
std::vector<DriverCase> driver_cases()
{
    std::vector<DriverCase> cases;
    {
        DriverCase c;
        c.label = "an empty list";
        c.packs = {driver_pack("a", 2), driver_pack("b", 0), driver_pack("c", 1)};
        // Nothing to cook is a success without any output, even though the plan has three packs.
        c.unlisted = true;
        c.thread_count = 8;
        cases.push_back(c);
    }
    {
        DriverCase c;
        c.label = "one pack of 40 textures on 8 threads";
        c.packs = {driver_pack("big", 40)};
        c.thread_count = 8;
        c.concurrent = 8;
        // The line shows the thread count settled on, not the threads that really ran: the cases
        // whose starts fail still print 4 and 8.
        c.threads_printed = 8;
        c.starts = 7; // none in the first pass, one item
        c.gathers = 1;
        c.texture_calls = 40;
        c.written = {"big"};
        c.report_textures = 40;
        c.texture_threads = 8;
        cases.push_back(c);
    }
    {
        DriverCase c;
        c.label = "three threads asked for";
        c.packs = {driver_pack("a", 2), driver_pack("b", 2), driver_pack("c", 0)};
        c.thread_count = 3;
        c.threads_printed = 3;
        // Three packs on three threads take 2 starts, then four textures take 2 more.
        c.starts = 4;
        c.gathers = 3;
        c.texture_calls = 4;
        c.written = {"a", "b", "c"};
        c.report_textures = 4;
        cases.push_back(c);
    }
    {
        DriverCase c;
        c.label = "cancel set on entry";
        c.packs = {driver_pack("a", 3), driver_pack("b", 0)};
        c.thread_count = 2;
        c.cancel_on_entry = true;
        c.result = false;
        c.error = "cancelled";
        c.threads_printed = 2;
        // The first pass still starts its worker for two packs, but neither pack is gathered, so
        // there are no textures for a second pass.
        c.starts = 1;
        c.report_textures = 0;
        cases.push_back(c);
    }
    {
        DriverCase c;
        c.label = "cancel set during the texture pass";
        c.packs = {driver_pack("a", 40)};
        c.thread_count = 1;
        // A single thread makes the number of calls exact. The pack is never complete, so nothing
        // is written.
        c.cancel_at_texture = 3;
        c.result = false;
        c.error = "cancelled";
        c.threads_printed = 1;
        c.gathers = 1;
        c.texture_calls = 3;
        c.report_textures = 40;
        cases.push_back(c);
    }
    {
        DriverCase c;
        c.label = "two packs fail, the later first";
        DriverPack early = driver_pack("early", 2);
        early.fail_gather = true;
        // Makes the pack listed first fail last. The error returned and the lines printed must
        // follow the list and not the order in time.
        early.wait_for_failure_of = "late";
        DriverPack late = driver_pack("late", 0);
        late.fail_gather = true;
        c.packs = {early, late, driver_pack("fine", 1)};
        c.thread_count = 2;
        c.result = false;
        c.error = "early: broken early";
        c.threads_printed = 2;
        c.starts = 1; // the texture pass has one item
        c.gathers = 3;
        c.texture_calls = 1;
        c.written = {"fine"};
        c.report_textures = 1;
        c.failure_lines = {"cook: early: broken early", "cook: late: broken late"};
        cases.push_back(c);
    }
    {
        DriverCase c;
        c.label = "optional textures that all fail";
        DriverPack p = driver_pack("models", 3);
        p.optional = true;
        // All three fail, yet the pack is written with the stub's entry alone and the run
        // succeeds.
        p.failing_textures = {0, 1, 2};
        c.packs = {p};
        c.thread_count = 2;
        c.threads_printed = 2;
        c.starts = 1;
        c.gathers = 1;
        c.texture_calls = 3;
        c.written = {"models"};
        c.report_textures = 3;
        c.skipped_lines = 3;
        cases.push_back(c);
    }
    {
        DriverCase c;
        c.label = "a required texture fails";
        DriverPack p = driver_pack("stage", 3);
        // The other two textures of the pack are still cooked, hence 4 calls with the one of
        // "other", but the pack itself is not written.
        p.failing_textures = {1};
        c.packs = {p, driver_pack("other", 1)};
        c.thread_count = 2;
        c.result = false;
        // DATA is replaced by the case's own data folder before the comparison.
        c.error = "stage: can't load DATA/tex/stage/1.png: stub";
        c.threads_printed = 2;
        c.starts = 2;
        c.gathers = 2;
        c.texture_calls = 4;
        c.written = {"other"};
        c.report_textures = 4;
        c.failure_lines = {"cook: stage: can't load DATA/tex/stage/1.png: stub"};
        cases.push_back(c);
    }
    {
        DriverCase c;
        c.label = "a pack failing in the first pass has no texture jobs";
        DriverPack p = driver_pack("bad", 5);
        p.fail_gather = true;
        c.packs = {p, driver_pack("good", 2)};
        c.thread_count = 4;
        c.result = false;
        c.error = "bad: broken bad";
        c.threads_printed = 4;
        c.starts = 2;
        c.gathers = 2;
        c.texture_calls = 2;
        c.written = {"good"};
        // The 5 textures of the failed pack are left out, so 2 are reported and not 7.
        c.report_textures = 2;
        c.failure_lines = {"cook: bad: broken bad"};
        cases.push_back(c);
    }
    {
        DriverCase c;
        c.label = "the third thread start fails";
        c.packs = {driver_pack("a", 4), driver_pack("b", 4), driver_pack("c", 4), driver_pack("d", 4)};
        c.thread_count = 4;
        c.fail_starts_from = 3;
        c.threads_printed = 4;
        c.starts = 4; // three in the first pass, the third failing; then one failing try
        c.gathers = 4;
        c.texture_calls = 16;
        c.written = {"a", "b", "c", "d"};
        c.report_textures = 16;
        // Both passes fail to start a thread, but the message is expected once.
        c.start_failure_line = true;
        cases.push_back(c);
    }
    {
        DriverCase c;
        c.label = "no thread starts at all";
        c.packs = {driver_pack("big", 40), driver_pack("small", 0)};
        c.thread_count = 8;
        c.fail_starts_from = 1;
        c.threads_printed = 8;
        c.starts = 2; // one try in each pass
        c.gathers = 2;
        c.texture_calls = 40;
        c.written = {"big", "small"};
        c.report_textures = 40;
        c.start_failure_line = true;
        c.texture_threads = 1;
        cases.push_back(c);
    }
    {
        DriverCase c;
        c.label = "the automatic count on the one core given";
        c.packs = {driver_pack("a", 3), driver_pack("b", 0)};
        // thread_count stays 0 here, so the driver has to find the single core in the thread's
        // affinity; the machine's full core count would give more threads.
        c.one_core = true;
        c.threads_printed = 1;
        c.gathers = 2;
        c.texture_calls = 3;
        c.written = {"a", "b"};
        c.report_textures = 3;
        c.texture_threads = 1;
        cases.push_back(c);
    }
    return cases;
}

TEST(RunCook, TheDriversCases)
{
    for (const DriverCase& c : driver_cases()) {
        SCOPED_TRACE(c.label);
        qt_test::TempDir dir;
        CookOptions options;
        options.data_folder = (dir / "data").string();
        // The test creates neither of these folders, so they have to be made on the way to the
        // first pack file.
        options.packs_folder = (dir / "packs" / "deeper").string();
        options.thread_count = c.thread_count;
        DriverStubs stubs(c);
        stubs.cancel = c.cancel_on_entry;
        options.cancel = &stubs.cancel;

        CookPlan plan;
        for (const DriverPack& p : c.packs) {
            plan.packs.push_back(PackPlan{p.name, {}});
            // The cooked textures become the pack's sources, stamped when it is written.
            for (int j = 0; j < p.textures; ++j) {
                qt_test::write_file(dir / "data" / "tex" / p.name / (std::to_string(j) + ".png"), "picture");
            }
        }
        // The pointers are taken after plan.packs is complete, because a push_back could move the
        // packs and leave them dangling.
        std::vector<const PackPlan*> list;
        if (!c.unlisted) {
            for (const PackPlan& p : plan.packs) {
                list.push_back(&p);
            }
        }
        CookReport report;
        report.packs = 100; // added to, not set
        // A successful run is expected to clear this, as its wanted error is the empty string.
        std::string error = "left over";
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        bool result = false;
        if (c.one_core) {
            // Lives on the thread that calls run_cook and in this block alone, so the mask is back
            // before the next case.
            DriverOneCore narrow;
            EXPECT_TRUE(narrow.narrowed);
            result = run_cook(stubs.steps(), options, plan, nullptr, list, report, error);
        } else {
            result = run_cook(stubs.steps(), options, plan, nullptr, list, report, error);
        }
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();

        EXPECT_EQ(result, c.result);
        std::string want_error = c.error;
        if (const std::size_t at = want_error.find("DATA"); at != std::string::npos) {
            want_error.replace(at, 4, options.data_folder);
        }
        EXPECT_EQ(error, want_error);
        EXPECT_EQ(stubs.starts.load(), c.starts);
        EXPECT_EQ(stubs.gathers.load(), c.gathers);
        EXPECT_EQ(stubs.texture_calls.load(), c.texture_calls);
        // The order of writing depends on the threads, so the names are compared as a set; the
        // size check below catches a pack written twice, which a set would hide.
        EXPECT_EQ(std::set<std::string>(stubs.writes.begin(), stubs.writes.end()), c.written);
        EXPECT_EQ(stubs.writes.size(), c.written.size()) << "a pack written twice";
        if (c.gathers == 1) {
            EXPECT_EQ(stubs.gather_threads, std::set<std::thread::id>{std::this_thread::get_id()})
                << "one pack is gathered on the caller alone";
        }
        if (c.texture_threads != 0) {
            EXPECT_EQ(static_cast<int>(stubs.texture_threads.size()), c.texture_threads);
        }

        // Counts the whole plan, listed or not, and is set rather than added to.
        EXPECT_EQ(report.plan_packs, static_cast<int>(c.packs.size()));
        EXPECT_EQ(report.packs, 100 + static_cast<int>(c.written.size()));
        EXPECT_EQ(report.textures, c.report_textures);
        EXPECT_GE(report.seconds, 0.0);
        // The reported bytes must equal the sizes of the pack files on disk, added up, so a pack
        // that was not written counts for nothing.
        std::uint64_t on_disk = 0;
        for (const std::string& name : c.written) {
            on_disk += std::filesystem::file_size(pack_file_path(options.packs_folder, name));
        }
        EXPECT_EQ(report.bytes, on_disk);
        for (const DriverPack& p : c.packs) {
            // A pack that failed or was cancelled must leave no file under its final name.
            EXPECT_EQ(std::filesystem::exists(pack_file_path(options.packs_folder, p.name)),
                      c.written.count(p.name) != 0)
                << p.name;
        }

        // Standard output: the two lines, or only the first when cancelled, or nothing.
        std::vector<std::string> out_lines = driver_lines(out);
        if (c.threads_printed == 0) {
            EXPECT_EQ(out, "");
        } else {
            ASSERT_GE(out_lines.size(), 1u) << out;
            EXPECT_EQ(out_lines[0], "cook: " + std::to_string(list.size()) + " of " +
                                        std::to_string(plan.packs.size()) + " packs to " +
                                        options.packs_folder + " on " + std::to_string(c.threads_printed) +
                                        " threads");
            if (c.error == "cancelled") {
                EXPECT_EQ(out_lines.size(), 1u) << out;
            } else {
                ASSERT_EQ(out_lines.size(), 2u) << out;
                const std::string start = "cook: " + std::to_string(c.written.size()) + " packs, " +
                                          std::to_string(c.report_textures) + " textures, ";
                // rfind with position 0 looks at the start alone, which makes it a test for a
                // prefix.
                EXPECT_EQ(out_lines[1].rfind(start, 0), 0u) << out_lines[1];
                char megabytes[32];
                // One MB is 1024 * 1024 bytes here, so these tiny packs print as 0.0. The size can
                // be predicted and is matched as printed; the seconds can't, so a pattern of two
                // decimals stands for them.
                std::snprintf(megabytes, sizeof megabytes, "%.1f MB in ",
                              static_cast<double>(on_disk) / 1048576.0);
                EXPECT_TRUE(std::regex_match(out_lines[1].substr(start.size()),
                                             std::regex(std::string(megabytes) + "[0-9]+\\.[0-9]{2} s")))
                    << out_lines[1];
            }
        }

        // Standard error: "(skipped)" lines from the workers, one line on a thread that did
        // not start, then the failing packs in list order.
        std::vector<std::string> failures;
        int skipped = 0;
        int start_lines = 0;
        for (const std::string& line : driver_lines(err)) {
            // Workers print these lines as they go, so they are counted and not compared in order.
            // The case that expects them has a single pack, hence packs[0].
            if (line.find(" (skipped)") != std::string::npos) {
                EXPECT_EQ(
                    line.rfind("cook: " + c.packs[0].name + ": can't load " + options.data_folder + "/tex/",
                               0),
                    0u)
                    << line;
                ++skipped;
            } else if (line.rfind("cook: can't start every worker thread (", 0) == 0) {
                ++start_lines;
            } else {
                failures.push_back(line);
            }
        }
        for (std::string& line : failures) {
            // The folder differs from run to run, so it is turned back into the DATA of the
            // expected lines.
            if (const std::size_t at = line.find(options.data_folder); at != std::string::npos) {
                line.replace(at, options.data_folder.size(), "DATA");
            }
        }
        EXPECT_EQ(failures, c.failure_lines) << err;
        EXPECT_EQ(skipped, c.skipped_lines) << err;
        EXPECT_EQ(start_lines, c.start_failure_line ? 1 : 0) << err;

        // Every written pack holds the stub's entry, then its cooked textures in order.
        for (const std::string& name : c.written) {
            PackFile pack;
            std::string open_error;
            ASSERT_TRUE(pack_file_open(pack_file_path(options.packs_folder, name), pack, open_error))
                << open_error;
            const DriverPack& p = stubs.spec(name);
            // Textures that failed have no entry: 3 optional ones that all fail leave 0, and the
            // pack has its one stub entry.
            const int cooked = p.textures - static_cast<int>(p.failing_textures.size());
            ASSERT_EQ(pack.entry_count(), static_cast<std::uint32_t>(1 + cooked));
            EXPECT_EQ(pack.entries[0].kind, pack_kind_sexp);
            int texture = 0;
            // Two counters, since e runs over entries and texture over the plan's indexes. If
            // index 1 of 3 had failed, entries 1 and 2 would be textures 0 and 2; the inner loop
            // steps over the gap.
            for (std::uint32_t e = 1; e < pack.entry_count(); ++e, ++texture) {
                while (p.failing_textures.count(texture) != 0) {
                    ++texture;
                }
                const PackEntryRecord& entry = pack.entries[e];
                EXPECT_EQ(entry.kind, pack_kind_texture);
                EXPECT_EQ(entry.id, kPackNoId);
                // Names are stored relative to the data folder, although the cooking stub was
                // given the full path.
                EXPECT_STREQ(pack_file_name_at(pack, entry.name_offset),
                             ("tex/" + name + "/" + std::to_string(texture) + ".png").c_str());
                // The kind words carry the format and the 4, 4 and 1 that the stub returned.
                EXPECT_EQ(entry.kind_words[0], kPackTextureBc1);
                EXPECT_EQ(entry.kind_words[1], 4u);
                EXPECT_EQ(entry.kind_words[2], 4u);
                EXPECT_EQ(entry.kind_words[3], 1u);
                EXPECT_EQ(entry.data_size, 8u);
                // The stub filled the data with the texture's index, so a result stored in the
                // wrong slot shows here even when its name is right.
                EXPECT_EQ(pack_file_entry_data(pack, entry)[0], static_cast<std::uint8_t>(texture));
            }
        }
    }
}

} // namespace
