/*
 * Tests the route runner in two halves: reading a route file into steps, and playing those steps
 * one update at a time. The file tests write small routes into a temporary folder and compare the
 * steps, or the exact error text, that read_route_file gives. The step tests fill route.steps by
 * hand, call route_step through step() and check the printed line and the fields it leaves in the
 * RouteRunner. That object carries the position, the wait count and the command flags from one
 * call to the next, so the order of calls within a test matters.
 */
#include "app/route_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/test_support.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

// The tests lean on the default values of World: the win lines expect durability 0 and scene 0x0,
// which no test sets.
std::unique_ptr<World> fresh_world()
{
    return std::make_unique<World>();
}

// Runs route_step with standard output captured; the text printed.
std::string step(RouteRunner& route, int state, const World& world, bool fading = false)
{
    // Callers that drop the returned text still need the capture, as it keeps the route's lines
    // out of the test output.
    testing::internal::CaptureStdout();
    route_step(route, state, fading, world);
    return testing::internal::GetCapturedStdout();
}

// Names and numbers are joined by OR: 12+down is 12 | 2 = 14, and a+start is 0x100 | 0x10 = 0x110.
// Numbers follow C's prefixes, so 010 is 8 and 08 is refused. One trailing plus is accepted, a
// leading or doubled one is not, and 4294967296 is refused because it needs 33 bits.
TEST(RouteButtons, Expressions)
{
    struct Case {
        const char* text;
        bool ok;
        std::uint32_t bits;
    };
    const Case cases[] = {
        {"a+start", true, 0x110}, {"0x30", true, 0x30},  {"lt+rt+y", true, 0x8c0}, {"a+", true, 0x100},
        {"010", true, 8},         {"12+down", true, 14}, {"0", true, 0},           {"+a", false, 0},
        {"a++b", false, 0x100},   {"", false, 0},        {"jump", false, 0},       {"08", false, 0},
        {"5x", false, 0},         {"A", false, 0},       {"-1", false, 0},         {"4294967296", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A value that no case expects, so a parse that left bits untouched would show. Failure
        // writes it too: a++b gives 0x100, the part read before the fault.
        std::uint32_t bits = 99;
        EXPECT_EQ(parse_pad_buttons(c.text, bits), c.ok);
        EXPECT_EQ(bits, c.bits);
    }
}

// gtest builds a new fixture for each test, so names such as r.txt can be used again without
// clashing.
class RouteFile : public testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text)
    {
        const fs::path path = dir_ / name;
        // Names may hold folders: sub/part.txt is written with no sub folder made first, so this
        // relies on write_file to create parents.
        qt_test::write_file(path, text);
        return path.string();
    }
    qt_test::TempDir dir_;
};

TEST_F(RouteFile, Grammar)
{
    // States are hexadecimal with or without 0x, * becomes -1, and zz, which has no hex digits,
    // reads as 0 rather than as an error. Waits are decimal and may be negative. A # cuts the line
    // even inside a word, and words after the third are dropped.
    const std::string path = write("main.txt", "# a route\n"
                                               "\n"
                                               "6 120 kill   # comment\n"
                                               "* 0 a+start extra words\n"
                                               "0x1f 3 shot:pic.png\n"
                                               "zz 1 win:5\n"
                                               "  1f\t-2 every:kill,a#tail\n"
                                               "include\tpart.txt ignored\n");
    write("part.txt", "\n\n7 1 quit\n");
    RouteRunner route;
    std::string error;
    ASSERT_TRUE(read_route_file(route, path, error)) << error;
    struct Expected {
        int state;
        int wait;
        const char* action;
        const char* label;
    };
    const Expected expected[] = {
        {6, 120, "kill", "main.txt:3"},           {-1, 0, "a+start", "main.txt:4"},
        {0x1f, 3, "shot:pic.png", "main.txt:5"},  {0, 1, "win:5", "main.txt:6"},
        {0x1f, -2, "every:kill,a", "main.txt:7"}, {7, 1, "quit", "part.txt:3"},
    };
    // Fatal on a mismatch, because the loop below indexes expected by the number of steps read.
    ASSERT_EQ(route.steps.size(), std::size(expected));
    for (std::size_t i = 0; i < route.steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(route.steps[i].state, expected[i].state);
        EXPECT_EQ(route.steps[i].wait, expected[i].wait);
        EXPECT_EQ(route.steps[i].action, expected[i].action);
        EXPECT_EQ(route.steps[i].label, expected[i].label);
    }
}

TEST_F(RouteFile, Errors)
{
    struct Case {
        const char* text;
        const char* error; // after the file's path or label
    };
    // Faults in a line are reported with the label of that line; a file that can't be read is
    // reported by its path, with no label, even when an include asked for it.
    const Case cases[] = {
        {"6\n", "r.txt:1: want STATE WAIT ACTION"},
        {"# c\n6 10\n", "r.txt:2: want STATE WAIT ACTION"},
        {"6 x kill\n", "r.txt:1: want STATE WAIT ACTION"},
        {"6 1.5 kill\n", "r.txt:1: want STATE WAIT ACTION"},
        {"include\n", "r.txt:1: want STATE WAIT ACTION"},
        {"6 1 jump\n", "r.txt:1: no action jump"},
        {"6 1 +a\n", "r.txt:1: no action +a"},
        {"6 1 a++b\n", "r.txt:1: no action a++b"},
        {"6 1 wi\n", "r.txt:1: no action wi"},
        {"6 1 kill\n6 1 every\n", "r.txt:2: no action every"},
        {"include /etc/passwd\n",
         "r.txt:1: include /etc/passwd is not a relative path inside the route's folder"},
        {"include ../up.txt\n",
         "r.txt:1: include ../up.txt is not a relative path inside the route's folder"},
        {"include missing.txt\n", "can't read DIR/missing.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RouteRunner route;
        std::string error;
        EXPECT_FALSE(read_route_file(route, write("r.txt", c.text), error));
        std::string expected = c.error;
        // DIR stands for the temporary folder, whose path is known only at run time.
        if (expected.find("DIR") != std::string::npos)
            expected.replace(expected.find("DIR"), 3, dir_.path().string());
        EXPECT_EQ(error, expected);
    }
    RouteRunner route;
    std::string error;
    const std::string missing = (dir_ / "none.txt").string();
    EXPECT_FALSE(read_route_file(route, missing, error));
    EXPECT_EQ(error, "can't read " + missing);
}

TEST_F(RouteFile, IncludesAreRelativeToTheIncludingFile)
{
    // Each include is looked up from the folder of the file that names it: deeper/more.txt is
    // found under sub, not beside main.txt.
    const std::string main = write("main.txt", "* 1 a\ninclude sub/part.txt\n* 1 b\n");
    write("sub/part.txt", "# part\n* 1 x\ninclude deeper/more.txt\n");
    write("sub/deeper/more.txt", "* 1 y\n6 1 nonsense\n");
    RouteRunner route;
    std::string error;
    EXPECT_FALSE(read_route_file(route, main, error));
    EXPECT_EQ(error, "more.txt:2: no action nonsense");
    ASSERT_EQ(route.steps.size(), 3u); // the steps before the fault stay
    EXPECT_EQ(route.steps[1].label, "part.txt:2");
    EXPECT_EQ(route.steps[2].label, "more.txt:1");

    // With the bad line gone the steps come in reading order, a, x, y, b: the outer file goes on
    // after its include, and b keeps its own line number, 3.
    write("sub/deeper/more.txt", "* 1 y\n");
    RouteRunner fixed;
    ASSERT_TRUE(read_route_file(fixed, main, error)) << error;
    ASSERT_EQ(fixed.steps.size(), 4u);
    EXPECT_EQ(fixed.steps[3].action, "b");
    EXPECT_EQ(fixed.steps[3].label, "main.txt:3");
}

TEST_F(RouteFile, IncludeCyclesAndDepthAreRefused)
{
    write("a.txt", "* 1 a\ninclude b.txt\n");
    write("b.txt", "include a.txt\n");
    RouteRunner route;
    std::string error;
    EXPECT_FALSE(read_route_file(route, (dir_ / "a.txt").string(), error));
    EXPECT_EQ(error, "b.txt:1: include a.txt includes itself");

    // The leading ./ spells the name differently from the path that was opened, so comparing the
    // raw text would miss this cycle. The message still quotes the include as written.
    write("self.txt", "include ./self.txt\n");
    EXPECT_FALSE(read_route_file(route, (dir_ / "self.txt").string(), error));
    EXPECT_EQ(error, "self.txt:1: include ./self.txt includes itself");

    // A chain of distinct files deeper than the limit.
    const int files = kRouteIncludeDepthMax + 2;
    for (int i = 0; i < files; ++i)
        write("c" + std::to_string(i) + ".txt", "include c" + std::to_string(i + 1) + ".txt\n");
    write("c" + std::to_string(files) + ".txt", "* 1 a\n");
    EXPECT_FALSE(read_route_file(route, (dir_ / "c0.txt").string(), error));
    const std::string last = std::to_string(kRouteIncludeDepthMax - 1);
    EXPECT_EQ(error, "c" + last + ".txt:1: include c" + std::to_string(kRouteIncludeDepthMax) +
                         ".txt nests deeper than " + std::to_string(kRouteIncludeDepthMax) + " files");
}

// Route files are outside input: shot names are confined like includes, and a long word
// is cut where a message quotes it.
TEST_F(RouteFile, ShotNamesAndLongWordsInErrors)
{
    // Together with "* 1 " this makes a line of 5004 bytes, over the 4096 limit, so it fails
    // before its action is looked at. The 3000 letters in the table fit in a line and reach the
    // action check, where the quoted word is cut to kRouteQuoteMax.
    const std::string long_action(5000, 'q');
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"* 1 shot:/tmp/x.png\n",
         "r.txt:1: shot /tmp/x.png is not a relative path inside the capture folder"},
        {"* 1 shot:../x.png\n", "r.txt:1: shot ../x.png is not a relative path inside the capture folder"},
        {"* 1 shot:pics/../../x.png\n",
         "r.txt:1: shot pics/../../x.png is not a relative path inside the capture folder"},
        {"* 1 " + std::string(3000, 'j') + "\n",
         "r.txt:1: no action " + std::string(kRouteQuoteMax, 'j') + "..."},
        {"* 1 " + long_action + "\n", "r.txt:1: line longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        RouteRunner route;
        std::string error;
        EXPECT_FALSE(read_route_file(route, write("r.txt", c.text), error));
        EXPECT_EQ(error, c.error);
    }
}

// A symbolic link inside the route's folder must not lead outside it, for includes and for
// shots; links that stay inside are followed.
TEST_F(RouteFile, LinksMustResolveInsideTheFolder)
{
    qt_test::TempDir outside;
    qt_test::write_file(outside / "evil.txt", "* 1 quit\n");
    // Made by hand because the links below are created before the first write into it.
    fs::create_directories(dir_ / "routes");
    fs::create_symlink(outside / "evil.txt", dir_ / "routes" / "evil.txt");
    // A link to a folder: away/evil.txt has no .. and is not absolute, so only resolving the path
    // shows that it leaves.
    fs::create_symlink(outside.path(), dir_ / "routes" / "away");
    write("routes/inside.txt", "* 1 a\n");
    fs::create_symlink(dir_ / "routes" / "inside.txt", dir_ / "routes" / "near.txt");
    struct Case {
        const char* text;
        const char* error; // empty: accepted
    };
    const Case cases[] = {
        {"include evil.txt\n", "r.txt:1: include evil.txt is not a relative path inside the route's folder"},
        {"include away/evil.txt\n",
         "r.txt:1: include away/evil.txt is not a relative path inside the route's folder"},
        {"include near.txt\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RouteRunner route;
        std::string error;
        // An empty expected error means that the read must succeed and leave error empty.
        EXPECT_EQ(read_route_file(route, write("routes/r.txt", c.text), error), *c.error == '\0');
        EXPECT_EQ(error, c.error);
    }

    // A shot through a link that leads outside is refused when it is taken.
    auto world = fresh_world();
    RouteRunner route;
    // The closing slash is needed: the folder is put in front of the shot name as plain text.
    route.shot_folder = (dir_ / "routes").string() + "/";
    route.steps = {{-1, 0, "shot:evil.txt", "r:1"}, {-1, 0, "shot:fine.png", "r:2"}};
    testing::internal::CaptureStderr();
    // The refused step is used up all the same, so the next call takes r:2. fine.png does not
    // exist yet, which is no reason to refuse it.
    step(route, 1, *world);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "route: shot evil.txt leads outside its folder\n");
    EXPECT_EQ(route.shot_path, "");
    step(route, 1, *world);
    EXPECT_EQ(route.shot_path, route.shot_folder + "fine.png");
}

// Includes that fan out (each file including the next one many times) end at the bound on
// files read; a folder, a FIFO or a device is refused at once, never read as empty.
TEST_F(RouteFile, WorkAndFileKindsAreBounded)
{
    // Ten includes at each of 12 levels would read the last file 10^12 times. The nesting is only
    // 13 files deep and must stay within kRouteIncludeDepthMax, or the depth error could come
    // first.
    constexpr int levels = 12;
    for (int level = 0; level < levels; ++level) {
        std::string text;
        for (int i = 0; i < 10; ++i)
            text += "include f" + std::to_string(level + 1) + ".txt\n";
        write("f" + std::to_string(level) + ".txt", text);
    }
    write("f" + std::to_string(levels) + ".txt", "* 1 a\n");
    RouteRunner route;
    std::string error;
    EXPECT_FALSE(read_route_file(route, (dir_ / "f0.txt").string(), error));
    EXPECT_NE(error.find("goes past the " + std::to_string(kRouteFilesMax) + " files a route may read"),
              std::string::npos)
        << error;

    std::string many;
    // The <= gives one line more than allowed. Blank lines count towards the limit, so the error
    // names line kRouteLinesMax + 1.
    for (std::size_t i = 0; i <= kRouteLinesMax; ++i)
        many += "\n";
    EXPECT_FALSE(read_route_file(route, write("lines.txt", many), error));
    EXPECT_EQ(error, "lines.txt:" + std::to_string(kRouteLinesMax + 1) + ": the route runs past " +
                         std::to_string(kRouteLinesMax) + " lines");

    // One byte too many. It also holds more newlines than the line limit allows, so the message
    // expected here shows that size is checked before lines are counted.
    const std::string big = write("big.txt", std::string(kRouteFileBytesMax + 1, '\n'));
    EXPECT_FALSE(read_route_file(route, big, error));
    EXPECT_EQ(error, "can't read " + big + ": larger than " + std::to_string(kRouteFileBytesMax) + " bytes");

    fs::create_directories(dir_ / "folder");
    // A plain blocking open of a FIFO with no writer would hang the test, and reading /dev/zero
    // has no end, so the kind of file has to be checked before its content is read.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
    for (const std::string& path :
         {(dir_ / "folder").string(), (dir_ / "fifo").string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(read_route_file(route, path, error));
        EXPECT_EQ(error, "can't read " + path + ": not a regular file");
    }
    // An include goes through the same check as the top file.
    EXPECT_FALSE(read_route_file(route, write("inc.txt", "include fifo\n"), error));
    EXPECT_EQ(error, "can't read " + (dir_ / "fifo").string() + ": not a regular file");
}

TEST(RouteStep, WaitsCountUpdatesInTheState)
{
    auto world = fresh_world();
    RouteRunner route;
    route.steps = {{6, 120, "kill", "r:1"}, {6, 30, "door", "r:2"}, {-1, 2, "-", "r:3"}};
    // An update in another state adds nothing to the wait. If it did, the kill would come on the
    // 119th update in state 6, inside the loop that expects silence.
    step(route, 5, *world);
    for (int i = 1; i < 120; ++i)
        EXPECT_EQ(step(route, 6, *world), "") << i;
    EXPECT_EQ(step(route, 6, *world), "route: r:1 in state 0x6: kill\n");
    EXPECT_EQ(route.command_flags, kRouteCommandKill);
    // The count starts again when a step fires: 29 more updates do nothing and the 30th opens the
    // door.
    for (int i = 1; i < 30; ++i)
        step(route, 6, *world);
    EXPECT_EQ(route.index, 1u);
    EXPECT_EQ(step(route, 6, *world), "route: r:2 in state 0x6: door\n");
    // Command flags pile up across steps; route_step adds to them and does not clear the kill set
    // earlier.
    EXPECT_EQ(route.command_flags, kRouteCommandKill | kRouteCommandDoor);
    // Any state; a fade holds the step but the count goes on.
    EXPECT_EQ(step(route, 9, *world, true), "");
    // The wait is 2: the faded update counted as the first and this is the second, so it fires
    // now.
    EXPECT_EQ(step(route, 9, *world), "route: r:3 in state 0x9: -\n");
    EXPECT_EQ(route.index, 3u);
    // Past the last step an update does nothing.
    EXPECT_EQ(step(route, 9, *world), "");
}

TEST(RouteStep, Actions)
{
    auto world = fresh_world();
    RouteRunner route;
    route.shot_folder = "out/";
    // All waits are 0 and all states -1, so each call to step() plays exactly one entry, in order.
    route.steps = {{-1, 0, "shot:a.png", "r:1"},    {-1, 0, "shot:pics/b.png", "r:2"},
                   {-1, 0, "click:100:200", "r:3"}, {-1, 0, "click:100", "r:4"},
                   {-1, 0, "down+start", "r:5"},    {-1, 0, "killall", "r:6"},
                   {-1, 0, "die", "r:7"},           {-1, 0, "quit", "r:8"}};
    step(route, 1, *world);
    EXPECT_EQ(route.shot_path, "out/a.png");
    step(route, 1, *world);
    // A shot name that has a folder of its own is used as it is; only a bare name gets shot_folder
    // in front.
    EXPECT_EQ(route.shot_path, "pics/b.png");
    step(route, 1, *world);
    EXPECT_TRUE(route.click);
    EXPECT_FLOAT_EQ(route.click_x, 100.0f);
    EXPECT_FLOAT_EQ(route.click_y, 200.0f);
    step(route, 1, *world);
    // click:100 lacks its second number and so makes no click, and the click of the update before
    // does not linger.
    EXPECT_FALSE(route.click);
    step(route, 1, *world);
    // down is 0x2 and start is 0x10. Start is also reported in a flag of its own.
    EXPECT_EQ(route.buttons, 0x12u);
    EXPECT_TRUE(route.start);
    step(route, 1, *world);
    EXPECT_EQ(route.buttons, 0u); // cleared on every update
    EXPECT_EQ(route.command_flags, kRouteCommandKillAll);
    step(route, 1, *world);
    EXPECT_EQ(route.command_flags, kRouteCommandKillAll | kRouteCommandDie);
    EXPECT_FALSE(route.quit);
    step(route, 1, *world);
    EXPECT_TRUE(route.quit);
}

TEST(RouteStep, RepeatingStepsLastWhileTheirStateLasts)
{
    auto world = fresh_world();
    RouteRunner route;
    // An every: action takes a list: kill sets a command flag, a presses 0x100, and the unknown
    // word bogus is passed over without an error.
    route.steps = {{4, 0, "every:kill,a,bogus", "r:1"},
                   {4, 1, "b", "r:2"},
                   {-1, 0, "every:x", "r:3"},
                   {-1, 0, "y", "r:4"}};
    for (int i = 0; i < 3; ++i) {
        step(route, 4, *world);
        EXPECT_EQ(route.buttons, 0x100u);
        // A repeat keeps its place in the list for as long as its state lasts.
        EXPECT_EQ(route.index, 0u);
    }
    EXPECT_EQ(route.command_flags, kRouteCommandKill);
    EXPECT_EQ(step(route, 4, *world, true), ""); // a fade holds the repeat
    EXPECT_EQ(route.buttons, 0u);
    // The state changes: the repeat ends and the next step is considered at once.
    EXPECT_EQ(step(route, 5, *world), "");
    // r:2 wants state 4 and the state is 5, so it is considered but does not fire.
    EXPECT_EQ(route.index, 1u);
    EXPECT_FALSE(route.sticky);
    // Skips r:2 by hand, as state 4 does not come back in this test.
    route.index = 2;
    // A repeating step for any state runs once and ends at the next update.
    EXPECT_EQ(step(route, 5, *world), "route: r:3 in state 0x5: every:x\n");
    // Ending the repeat and firing r:4 happen in the same update, so no update is lost between
    // them.
    EXPECT_EQ(step(route, 5, *world), "route: r:4 in state 0x5: y\n");
    EXPECT_EQ(route.buttons, 0x800u);
}

TEST(RouteStep, WinTargets)
{
    struct Case {
        const char* action;
        int target;
    };
    // The target is read from the second character after win: win:5 gives 5, win12 gives 2, and
    // win5 has nothing there and falls back to 30. Text that is no number, as in win:x, gives 0.
    for (Case c : {Case{"win", 30}, Case{"win5", 30}, Case{"win:5", 5}, Case{"win12", 2}, Case{"win:x", 0}}) {
        SCOPED_TRACE(c.action);
        // One kill short of the target must ask for another kill, and the target itself for the
        // door. A target of 0 has no lower case, hence the skip of -1.
        for (int kills : {c.target - 1, c.target}) {
            if (kills < 0)
                continue;
            auto world = fresh_world();
            // Slot 1 with seat 0: player one is found by seat, not by position in the array. Other
            // tests use slots 0 and 2 for the same reason.
            world->fighters[1].in_use = 1;
            world->fighters[1].seat = 0;
            world->fighters[1].combat.ko_count = kills;
            world->battle_state.active = 1;
            RouteRunner route;
            route.steps = {{3, 0, c.action, "r:1"}};
            const std::string out = step(route, 3, *world);
            const bool door = kills >= c.target;
            EXPECT_EQ(route.command_flags, door ? kRouteCommandDoor : kRouteCommandKill);
            // hold is kept apart from command_flags: the player is immune for as long as the win
            // step runs, whichever command it gives.
            EXPECT_EQ(route.hold, kRouteCommandImmune);
            EXPECT_TRUE(route.sticky);
            EXPECT_NE(out.find("route: win: " + std::to_string(kills) +
                               " kills, fixed opponent up, durability 0, "
                               "scene 0x0: " +
                               (door ? "door" : "kill")),
                      std::string::npos)
                << out;
        }
    }
}

TEST(RouteStep, WinWaitsForAFightAndEndsWithItsState)
{
    auto world = fresh_world();
    RouteRunner route;
    route.steps = {{3, 0, "win", "r:1"}, {-1, 0, "a", "r:2"}};
    // Immunity is held even before there is a fight, but neither kill nor door is asked for.
    step(route, 3, *world); // no player 1, no fight
    EXPECT_EQ(route.command_flags, 0);
    EXPECT_EQ(route.hold, kRouteCommandImmune);
    world->fighters[0].in_use = 1;
    world->fighters[0].seat = 0;
    world->battle_state.active = 1;
    // A beaten special opponent opens the door by itself; the kill count was left alone and is not
    // at the default target of 30.
    world->battle_state.result.special_defeated = 1;
    const std::string out = step(route, 3, *world);
    EXPECT_NE(out.find("fixed opponent down, durability 0, scene 0x0: door"), std::string::npos) << out;
    EXPECT_EQ(route.command_flags, kRouteCommandDoor);
    // Leaving state 3 ends the win, drops the hold and plays r:2 in the same update, which puts
    // the index past both steps.
    step(route, 7, *world);
    EXPECT_EQ(route.hold, 0);
    EXPECT_EQ(route.buttons, 0x100u);
    EXPECT_EQ(route.index, 2u);
}

TEST(RouteStep, PosePrintsPlayerOne)
{
    auto world = fresh_world();
    RouteRunner route;
    route.steps = {{-1, 0, "pose", "r:1"}, {-1, 0, "pose", "r:2"}};
    // With no fighter in seat 0 the step still fires and is used up, but no pose line follows.
    EXPECT_EQ(step(route, 0, *world), "route: r:1 in state 0x0: pose\n");
    FighterSlot& fighter = world->fighters[2];
    fighter.in_use = 1;
    fighter.seat = 0;
    // Positions are 16.16 fixed point: 65536 * 3 / 2 = 98304 prints as 1.500, and -65536 as
    // -1.000.
    fighter.position[0] = 65536 * 3 / 2;
    fighter.position[1] = -65536;
    // A full turn is 2^32, so 0x40000000 is a quarter of it and prints as 90.00 degrees.
    fighter.heading = 0x40000000u;
    fighter.motion = 12;
    world->step_count = 345;
    EXPECT_EQ(step(route, 0, *world), "route: r:2 in state 0x0: pose\n"
                                      "route: pose: at 1.500 -1.000 0.000 heading 90.00 pitch 0.00 aim 0.00 "
                                      "motion 12 step 345\n");
}

} // namespace
