/*
 * Tests how save slots are named, read and written as files, each file test in a temporary folder
 * of its own. Most build a SaveSlots with slots_in, write a new game through save_write_file, and
 * check the result by reading it back and by listing the folder. Reads that could hang, or that
 * need another user, run in a child process through read_with_guard, which sends the result back
 * over a pipe. The tests also pin what a failure must leave behind: the error text, the save
 * count, the old files and a default snapshot.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/whole_file_write.h"
#include "save/game_options.h"
#include "save/new_game_state.h"
#include "save/save_parse.h"
#include "save/save_slots.h"
#include "save/save_snapshot.h"
#include "save/save_writer.h"
#include "save/vs_save_store.h"
#include "support/test_support.h"
#include "tables/schedule_tables.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

// A fixed stamp, so tests can compare the written time exactly.
constexpr std::int64_t kSlotsTestTime = 1700000000;

// Sets the folder directly instead of through save_slots_set_folder, so making the slots does not
// clear temporaries out of the folder. The clock can be replaced afterwards, as the second-save
// test does.
SaveSlots slots_in(const fs::path& folder)
{
    SaveSlots slots;
    slots.folder = folder.string();
    slots.clock = [] { return kSlotsTestTime; };
    return slots;
}

// A World holding a new game, which saves and reads back.
std::unique_ptr<World> new_game_world()
{
    // World is held on the heap, as the snapshots in these tests are, which keeps large objects
    // off the test's stack.
    auto world = std::make_unique<World>();
    new_game_state(*world, ScheduleTables{});
    return world;
}

// Every file below a folder, by its path relative to the folder.
std::vector<std::string> files_below(const fs::path& folder)
{
    // Folders are listed too, so an unexpected empty folder also shows. The error code keeps a
    // missing folder from throwing: the walk then ends at once and the list is empty. Sorting is
    // needed because the walk gives entries in no fixed order.
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        files.push_back(fs::relative(it->path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

// The same bytes as a snapshot built fresh: nothing half-read survived.
void expect_default_snapshot(const SaveSnapshot& snapshot)
{
    // The serialised texts cover the snapshot as it would be saved. The memcmp calls add the raw
    // bytes of the profile and the garages, so a leftover that the text would not show still
    // fails.
    const auto fresh = std::make_unique<SaveSnapshot>();
    EXPECT_FALSE(snapshot.in_use);
    EXPECT_EQ(snapshot.written, 0);
    EXPECT_EQ(save_serialise(snapshot), save_serialise(*fresh));
    EXPECT_EQ(std::memcmp(&snapshot.profile, &fresh->profile, sizeof(PilotProfile)), 0);
    EXPECT_EQ(std::memcmp(&snapshot.garages, &fresh->garages, sizeof(Garages)), 0);
}

// A read in a child process with a time limit, for files that could block it.
struct GuardedRead {
    // Set when the pipe gave data or was closed within the limit. A child that ended without
    // writing, for example because it could not change user, therefore counts as finished with an
    // empty output.
    bool finished = false;
    std::string output; // "CODE ERROR"
};

constexpr uid_t kNobody = 65534;

// The read runs in a child process, as the user `as` when it is not the current one.
GuardedRead read_with_guard(const SaveSlots& slots, std::int32_t slot, int limit_ms, uid_t as = ::geteuid())
{
    // Returned as it is, not finished, when the pipe can't be made or the time runs out.
    GuardedRead result;
    int ends[2];
    if (pipe(ends) != 0)
        return result;
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        // The groups go first and the user last: once the child has given up root it may no longer
        // change its groups. The parent keeps its own user, since the change is made in the child
        // alone.
        if (as != ::geteuid() &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(as, as, as) != 0 || ::setresuid(as, as, as) != 0))
            _exit(1);
        auto snapshot = std::make_unique<SaveSnapshot>();
        std::string error;
        // The code is printed as a number, then a space, then the error, so the space is there
        // even when the error is empty.
        const std::string line = std::to_string(save_read_file(slots, slot, *snapshot, error)) + " " + error;
        (void)!write(ends[1], line.data(), line.size());
        // _exit skips the exit handlers and the flushing of buffers copied from the parent, so the
        // child neither prints test output twice nor runs on into the rest of the tests.
        _exit(0);
    }
    // The parent must drop its own write end, or the read loop below would not see the end of the
    // pipe after the child exits.
    close(ends[1]);
    pollfd wait_for{ends[0], POLLIN, 0};
    // The limit covers the wait for the first data or for the pipe to close. A result of 0 means
    // that time ran out, and the child is then killed.
    if (poll(&wait_for, 1, limit_ms) == 1) {
        char buffer[1024];
        for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
            result.output.append(buffer, std::size_t(n));
        result.finished = true;
    } else {
        kill(pid, SIGKILL);
    }
    close(ends[0]);
    // Reached after a finished read and after a kill alike, so no ended child is left unreaped.
    waitpid(pid, nullptr, 0);
    return result;
}

// Slot numbers are not checked against a range here: -1 simply gives slot-1.sexp.
TEST(SaveSlotPaths, NumbersAreWrittenUnpaddedWithTheirSign)
{
    const SaveSlots slots = slots_in("/saves");
    EXPECT_EQ(save_slot_path(slots, 0), "/saves/slot0.sexp");
    EXPECT_EQ(save_slot_path(slots, 2), "/saves/slot2.sexp");
    EXPECT_EQ(save_slot_path(slots, 12), "/saves/slot12.sexp");
    EXPECT_EQ(save_slot_path(slots, -1), "/saves/slot-1.sexp");
    EXPECT_EQ(vs_save_folder(slots.folder), "/saves/vs");
}

// The "saves" folder of the user folder given, whatever the environment names.
TEST(SaveSlotPaths, TheDefaultFolderIsSavesInTheUserFolder)
{
    EXPECT_EQ(save_folder("/home/pilot/.local/share/Quarrytide/Quarrytide/"),
              "/home/pilot/.local/share/Quarrytide/Quarrytide/saves");
}

TEST(SaveReadFile, NoFolderGivesNoFileForEverySlotAndNamesThePath)
{
    qt_test::TempDir dir;
    const SaveSlots slots = slots_in(dir / "never-made");
    auto snapshot = std::make_unique<SaveSnapshot>();
    for (std::int32_t slot = 0; slot < 3; ++slot) {
        // Set anew on each round, as is the error text, so the read has to reset both itself to
        // pass.
        snapshot->in_use = true;
        std::string error = "as it was";
        EXPECT_EQ(save_read_file(slots, slot, *snapshot, error), kSaveSlotMissing) << slot;
        EXPECT_EQ(error, "can't open " + save_slot_path(slots, slot));
        expect_default_snapshot(*snapshot);
    }
}

TEST(SaveReadFile, DamagedFilesGiveTheirPathAndReasonAndADefaultSnapshot)
{
    qt_test::TempDir dir;
    const SaveSlots slots = slots_in(dir.path());
    const std::string path = save_slot_path(slots, 0);
    struct Case {
        const char* what;
        std::string text;
    };
    // An empty file counts as damaged, not as missing: the slot file is there but holds no save.
    const Case cases[] = {
        {"empty", ""},
        {"not s-expression text", "(save (version 1"},
        {"another version", "(save (version 2) (written \"2023-11-14T22:13:20Z\"))\n"},
        {"a word of its own", "(nonsense 1)\n"},
    };
    auto snapshot = std::make_unique<SaveSnapshot>();
    for (const Case& c : cases) {
        qt_test::write_file(path, c.text);
        // The expected reason comes from parsing the same text directly. The test thus fixes that
        // the file read passes the parser's reason on after the path, without fixing its wording.
        std::string reason;
        auto parsed = std::make_unique<SaveSnapshot>();
        ASSERT_FALSE(save_parse(c.text, *parsed, reason)) << c.what;
        std::string error;
        EXPECT_EQ(save_read_file(slots, 0, *snapshot, error), kSaveSlotDamaged) << c.what;
        EXPECT_EQ(error, path + ": " + reason) << c.what;
        expect_default_snapshot(*snapshot);
    }
}

TEST(SaveReadFile, AFileWithoutReadPermissionCannotBeOpened)
{
    qt_test::TempDir dir;
    // Opens the folder to other users, so that it is the file's own mode, not the folder's, that
    // stops the child running as nobody.
    fs::permissions(dir.path(), fs::perms::all);
    SaveSlots slots = slots_in(dir.path());
    auto world = new_game_world();
    std::string error;
    ASSERT_TRUE(save_write_file(slots, 1, *world, GameOptions{}, error)) << error;
    const std::string path = save_slot_path(slots, 1);
    // The mode is taken away after the save, since the file has to be written first.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    if (::geteuid() != 0) {
        auto snapshot = std::make_unique<SaveSnapshot>();
        EXPECT_EQ(save_read_file(slots, 1, *snapshot, error), kSaveSlotDamaged);
        EXPECT_EQ(error, "can't open " + path);
        return;
    }
    // Permissions don't bind root: the read runs in a child that has become nobody (as
    // setpriv --reuid=65534 --regid=65534 --clear-groups would make it).
    const GuardedRead read = read_with_guard(slots, 1, 5000, kNobody);
    ASSERT_TRUE(read.finished);
    // The leading 2 is the number of kSaveSlotDamaged, the same result the branch for other users
    // expects.
    EXPECT_EQ(read.output, "2 can't open " + path);
}

// Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so a plain
// read of the whole file would hang on either. The guard turns such a hang into a failed test
// after 5000 ms.
TEST(SaveReadFile, AFifoOrALinkToADeviceIsRefusedAtOnce)
{
    qt_test::TempDir dir;
    const SaveSlots slots = slots_in(dir.path());
    ASSERT_EQ(::mkfifo(save_slot_path(slots, 0).c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", save_slot_path(slots, 1));
    for (std::int32_t slot = 0; slot < 2; ++slot) {
        const GuardedRead read = read_with_guard(slots, slot, 5000);
        ASSERT_TRUE(read.finished) << "slot " << slot << " blocked the read";
        EXPECT_EQ(read.output, "2 can't open " + save_slot_path(slots, slot));
    }
}

TEST(SaveWriteFile, MakesTheFolderWithItsParentsAndCountsTheSave)
{
    qt_test::TempDir dir;
    SaveSlots slots = slots_in(dir / "a" / "b" / "saves");
    auto world = new_game_world();
    // Starting from 41 shows that the count goes up by one and is not set to a fixed number.
    world->profile.saves = 41;
    std::string error;
    ASSERT_TRUE(save_write_file(slots, 0, *world, GameOptions{}, error)) << error;
    EXPECT_EQ(world->profile.saves, 42);
    EXPECT_EQ(files_below(dir / "a" / "b" / "saves"), std::vector<std::string>{"slot0.sexp"});
    auto snapshot = std::make_unique<SaveSnapshot>();
    ASSERT_EQ(save_read_file(slots, 0, *snapshot, error), kSaveSlotRead) << error;
    EXPECT_TRUE(snapshot->in_use);
    EXPECT_EQ(snapshot->written, kSlotsTestTime);
    EXPECT_EQ(snapshot->profile.saves, 42) << "the file counts itself";
    const std::string text = qt_test::read_file(save_slot_path(slots, 0));
    EXPECT_NE(text.find("(save (version 1)"), std::string::npos) << text.substr(0, 200);
}

// The first half saves at the limit, where the count must not move. The second half lets saves
// fail because the folder would lie below a plain file.
TEST(SaveWriteFile, TheCountStopsAt9999AndAFailureLeavesItAsItWas)
{
    qt_test::TempDir dir;
    SaveSlots slots = slots_in(dir.path());
    auto world = new_game_world();
    world->profile.saves = kSaveCountMax;
    std::string error;
    ASSERT_TRUE(save_write_file(slots, 2, *world, GameOptions{}, error)) << error;
    EXPECT_EQ(world->profile.saves, kSaveCountMax);
    auto snapshot = std::make_unique<SaveSnapshot>();
    ASSERT_EQ(save_read_file(slots, 2, *snapshot, error), kSaveSlotRead) << error;
    EXPECT_EQ(snapshot->profile.saves, kSaveCountMax);

    qt_test::write_file(dir / "file", "a file");
    SaveSlots blocked = slots_in(dir / "file" / "saves");
    // Both starts are needed: undoing a failed save by subtracting one would be right for 7 but
    // would turn kSaveCountMax into one less, since the count does not rise there.
    for (const std::int32_t before : {kSaveCountMax, 7}) {
        world->profile.saves = before;
        EXPECT_FALSE(save_write_file(blocked, 0, *world, GameOptions{}, error));
        EXPECT_EQ(world->profile.saves, before);
    }
}

// No folder can be made below a plain file, so the save fails before there is a place for the slot
// file. The error still names the slot path, and the file in the way keeps its content.
TEST(SaveWriteFile, AParentThatIsAFileFailsWithTheSlotPathAndLeavesNothing)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "file", "a file");
    SaveSlots slots = slots_in(dir / "file" / "saves");
    auto world = new_game_world();
    world->profile.saves = 3;
    std::string error;
    EXPECT_FALSE(save_write_file(slots, 0, *world, GameOptions{}, error));
    EXPECT_EQ(error, "can't write " + save_slot_path(slots, 0));
    EXPECT_EQ(world->profile.saves, 3);
    EXPECT_EQ(files_below(dir.path()), std::vector<std::string>{"file"});
    EXPECT_EQ(qt_test::read_file(dir / "file"), "a file");
}

TEST(SaveWriteFile, AFailedRenameLeavesTheOldSlotAndNoTemporary)
{
    qt_test::TempDir dir;
    SaveSlots slots = slots_in(dir.path());
    // A folder with a file in it where the slot file goes can't be renamed over.
    qt_test::write_file(dir / "slot1.sexp" / "kept", "old");
    // The folder itself exists and can be written to, so this failure comes later than that of a
    // missing parent, and a temporary left behind would show in the listing.
    auto world = new_game_world();
    std::string error;
    EXPECT_FALSE(save_write_file(slots, 1, *world, GameOptions{}, error));
    EXPECT_EQ(error, "can't write " + save_slot_path(slots, 1));
    EXPECT_EQ(files_below(dir.path()), (std::vector<std::string>{"slot1.sexp", "slot1.sexp/kept"}));
    EXPECT_EQ(world->profile.saves, 0);
}

TEST(SaveWriteFile, ASecondSaveReplacesTheFirst)
{
    qt_test::TempDir dir;
    SaveSlots slots = slots_in(dir.path());
    auto world = new_game_world();
    std::string error;
    ASSERT_TRUE(save_write_file(slots, 0, *world, GameOptions{}, error)) << error;
    world->story.money = 1234;
    // Moves the clock on by a minute, so the stamp read back shows which of the two saves the file
    // holds.
    slots.clock = [] { return kSlotsTestTime + 60; };
    ASSERT_TRUE(save_write_file(slots, 0, *world, GameOptions{}, error)) << error;
    EXPECT_EQ(files_below(dir.path()), std::vector<std::string>{"slot0.sexp"});
    auto snapshot = std::make_unique<SaveSnapshot>();
    ASSERT_EQ(save_read_file(slots, 0, *snapshot, error), kSaveSlotRead) << error;
    EXPECT_EQ(snapshot->story.money, 1234);
    EXPECT_EQ(snapshot->profile.saves, 2);
    EXPECT_EQ(snapshot->written, kSlotsTestTime + 60);
}

// When the folder is set, the temporaries no writer can still own go: those of a writer
// that died, those named with this process's own id (an earlier run that had it died), and
// the plain "<file>.tmp" of another writer of the files. One of another live writer stays,
// and reads never look at any of them.
TEST(SaveSlotsFolder, TemporariesNoWriterOwnsAreRemovedWhenTheFolderIsSet)
{
    qt_test::TempDir dir;
    // A child that exits at once supplies the id of a writer that died. It has to be waited for,
    // because an ended process keeps its id until then.
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    waitpid(dead, nullptr, 0);
    // The pipe keeps the second child alive: it blocks in read until the parent closes the write
    // end. The child closes its own copy of that end first, or it would wait for itself and the
    // waitpid further down would not return.
    int hold[2];
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t live = fork();
    if (live == 0) {
        ::close(hold[1]);
        char byte = 0;
        (void)::read(hold[0], &byte, 1);
        _exit(0);
    }
    ::close(hold[0]);
    // The names have the form file.PID-NUMBER.tmp, and the process id is what sets the dead, own
    // and live cases apart.
    const std::string dead_name = "slot1.sexp." + std::to_string(dead) + "-0.tmp";
    const std::string own_name = "slot0.sexp." + std::to_string(::getpid()) + "-0.tmp";
    const std::string live_name = "slot2.sexp." + std::to_string(live) + "-9.tmp";
    const std::string dead_vs = "Zeta.sexp." + std::to_string(dead) + "-3.tmp";
    qt_test::write_file(dir / dead_name, "(save (version 1))");
    qt_test::write_file(dir / own_name, "(save (version 1))");
    qt_test::write_file(dir / live_name, "(save (version 1))");
    qt_test::write_file(dir / "vs" / dead_vs, "(vs-save");
    qt_test::write_file(dir / "slot1.sexp.tmp", "an older writer's temporary");
    qt_test::write_file(dir / "vs" / "Zeta.sexp.tmp", "(vs-save");
    // Ends in .tmp but belongs to no save file, so it has to survive the clearing.
    qt_test::write_file(dir / "notes.tmp", "not a temporary of a save");
    SaveSlots slots;
    save_slots_set_folder(slots, dir.path().string());
    ::close(hold[1]);
    // The live child is released only after the folder was set, so its id belonged to a running
    // process during the clearing.
    waitpid(live, nullptr, 0);
    EXPECT_EQ(slots.folder, dir.path().string());
    // The vs folder stays although both temporaries in it are gone.
    EXPECT_EQ(files_below(dir.path()), (std::vector<std::string>{"notes.tmp", live_name, "vs"}));
    auto snapshot = std::make_unique<SaveSnapshot>();
    std::string error;
    EXPECT_EQ(save_read_file(slots, 2, *snapshot, error), kSaveSlotMissing);
    EXPECT_TRUE(read_vs_save(slots).empty());
}

TEST(SaveSlotsClock, WithoutATestClockTheStampIsTheWallClock)
{
    SaveSlots slots;
    // The stamp is taken between two readings of the clock, so the test also passes when the
    // second changes in between.
    const std::int64_t before = std::int64_t(std::time(nullptr));
    const std::int64_t now = save_slots_now(slots);
    EXPECT_GE(now, before);
    EXPECT_LE(now, std::int64_t(std::time(nullptr)));
}

} // namespace
