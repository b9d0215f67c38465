#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/pref_folder.h"
#include "support/comma_decimal_locale.h"
#include "support/test_support.h"

namespace {

const char* const usage_lines[] = {
    "gravelstorm [--data DIR] [--cooked DIR] [--stage 0..7] [--build N]\n",
    "             [--size WxH] [--camera x,y,z,yaw,pitch] [--day N] [--safe-rect]\n",
    "             [--capture out.png --frames N] [--script pad.txt] [--trace N]\n",
    "             [--dummy BUILD [--dummy-distance D] [--dummy-away]]\n",
    "             [--talk NAME [--talk-press N] [--talk-chord FRAME]]\n",
    "             [--viewer] [--state HEX] [--press U:KEY+KEY,...]\n",
    "             [--click U:X:Y,...] [--hover U:X:Y,...] [--drag U:X:Y:X2:Y2,...]\n",
    "             [--no-dialogue | --dialogue]\n",
    "             [--opponents N,oN,...] [--ai-level L] [--demo] [--follow N]\n",
    "             [--ai-reach R] [--trace-ai N] [--pose-compare] [--intro]\n",
    "             [--battle-script pad.txt] [--route route.txt] [--pose scene.txt]\n",
    "             [--seed N] [--vs N] [--hash N]\n",
    "             [--dance FILE [--dance-white]]\n",
};

std::string expected_usage()
{
    std::string text;
    for (const char* line : usage_lines)
        text += line;
    return text;
}

struct Parsed {
    bool ok = false;
    std::string error_output;
    LaunchOptions options;
};

Parsed parse(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "quarrytide");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    Parsed parsed;
    testing::internal::CaptureStderr();
    parsed.ok = parse_command_line(static_cast<int>(argv.size()), argv.data(), parsed.options);
    parsed.error_output = testing::internal::GetCapturedStderr();
    return parsed;
}

using Check = std::function<void(const LaunchOptions&)>;

struct Case {
    const char* name;
    std::vector<std::string> arguments;
    Check check; // null: the command line must be rejected
};

const std::vector<Case>& cases()
{
    static const std::vector<Case> table = {
        {"data takes the next word whatever it is",
         {"--data", "--viewer"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.data_dir, "--viewer");
             EXPECT_FALSE(o.tool);
         }},
        {"cooked", {"--cooked", "/c"}, [](const LaunchOptions& o) { EXPECT_EQ(o.cooked_dir, "/c"); }},
        {"stage that is no number",
         {"--stage", "x"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.stage, 0);
             EXPECT_TRUE(o.tool);
         }},
        {"stage is not range-checked",
         {"--stage", "12"},
         [](const LaunchOptions& o) { EXPECT_EQ(o.stage, 12); }},
        {"integer with trailing text",
         {"--build", "-42abc"},
         [](const LaunchOptions& o) { EXPECT_EQ(o.build, -42); }},
        {"integer out of range saturates",
         {"--frames", "99999999999"},
         [](const LaunchOptions& o) { EXPECT_EQ(o.frames, 2147483647); }},
        {"size",
         {"--size", "800x600"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.window_width, 800);
             EXPECT_EQ(o.window_height, 600);
             EXPECT_FALSE(o.tool);
         }},
        {"size with one number", {"--size", "800"}, nullptr},
        {"camera",
         {"--camera", "1,2.5,-3,90,0.25"},
         [](const LaunchOptions& o) {
             EXPECT_TRUE(o.camera_set);
             EXPECT_TRUE(o.tool);
             EXPECT_EQ(o.camera[1], 2.5f);
             EXPECT_EQ(o.camera[2], -3.0f);
             EXPECT_EQ(o.camera[4], 0.25f);
         }},
        {"camera with four numbers", {"--camera", "1,2,3,4"}, nullptr},
        {"state without prefix",
         {"--state", "1f"},
         [](const LaunchOptions& o) { EXPECT_EQ(o.start_state, 31); }},
        {"state with prefix",
         {"--state", "0x1f"},
         [](const LaunchOptions& o) { EXPECT_EQ(o.start_state, 31); }},
        {"state is hexadecimal",
         {"--state", "10"},
         [](const LaunchOptions& o) { EXPECT_EQ(o.start_state, 16); }},
        {"press words and numbers",
         {"--press", "120:a+start,300:0x40"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.presses, (std::vector<PressEvent>{{120, 0x110}, {300, 0x40}}));
         }},
        {"press with no keys",
         {"--press", "5:"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.presses, (std::vector<PressEvent>{{5, 0}}));
         }},
        {"press without a colon", {"--press", "5,6:a"}, nullptr},
        {"press with an unknown word",
         {"--press", "7:jump"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.presses, (std::vector<PressEvent>{{7, 0}}));
         }},
        {"press turn in the upper half",
         {"--press", "0x10:turnl"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.presses, (std::vector<PressEvent>{{16, 0x10000}}));
         }},
        {"press every word",
         {"--press", "1:up+down+left+right+start+back+a+b+x+y+turnl+turnr"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.presses, (std::vector<PressEvent>{{1, 0x30f3f}}));
         }},
        {"press words are case-sensitive",
         {"--press", "1:A"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.presses, (std::vector<PressEvent>{{1, 0}}));
         }},
        {"press given twice appends",
         {"--press", "1:a", "--press", "2:b"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.presses, (std::vector<PressEvent>{{1, 0x100}, {2, 0x200}}));
         }},
        {"press empty", {"--press", ""}, [](const LaunchOptions& o) { EXPECT_TRUE(o.presses.empty()); }},
        {"click with trailing comma",
         {"--click", "10:1.5:2,"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.clicks, (std::vector<PointerEvent>{{10, 1.5f, 2.0f}}));
         }},
        {"click with trailing letters", {"--click", "10:1.5:2abc"}, nullptr},
        {"click empty", {"--click", ""}, [](const LaunchOptions& o) { EXPECT_TRUE(o.clicks.empty()); }},
        {"hover two items",
         {"--hover", "1:2:3,4:5.25:6"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.hovers, (std::vector<PointerEvent>{{1, 2.0f, 3.0f}, {4, 5.25f, 6.0f}}));
         }},
        {"hover short", {"--hover", "1:2"}, nullptr},
        {"drag",
         {"--drag", "30:10:10:100:100"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.drags, (std::vector<DragEvent>{{30, 10.0f, 10.0f, 100.0f, 100.0f}}));
         }},
        {"drag with four numbers", {"--drag", "30:10:10:100"}, nullptr},
        {"opponents skip empty pieces",
         {"--opponents", "3,,o12,"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.opponents, (std::vector<std::string>{"3", "o12"}));
             EXPECT_TRUE(o.tool);
         }},
        {"opponents empty still a tool",
         {"--opponents", ""},
         [](const LaunchOptions& o) {
             EXPECT_TRUE(o.opponents.empty());
             EXPECT_TRUE(o.tool);
         }},
        {"capture alone is one frame",
         {"--capture", "o.png"},
         [](const LaunchOptions& o) { EXPECT_EQ(o.frames, 1); }},
        {"capture keeps its frames",
         {"--capture", "o.png", "--frames", "5"},
         [](const LaunchOptions& o) { EXPECT_EQ(o.frames, 5); }},
        {"capture with a script leaves frames to the viewer",
         {"--capture", "o.png", "--script", "pad.txt"},
         [](const LaunchOptions& o) { EXPECT_EQ(o.frames, 0); }},
        {"capture with a pose leaves frames to the viewer",
         {"--capture", "o.png", "--pose", "p.txt"},
         [](const LaunchOptions& o) { EXPECT_EQ(o.frames, 0); }},
        {"later dialogue switch wins",
         {"--no-dialogue", "--dialogue"},
         [](const LaunchOptions& o) { EXPECT_EQ(o.dialogue, 0); }},
        {"no-dialogue", {"--no-dialogue"}, [](const LaunchOptions& o) { EXPECT_EQ(o.dialogue, 1); }},
        {"viewer with versus",
         {"--viewer", "--vs", "2"},
         [](const LaunchOptions& o) {
             EXPECT_TRUE(o.tool);
             EXPECT_EQ(o.vs, 2);
         }},
        {"reals",
         {"--dummy-distance", "7.5", "--ai-reach", "1.25x"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.dummy_distance, 7.5f);
             EXPECT_EQ(o.ai_reach, 1.25f);
         }},
        {"tool flags",
         {"--safe-rect", "--demo", "--pose-compare"},
         [](const LaunchOptions& o) { EXPECT_TRUE(o.safe_rect && o.demo && o.pose_compare && o.tool); }},
        {"flags that are no tool",
         {"--dummy-away", "--intro", "--dance-white"},
         [](const LaunchOptions& o) {
             EXPECT_TRUE(o.dummy_away && o.intro && o.dance_white);
             EXPECT_FALSE(o.tool);
         }},
        {"text options keep the last value",
         {"--talk", "a", "--talk", "b", "--talk-press", "3", "--talk-chord", "9"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.talk_name, "b");
             EXPECT_EQ(o.talk_press, 3);
             EXPECT_EQ(o.talk_chord, 9);
         }},
        {"the rest of the value options",
         {"--day",    "4",  "--trace",    "2",  "--dummy",         "1081",  "--ai-level", "3",
          "--follow", "2",  "--trace-ai", "5",  "--battle-script", "b.txt", "--route",    "r.txt",
          "--seed",   "77", "--hash",     "60", "--dance",         "d.sexp"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.day, 4);
             EXPECT_EQ(o.trace, 2);
             EXPECT_EQ(o.dummy_build, 1081);
             EXPECT_EQ(o.ai_level, 3);
             EXPECT_EQ(o.follow, 2);
             EXPECT_EQ(o.trace_ai, 5);
             EXPECT_EQ(o.battle_script_path, "b.txt");
             EXPECT_EQ(o.route_path, "r.txt");
             EXPECT_EQ(o.seed, 77);
             EXPECT_EQ(o.hash_every, 60);
             EXPECT_EQ(o.dance_path, "d.sexp");
             EXPECT_TRUE(o.tool);
         }},
        {"unknown option", {"--bogus"}, nullptr},
        {"option with an equals sign", {"--data=/d"}, nullptr},
        {"prefix of an option", {"--dat", "/d"}, nullptr},
        {"short option", {"-h"}, nullptr},
        {"value option last", {"--data"}, nullptr},
        {"a bad option stops the walk", {"--bogus", "--size", "800x600"}, nullptr},
    };
    return table;
}

TEST(CommandLine, TableOfCases)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        Parsed parsed = parse(c.arguments);
        if (c.check == nullptr) {
            EXPECT_FALSE(parsed.ok);
            EXPECT_EQ(parsed.error_output, expected_usage());
        } else {
            ASSERT_TRUE(parsed.ok) << parsed.error_output;
            EXPECT_EQ(parsed.error_output, "");
            c.check(parsed.options);
        }
    }
}

TEST(CommandLine, UsageTextIsThirteenLines)
{
    EXPECT_EQ(usage_text, expected_usage());
    EXPECT_EQ(std::count(usage_text.begin(), usage_text.end(), '\n'), 13);
}

TEST(CommandLine, NoArgumentsKeepsEveryDefault)
{
    Parsed parsed = parse({});
    ASSERT_TRUE(parsed.ok);
    const std::string pref = pref_folder();
    ASSERT_FALSE(pref.empty());
    EXPECT_EQ(parsed.options.data_dir, pref + "data");
    EXPECT_EQ(parsed.options.cooked_dir, pref + "cooked");

    const LaunchOptions& o = parsed.options;
    EXPECT_EQ(o.window_width, 1280);
    EXPECT_EQ(o.window_height, 960);
    EXPECT_EQ(o.dummy_build, -1);
    EXPECT_EQ(o.dummy_distance, 20.0f);
    EXPECT_EQ(o.seed, -1);
    EXPECT_EQ(o.follow, -1);
    EXPECT_EQ(o.talk_chord, -1);
    EXPECT_EQ(o.dialogue, -1);
    EXPECT_EQ(o.start_state, -1);
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.vs, 0);
    EXPECT_FALSE(o.tool);
    EXPECT_TRUE(o.talk_name.empty());
}

TEST(CommandLine, FolderDefaultsReplaceWhatTheRecordHeld)
{
    std::vector<const char*> argv = {"quarrytide", "--cooked", "/packs"};
    LaunchOptions options;
    options.data_dir = "stale";
    ASSERT_TRUE(parse_command_line(static_cast<int>(argv.size()), argv.data(), options));
    EXPECT_EQ(options.data_dir, pref_folder() + "data");
    EXPECT_EQ(options.cooked_dir, "/packs");
}

TEST(CommandLine, NumbersIgnoreTheProcessLocale)
{
    // A locale with a decimal comma must not change how "1.5" reads.
    std::optional<Parsed> parsed;
    {
        qt_test::CommaDecimalLocale comma;
        if (!comma.active())
            GTEST_SKIP() << "localedef can't build a locale with a decimal comma";
        parsed = parse({"--click", "1:1.5:2.25", "--ai-reach", "0.5", "--camera", "1.5,0,0,0,0"});
    }
    ASSERT_TRUE(parsed->ok) << parsed->error_output;
    EXPECT_EQ(parsed->options.clicks, (std::vector<PointerEvent>{{1, 1.5f, 2.25f}}));
    EXPECT_EQ(parsed->options.ai_reach, 0.5f);
    EXPECT_EQ(parsed->options.camera[0], 1.5f);
}

TEST(CommandLine, PointerEventsAppend)
{
    std::vector<PointerEvent> events = {{1, 0.0f, 0.0f}};
    EXPECT_TRUE(parse_pointer_events("2:3:4", events));
    EXPECT_EQ(events, (std::vector<PointerEvent>{{1, 0.0f, 0.0f}, {2, 3.0f, 4.0f}}));
    EXPECT_FALSE(parse_pointer_events("x", events));
}

} // namespace
