#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "save/game_options.h"
#include "save/new_game_state.h"
#include "save/save_parse.h"
#include "save/save_slots.h"
#include "save/save_snapshot.h"
#include "save/save_writer.h"
#include "support/test_support.h"
#include "tables/schedule_tables.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> store_lines_of(const fs::path& file)
{
    std::vector<std::string> lines;
    std::istringstream in(qt_test::read_file(file));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The descriptor a traced call returned: the number after "= ", or -1.
int store_result_of(const std::string& line)
{
    const std::size_t at = line.rfind("= ");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 2);
}

// One save watched by strace: the slot's own path is never opened for writing, the
// temporary is synced before it is renamed over the slot, the rename is the last step on a
// file, and then the folder is synced so the new name lasts.
TEST(SaveStoreWriteOrder, TheTemporaryIsSyncedThenRenamedThenTheFolderSynced)
{
    qt_test::TempDir dir;
    const std::string folder = (dir / "saves").string();
    const fs::path trace = dir / "trace.txt";
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 ") + QT_STRACE + " -f -qq -o " +
                                trace.string() + " -e trace=openat,fsync,rename,renameat2 " +
                                QT_SAVE_STORE_CHILD + " " + folder + " 0";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string slot = folder + "/slot0.sexp";
    const std::vector<std::string> lines = store_lines_of(trace);
    int temporary_fd = -1;
    int folder_fd = -1;
    std::size_t opened = 0, synced = 0, renamed = 0, last_on_a_file = 0, folder_synced = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const bool opens = line.find("openat(") != std::string::npos;
        if (opens && line.find("\"" + folder + "\"") != std::string::npos &&
            line.find("O_DIRECTORY") != std::string::npos && renamed > 0)
            folder_fd = store_result_of(line);
        else if (line.find(folder + "/") != std::string::npos)
            last_on_a_file = i + 1;
        const bool for_writing =
            line.find("O_WRONLY") != std::string::npos || line.find("O_RDWR") != std::string::npos;
        EXPECT_FALSE(opens && for_writing && line.find("\"" + slot + "\"") != std::string::npos) << line;
        if (opens && for_writing && line.find(slot + ".") != std::string::npos &&
            line.find(".tmp\"") != std::string::npos) {
            opened = i + 1;
            temporary_fd = store_result_of(line);
        }
        const auto syncs = [&line](int fd) {
            return fd >= 0 && line.find("fsync(" + std::to_string(fd) + ")") != std::string::npos &&
                   store_result_of(line) == 0;
        };
        if (syncs(temporary_fd) && renamed == 0)
            synced = i + 1;
        if (syncs(folder_fd))
            folder_synced = i + 1;
        if (line.find("rename") != std::string::npos && line.find(".tmp\"") != std::string::npos &&
            line.find("\"" + slot + "\"") != std::string::npos && store_result_of(line) == 0)
            renamed = i + 1;
    }
    ASSERT_GT(opened, 0u) << qt_test::read_file(trace);
    EXPECT_GT(synced, opened);
    EXPECT_GT(renamed, synced);
    EXPECT_EQ(renamed, last_on_a_file) << "the rename is the save's last step on a file";
    EXPECT_GT(folder_synced, renamed) << qt_test::read_file(trace);
    EXPECT_TRUE(fs::is_regular_file(slot));
}

// A save the system refuses names the slot, keeps the old slot and leaves no temporary: the
// failures come from strace, on the temporary's sync (a full disk reports there at the
// latest) and on the rename (a read-only folder, no permission).
TEST(SaveStoreFailure, TheMessageNamesTheSlotFile)
{
    const struct {
        const char* calls;
        const char* error;
    } cases[] = {
        {"fsync", "ENOSPC"},
        {"rename,renameat,renameat2", "EROFS"},
        {"rename,renameat,renameat2", "EACCES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        qt_test::TempDir dir;
        const std::string folder = (dir / "saves").string();
        qt_test::write_file(dir / "saves" / "slot0.sexp", "the old save");
        const fs::path err = dir / "err.txt";
        const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 ") + QT_STRACE +
                                    " -f -qq -o /dev/null -e trace=" + c.calls + " -e inject=" + c.calls +
                                    ":error=" + c.error + " " + QT_SAVE_STORE_CHILD + " " + folder + " 0 2>" +
                                    err.string();
        EXPECT_NE(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(qt_test::read_file(err), "can't write " + folder + "/slot0.sexp\n");
        EXPECT_TRUE(qt_test::read_file(dir / "saves" / "slot0.sexp") == "the old save");
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"slot0.sexp"});
    }
}

// A sandbox that always gives the game the same process id: the temporaries an earlier
// run with that id left take the names a save tries first, and the save takes the next.
TEST(SaveStoreTakenName, ATemporaryLeftUnderTheSameIdDoesNotStopASave)
{
    qt_test::TempDir dir;
    const std::string folder = (dir / "saves").string();
    fs::create_directories(folder);
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(go[1]);
        char byte = 0;
        if (::read(go[0], &byte, 1) != 1)
            _exit(3);
        // The same process id after exec, its name counter from 0.
        execl(QT_SAVE_STORE_CHILD, QT_SAVE_STORE_CHILD, folder.c_str(), "0", static_cast<char*>(nullptr));
        _exit(4);
    }
    ::close(go[0]);
    std::vector<std::string> left;
    for (int n = 0; n < 5; ++n) {
        left.push_back("slot0.sexp." + std::to_string(child) + "-" + std::to_string(n) + ".tmp");
        qt_test::write_file(fs::path(folder) / left.back(), "left by a crash");
    }
    const char byte = 1;
    ASSERT_EQ(::write(go[1], &byte, 1), 1);
    ::close(go[1]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto snapshot = std::make_unique<SaveSnapshot>();
    std::string error;
    EXPECT_TRUE(save_parse(qt_test::read_file(fs::path(folder) / "slot0.sexp"), *snapshot, error)) << error;
    for (const std::string& name : left)
        EXPECT_EQ(qt_test::read_file(fs::path(folder) / name), "left by a crash") << name;
    // The next start removes them: their writer's id is gone, or is the start's own.
    SaveSlots slots;
    save_slots_set_folder(slots, folder);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"slot0.sexp"});
}

// The whole text of a save of the new game with a save count of n and the child's stamp:
// one save's text with only its count changed.
std::string store_text_for(const std::string& counted_zero, std::int64_t n)
{
    std::string text = counted_zero;
    const std::size_t at = text.find(" (saves 0)");
    return at == std::string::npos ? std::string()
                                   : text.replace(at, 10, " (saves " + std::to_string(n) + ")");
}

// Reads one byte the child sends; false once the child is gone without sending it.
bool store_wait_for_child(int from_child)
{
    char byte = 0;
    return ::read(from_child, &byte, 1) == 1;
}

// A child saving again and again, killed at random: the slot is always absent or one whole
// text, and no temporary of a dead writer outlives the next folder set-up. The random delay
// counts from the child's first step (a loaded machine may take longer than any delay to
// start it), and every other round from its first whole save, so some kills surely come
// after one.
TEST(SaveStoreKilled, AKilledSaveLeavesNoSlotOrAWholeOne)
{
    qt_test::TempDir dir;
    const std::string folder = dir.path().string();
    auto world = std::make_unique<World>();
    new_game_state(*world, ScheduleTables{});
    world->profile.saves = 0;
    auto captured = std::make_unique<SaveSnapshot>();
    save_capture(*captured, *world, GameOptions{}, 1700000000);
    const std::string counted_zero = save_serialise(*captured);
    ASSERT_NE(store_text_for(counted_zero, 1), "");
    std::mt19937 random(96);
    std::uniform_int_distribution<int> delay_us(0, 15000);
    const fs::path slot = dir / "slot0.sexp";
    std::string last;
    int whole = 0;
    for (int round = 0; round < 200; ++round) {
        int pipe_ends[2];
        ASSERT_EQ(::pipe(pipe_ends), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_ends[0]);
            SaveSlots slots;
            slots.folder = folder;
            slots.clock = [] { return std::int64_t{1700000000}; };
            world->profile.saves = round * 40;
            std::string error;
            // A child whose first save fails, or that can't tell its parent, ends: the parent
            // sees no byte.
            const char byte = 1;
            if (::write(pipe_ends[1], &byte, 1) != 1 ||
                !save_write_file(slots, 0, *world, GameOptions{}, error) ||
                ::write(pipe_ends[1], &byte, 1) != 1)
                _exit(1);
            for (;;)
                save_write_file(slots, 0, *world, GameOptions{}, error);
        }
        ::close(pipe_ends[1]);
        const bool started = store_wait_for_child(pipe_ends[0]);
        const bool saved = round % 2 == 0 || (started && store_wait_for_child(pipe_ends[0]));
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ::close(pipe_ends[0]);
        ASSERT_TRUE(started) << "round " << round << ": the child never started";
        ASSERT_TRUE(saved) << "round " << round << ": the child's first save failed";

        if (fs::exists(slot)) {
            const std::string text = qt_test::read_file(slot);
            const std::size_t at = text.find(" (saves ");
            ASSERT_NE(at, std::string::npos) << "round " << round;
            ASSERT_EQ(text, store_text_for(counted_zero, std::atoll(text.c_str() + at + 8)))
                << "round " << round << ": not one whole text";
            whole += text != last;
            last = text;
        }
        SaveSlots slots;
        save_slots_set_folder(slots, folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
            ASSERT_EQ(entry.path().filename().string(), "slot0.sexp") << "round " << round;
    }
    EXPECT_GT(whole, 0) << "no kill came after a whole save";
    auto snapshot = std::make_unique<SaveSnapshot>();
    std::string error;
    EXPECT_TRUE(save_parse(last, *snapshot, error)) << error;
}

} // namespace
