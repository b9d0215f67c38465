/*
 * Drives PackLibrary against a test cook that counts its runs and records the packs it writes, so
 * a test can tell reuse from rebuilding. Opening the library checks the core pack, runs a full
 * cook if it is unusable, and takes the plan from it; get and hold then check a single pack on
 * first use, cook it by name if needed, and cache it. Each test builds a Library fixture with its
 * own data and packs folders, spoils something on disk and looks at the counts, the cached state
 * and the error text. A successful open has to come before get, hold or erase.
 */
#include "packs/pack_library.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "packs/cook_plan_entry.h"
#include "packs/pack_file_path.h"
#include "packs/pack_test_bytes.h"
#include "packs/pack_writer.h"
#include "packs/test_cook.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The first time, the access time, is left alone through UTIME_OMIT; the second is the
// modification time split into seconds and nanoseconds. ns must not be negative, as the remainder
// would then be negative too and be refused.
void set_mtime(const fs::path& path, std::int64_t ns)
{
    struct timespec times[2] = {{0, UTIME_OMIT},
                                {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Each item gets kind 5 and id -1, the values FirstRunCooksEverythingWithoutAnError expects to
// read back from the plan.
PackPlan pack_plan(std::string name, std::vector<std::string> items)
{
    PackPlan plan{std::move(name), {}};
    for (std::string& item : items) {
        plan.items.push_back(PackPlanItem{5, -1, std::move(item), 0});
    }
    return plan;
}

// The packs folder is not created here: it starts out missing, which is what makes the first open
// a first run.
struct Library {
    qt_test::TempDir dir;
    fs::path data = dir / "data";
    fs::path packs = dir / "packs";
    // Declared before library, which is given its address, so the cook is built first and
    // destroyed last.
    TestCook cook;
    PackLibrary library{&cook};

    Library()
    {
        qt_test::write_file(data / "manifest.sexp", "(manifest)");
        qt_test::write_file(data / "tables/a.sexp", "(a 1)");
        qt_test::write_file(data / "stages/s1.sexp", "(stage 1)");
        qt_test::write_file(data / "parts/leg.sexp", "(leg)");
        cook.plan.packs = {pack_plan("core", {"tables/a.sexp"}), pack_plan("stage01", {"stages/s1.sexp"}),
                           pack_plan("leg_a", {"parts/leg.sexp"}), pack_plan("battle", {})};
        cook.plan.textures = {CookPlanTexture{"t/01.png", "dxt1", 64, 32}};
        // The manifest is an input of the plan but no item of any pack; changing it makes the core
        // pack stale.
        cook.plan.inputs = {"manifest.sexp"};
    }

    bool open(std::string& error) { return library.open(data.string(), packs.string(), error); }
    std::string path_of(std::string_view name) const { return pack_file_path(packs.string(), name); }
};

} // namespace

TEST(PackLibrary, FirstRunCooksEverythingWithoutAnError)
{
    Library fixture;
    std::string error;
    ASSERT_TRUE(fixture.open(error)) << error;
    // A missing core pack on a first run is no failure, so no message may be left behind by the
    // check that led to the cook.
    EXPECT_EQ(error, "");
    EXPECT_EQ(fixture.cook.full_cooks, 1);
    EXPECT_EQ(fixture.cook.cooked, (std::vector<std::string>{"core", "stage01", "leg_a", "battle"}));
    ASSERT_TRUE(fixture.library.core().is_open());
    EXPECT_EQ(fixture.library.core().name, "core");
    // Compared field by field, since this plan has been written into the core pack and read back
    // from it.
    const CookPlan& plan = fixture.library.plan();
    ASSERT_EQ(plan.packs.size(), 4u);
    EXPECT_EQ(plan.packs[1].name, "stage01");
    EXPECT_EQ(plan.packs[1].items[0].name, "stages/s1.sexp");
    EXPECT_EQ(plan.packs[1].items[0].kind, 5u);
    EXPECT_EQ(plan.packs[1].items[0].id, -1);
    ASSERT_EQ(plan.textures.size(), 1u);
    EXPECT_EQ(plan.textures[0].source_format, "dxt1");
    EXPECT_EQ(plan.textures[0].height, 32);
    EXPECT_EQ(plan.inputs, (std::vector<std::string>{"manifest.sexp"}));

    // A second open finds everything current.
    ASSERT_TRUE(fixture.open(error)) << error;
    EXPECT_EQ(fixture.cook.full_cooks, 1);
}

TEST(PackLibrary, StaleCoreIsRecooked)
{
    Library fixture;
    std::string error;
    ASSERT_TRUE(fixture.open(error));
    qt_test::write_file(fixture.data / "manifest.sexp", "(manifest 2)");
    ASSERT_TRUE(fixture.open(error));
    EXPECT_EQ(fixture.cook.full_cooks, 2);
    // The first run recorded battle last. Core at the end shows that the second full cook did not
    // go through the whole list again in that order.
    EXPECT_EQ(fixture.cook.cooked.back(), "core");
}

TEST(PackLibrary, TouchedSourceNeedsNoCook)
{
    Library fixture;
    std::string error;
    ASSERT_TRUE(fixture.open(error));
    // Only the time changes, to 1,700,000,000 seconds, and the bytes stay. A new time alone must
    // not count as a changed source.
    set_mtime(fixture.data / "manifest.sexp", 1'700'000'000'000'000'000);
    ASSERT_TRUE(fixture.open(error));
    EXPECT_EQ(fixture.cook.full_cooks, 1);
}

TEST(PackLibrary, OpenFailures)
{
    Library fixture;
    std::string error;
    fixture.cook.fail = true;
    EXPECT_FALSE(fixture.open(error));
    EXPECT_EQ(error, "cook: test failure");

    PackLibrary no_cook;
    EXPECT_FALSE(no_cook.open(fixture.data.string(), fixture.packs.string(), error));
    // The failed cook above left no core pack, so the reason given is "missing".
    EXPECT_EQ(error, "cook: no asset cook to rebuild " + fixture.path_of("core") + " (missing)");
}

TEST(PackLibrary, CoreWithoutOrWithShortPlan)
{
    Library fixture;
    std::string error;
    const std::string core = fixture.path_of("core");
    PackBuilder builder;
    // A sound pack without sources: nothing about it is stale, so the open gets as far as looking
    // for the plan.
    builder.add_entry(pack_kind_sexp, -1, "x", {});
    std::uint64_t size = 0;
    ASSERT_TRUE(write_pack_file(builder, core, fixture.data.string(), 0, size, error));
    EXPECT_FALSE(fixture.open(error));
    EXPECT_EQ(error, "the core pack has no plan");

    // The smallest plan, one pack named core, and the same less its last byte.
    std::vector<std::uint8_t> plan = {1, 0, 0, 0, 4, 0, 0, 0, 'c', 'o', 'r', 'e',
                                      0, 0, 0, 0, 0, 0, 0, 0, 0,   0,   0,   0};
    PackBuilder good;
    // A copy is passed, because the bytes are compared, shortened and written again below.
    good.add_entry(pack_kind_cook_plan, -1, "", std::vector<std::uint8_t>(plan));
    ASSERT_TRUE(write_pack_file(good, core, fixture.data.string(), 0, size, error));
    EXPECT_TRUE(fixture.open(error)) << error;
    EXPECT_EQ(fixture.library.plan().packs.size(), 1u);
    // Reading the plan and writing it again gives the same 24 bytes, so nothing is lost either
    // way.
    EXPECT_EQ(write_cook_plan(fixture.library.plan()), plan);

    plan.pop_back();
    PackBuilder short_plan;
    short_plan.add_entry(pack_kind_cook_plan, -1, "", std::move(plan));
    ASSERT_TRUE(write_pack_file(short_plan, core, fixture.data.string(), 0, size, error));
    EXPECT_FALSE(fixture.open(error));
    EXPECT_EQ(error, "the core pack's plan is short");
    // A core pack that is sound but has a bad plan is an error to report and does not lead to a
    // cook, even though this fixture has one.
    EXPECT_EQ(fixture.cook.full_cooks, 0);
}

TEST(PackLibrary, GetCachesAndErases)
{
    Library fixture;
    std::string error;
    ASSERT_TRUE(fixture.open(error));
    // The core pack is held by the library itself: get returns that same object, it does not count
    // as cached, and erase leaves it open.
    EXPECT_EQ(fixture.library.get("core", error), &fixture.library.core());
    EXPECT_EQ(fixture.library.cached_count(), 0u);
    fixture.library.erase("core");
    EXPECT_TRUE(fixture.library.core().is_open());

    const PackFile* stage = fixture.library.get("stage01", error);
    ASSERT_NE(stage, nullptr) << error;
    EXPECT_EQ(stage->name, "stage01");
    EXPECT_NE(pack_file_find_by_name(*stage, pack_kind_sexp, "stages/s1.sexp"), nullptr);
    EXPECT_TRUE(fixture.library.is_cached("stage01"));
    // The full cook in open already wrote this pack, so the first get only has to map it.
    EXPECT_EQ(fixture.cook.named_cooks, 0);

    // Cached: returned as is, even when the sources changed.
    qt_test::write_file(fixture.data / "stages/s1.sexp", "(stage 2)");
    // A hit in the cache skips the source check, so callers keep a stable pointer until the pack
    // is erased or the library is opened again.
    EXPECT_EQ(fixture.library.get("stage01", error), stage);
    EXPECT_EQ(fixture.cook.named_cooks, 0);

    fixture.library.erase("stage01");
    EXPECT_FALSE(fixture.library.is_cached("stage01"));
    // With the cache entry gone the sources are checked again, and the edit made above now leads
    // to a cook of this one pack.
    ASSERT_NE(fixture.library.get("stage01", error), nullptr);
    EXPECT_EQ(fixture.cook.named_cooks, 1);
    EXPECT_EQ(fixture.cook.cooked.back(), "stage01");

    // A second open drops the cache.
    ASSERT_TRUE(fixture.open(error));
    EXPECT_EQ(fixture.library.cached_count(), 0u);
}

TEST(PackLibrary, AHoldKeepsItsPackMappedPastErase)
{
    Library fixture;
    std::string error;
    ASSERT_TRUE(fixture.open(error));
    std::shared_ptr<const PackFile> held = fixture.library.hold("stage01", error);
    ASSERT_NE(held, nullptr) << error;
    // hold and get share one cached object; a hold adds an owner and does not map the file a
    // second time.
    EXPECT_EQ(held.get(), fixture.library.get("stage01", error));
    fixture.library.erase("stage01");
    EXPECT_FALSE(fixture.library.is_cached("stage01"));
    // The cache forgot it; the holder still reads it.
    ASSERT_TRUE(held->is_open());
    EXPECT_NE(pack_file_find_by_name(*held, pack_kind_sexp, "stages/s1.sexp"), nullptr);
    // Opened again it is another mapping; a second open of the library leaves the hold too.
    EXPECT_NE(fixture.library.get("stage01", error), held.get());
    ASSERT_TRUE(fixture.open(error));
    EXPECT_TRUE(held->is_open());

    EXPECT_EQ(fixture.library.hold("stage99", error), nullptr);
    EXPECT_EQ(error, "no pack stage99 in the plan");
    // The core pack lives with the library: its hold owns nothing.
    const std::shared_ptr<const PackFile> core = fixture.library.hold("core", error);
    EXPECT_EQ(core.get(), &fixture.library.core());
    // The pointer is set but has no owner, hence the count of 0. Such a hold does not keep the
    // core pack alive and must not be used after the library is gone.
    EXPECT_EQ(core.use_count(), 0);
}

// Bytes changed on disk behind the pack's back (same size, same time): the check beside it
// no longer matches and the pack is cooked again instead of being used.
TEST(PackLibrary, ADamagedPackIsCookedAgain)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path& pack)> damage;
    };
    // Zeroes about half of the file and keeps its length: a pack of 200 bytes is cleared from byte
    // 92 up to byte 192.
    const auto zero_middle = [](const fs::path& pack) {
        struct stat before {};
        ASSERT_EQ(::stat(pack.c_str(), &before), 0);
        std::string bytes = qt_test::read_file(pack);
        ASSERT_GT(bytes.size(), 96u);
        std::fill(bytes.begin() + std::ptrdiff_t(bytes.size() / 2) - 8,
                  bytes.begin() + std::ptrdiff_t(bytes.size()) - 8, '\0');
        // Opened without truncation and written in place, so the size stays the same.
        const int fd = ::open(pack.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
        ::close(fd);
        // The times go back last, since the write itself changes the modification time. Neither
        // size nor time then gives the damage away, only the contents.
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, pack.c_str(), times, 0), 0);
    };
    const Case cases[] = {
        {"bytes zeroed", zero_middle},
        {"no check beside it", [](const fs::path& pack) { fs::remove(pack.string() + ".check"); }},
        {"another pack's check",
         [](const fs::path& pack) { qt_test::write_file(pack.string() + ".check", "0000000000000000\n"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a new fixture, so the counts below begin at zero and one kind of
        // damage cannot hide another.
        Library fixture;
        std::string error;
        ASSERT_TRUE(fixture.open(error)) << error;
        const fs::path stage = fixture.path_of("stage01");
        const std::string good = qt_test::read_file(stage);
        c.damage(stage);
        ASSERT_NE(fixture.library.get("stage01", error), nullptr) << error;
        EXPECT_EQ(fixture.cook.named_cooks, 1);
        EXPECT_EQ(fixture.cook.cooked.back(), "stage01");
        // Cooking from unchanged sources gives the same bytes again, so the repaired pack can be
        // compared whole.
        EXPECT_EQ(qt_test::read_file(stage), good) << "cooked again as it was";

        // The core pack, checked at open, likewise.
        c.damage(fixture.path_of("core"));
        ASSERT_TRUE(fixture.open(error)) << error;
        EXPECT_EQ(fixture.cook.full_cooks, 2);
    }
    // Undamaged, nothing is cooked again.
    Library fixture;
    std::string error;
    ASSERT_TRUE(fixture.open(error)) << error;
    ASSERT_NE(fixture.library.get("stage01", error), nullptr) << error;
    ASSERT_TRUE(fixture.open(error)) << error;
    EXPECT_EQ(fixture.cook.named_cooks, 0);
    EXPECT_EQ(fixture.cook.full_cooks, 1);
}

TEST(PackLibrary, GetUnknownNameTouchesNothing)
{
    Library fixture;
    std::string error;
    ASSERT_TRUE(fixture.open(error));
    EXPECT_EQ(fixture.library.get("stage99", error), nullptr);
    // The name is looked up in the plan before any cook is asked for, so an unknown name costs
    // nothing on disk.
    EXPECT_EQ(error, "no pack stage99 in the plan");
    EXPECT_EQ(fixture.cook.named_cooks, 0);
}

TEST(PackLibrary, GetRecooksMissingAndOtherPlanPacks)
{
    Library fixture;
    std::string error;
    ASSERT_TRUE(fixture.open(error));
    fs::remove(fixture.path_of("battle"));
    ASSERT_NE(fixture.library.get("battle", error), nullptr) << error;
    EXPECT_EQ(fixture.cook.named_cooks, 1);

    // Rewrite leg_a with another plan hash: re-cooked although no source changed.
    PackBuilder builder;
    builder.sources = {"parts/leg.sexp"};
    std::uint64_t size = 0;
    // The pack is sound and its source is current; the plan hash 12345 is the only thing that
    // differs from what the library expects.
    ASSERT_TRUE(
        write_pack_file(builder, fixture.path_of("leg_a"), fixture.data.string(), 12345, size, error));
    ASSERT_NE(fixture.library.get("leg_a", error), nullptr);
    EXPECT_EQ(fixture.cook.named_cooks, 2);

    fixture.cook.fail = true;
    fs::remove(fixture.path_of("stage01"));
    std::string before = "kept";
    EXPECT_EQ(fixture.library.get("stage01", error), nullptr);
    EXPECT_EQ(error, "cook: test failure");
    // A failed cook leaves no entry in the cache, so a later get starts from the beginning.
    EXPECT_FALSE(fixture.library.is_cached("stage01"));
}

TEST(PackLibrary, UnsafeNamesFailTheOpen)
{
    Library fixture;
    std::string error;
    ASSERT_TRUE(fixture.open(error));

    // A plan whose pack name would make the cook write outside the packs folder.
    CookPlan plan = fixture.cook.plan;
    plan.packs.push_back(pack_plan("../evil", {}));
    PackBuilder builder;
    // Written directly and not through the cook, so the open meets a sound core pack and has only
    // the name to object to.
    builder.add_entry(pack_kind_cook_plan, -1, "", write_cook_plan(plan));
    std::uint64_t size = 0;
    ASSERT_TRUE(write_pack_file(builder, fixture.path_of("core"), fixture.data.string(), 0, size, error));
    EXPECT_FALSE(fixture.open(error));
    EXPECT_EQ(error, "unsafe name \"../evil\" in the core pack's plan");

    // A source name that leaves the data folder.
    qt_test::write_file(fixture.dir / "outside", "x");
    PackBuilder sources;
    sources.sources = {"../outside"};
    sources.add_entry(pack_kind_cook_plan, -1, "", write_cook_plan(fixture.cook.plan));
    ASSERT_TRUE(write_pack_file(sources, fixture.path_of("core"), fixture.data.string(), 0, size, error));
    EXPECT_FALSE(fixture.open(error));
    EXPECT_EQ(error, "unsafe name \"../outside\" in " + fixture.path_of("core"));
    // Still the cook of the first open: an unsafe name ends the open and is not treated as a stale
    // pack to rebuild.
    EXPECT_EQ(fixture.cook.full_cooks, 1);
}

TEST(PackLibrary, RebuildWithoutACookSaysWhy)
{
    struct Case {
        const char* name;
        const char* pack;                    // the pack asked for
        std::function<void(Library&)> spoil; // what happens to it after a full cook
        const char* reason;
    };
    // Each spoil runs after a complete cook, so the reason in the message comes from that one
    // change. A folder in place of the pack exists but cannot be mapped, so it is "broken" and not
    // "missing".
    const Case cases[] = {
        {"missing core", "core", [](Library& f) { fs::remove(f.path_of("core")); }, "missing"},
        {"broken core", "core", [](Library& f) { qt_test::write_file(f.path_of("core"), "GSPK"); }, "broken"},
        {"changed input", "core", [](Library& f) { qt_test::write_file(f.data / "manifest.sexp", "(m 2)"); },
         "stale source"},
        {"folder as core", "core",
         [](Library& f) {
             fs::remove(f.path_of("core"));
             fs::create_directories(f.path_of("core"));
         },
         "broken"},
        {"missing pack", "stage01", [](Library& f) { fs::remove(f.path_of("stage01")); }, "missing"},
        {"changed source", "stage01",
         [](Library& f) { qt_test::write_file(f.data / "stages/s1.sexp", "(stage 22)"); }, "stale source"},
        {"other plan", "stage01",
         [](Library& f) {
             PackBuilder builder;
             std::uint64_t size = 0;
             std::string error;
             // No sources and a valid file, so the plan hash 7 is the first thing found wrong.
             ASSERT_TRUE(write_pack_file(builder, f.path_of("stage01"), f.data.string(), 7, size, error));
         },
         "plan changed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library fixture;
        std::string error;
        ASSERT_TRUE(fixture.open(error)) << error;
        c.spoil(fixture);
        PackLibrary no_cook;
        const std::string expected =
            "cook: no asset cook to rebuild " + fixture.path_of(c.pack) + " (" + c.reason + ")";
        // Compared as text, since comparing two const char pointers would compare addresses.
        // Trouble with the core pack ends the open; trouble with another pack shows only when that
        // pack is asked for.
        if (std::string_view(c.pack) == "core") {
            EXPECT_FALSE(no_cook.open(fixture.data.string(), fixture.packs.string(), error));
        } else {
            ASSERT_TRUE(no_cook.open(fixture.data.string(), fixture.packs.string(), error)) << error;
            EXPECT_EQ(no_cook.get(c.pack, error), nullptr);
        }
        EXPECT_EQ(error, expected);
    }
}

// A FIFO in place of the core pack would block a plain open for ever.
TEST(PackLibrary, FifoAsCoreIsRefusedWithoutBlocking)
{
    Library fixture;
    // mkfifo needs the folder, which otherwise appears only with the first cook.
    fs::create_directories(fixture.packs);
    ASSERT_EQ(::mkfifo(fixture.path_of("core").c_str(), 0644), 0);
    PackFile pack;
    std::string error;
    EXPECT_FALSE(pack_file_open(fixture.path_of("core"), pack, error));
    EXPECT_EQ(error, "can't map " + fixture.path_of("core") + ": not a regular file");
    PackLibrary no_cook;
    EXPECT_FALSE(no_cook.open(fixture.data.string(), fixture.packs.string(), error));
    // The library does not pass on the detailed message of pack_file_open; it sums it up as
    // "broken".
    EXPECT_EQ(error, "cook: no asset cook to rebuild " + fixture.path_of("core") + " (broken)");
    // The cook replaces it with a real pack.
    EXPECT_TRUE(fixture.open(error)) << error;
}

// Temporaries of writers that are gone are removed at open; those of a live process (a
// write in flight, perhaps another instance cooking this folder) and other files stay.
TEST(PackLibrary, OpenRemovesStaleTemporaries)
{
    Library fixture;
    std::string error;
    ASSERT_TRUE(fixture.open(error)) << error;
    const std::string live = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool stays;
    };
    // A temporary is removed only if its name has the full form, a pack name, a process number, a
    // hyphen, a second number and .tmp, and that process does not exist. 999999999 is above the
    // highest process number Linux gives out, 4194304, so it cannot belong to a running process.
    const Case cases[] = {
        {"core.pack.999999999-0.tmp", false}, // no such process
        {"stage01.pack.999999999-12.tmp", false},
        {"core.pack." + live + "-3.tmp", true}, // this process is alive
        {"core.pack.tmp", true},                // not of ours
        {"notes.999999999-0.tmp", true},        // not a pack's
        {"core.pack.999999999-x.tmp", true},
        {"keep.txt", true},
    };
    for (const Case& c : cases)
        qt_test::write_file(fixture.packs / c.name, "partial");
    ASSERT_TRUE(fixture.open(error)) << error;
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(fixture.packs / c.name), c.stays) << c.name;
    // Leftover files beside a current core pack are cleared without a cook.
    EXPECT_EQ(fixture.cook.full_cooks, 1);
}
