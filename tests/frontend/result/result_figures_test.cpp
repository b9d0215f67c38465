/*
 * Checks the trophy lookup and the timer-driven trophy figures first against fixed numbers, then
 * against a Python script. Map texts are parsed and searched through one helper, with -1 standing
 * for no match. For the script, questions are written to a temporary file, piped through a shell
 * command and answered one per line, so questions and answers are matched by position alone.
 */
#include "frontend/result/result_figures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "sexp/sexp.h"
#include "support/libc_numbers.h"
#include "support/test_support.h"

namespace {

std::int32_t trophy_in(const std::string& text, std::int32_t tournament)
{
    return trophy_for_tournament(bsexp::sexp_parse_text(text), tournament);
}

// The numbers of the trophy map read as libc's strtol with base 0 reads them.
TEST(TrophyMap, NumbersReadAsLibcAutomaticBase)
{
    // One spelling for each way base 0 reads a number: decimal, hex in either case, octal by a
    // leading 0, a negative and a bare 0.
    const std::vector<std::string> spellings = {"7", "0x10", "010", "0X1f", "-3", "0"};
    const std::vector<qt_test::LibcNumber> libc = qt_test::libc_numbers(spellings);
    ASSERT_EQ(libc.size(), spellings.size());
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        // Each spelling is both key and value, so one lookup checks both readings: (010 010) asked
        // for 8 must give 8.
        const std::string doc = "(trophy-map (" + spellings[i] + " " + spellings[i] + "))";
        EXPECT_EQ(trophy_in(doc, libc[i].strtol), libc[i].strtol) << spellings[i];
    }
    // Fixed values keep the helper itself honest, as the loop only compares against what it
    // returned.
    EXPECT_EQ(libc[1].strtol, 16);
    EXPECT_EQ(libc[2].strtol, 8);
}

TEST(TrophyMap, TheFirstMatchingPairOfTheFirstMapCounts)
{
    struct Case {
        const char* text;
        std::int32_t tournament;
        std::int32_t trophy;
    };
    // A pair that is not exactly two readable numbers is passed over and the search goes on: of
    // the five pairs with key 7, only (7 4) counts. A number too big for 32 bits spoils its pair
    // instead of being clamped, and a second map is not searched.
    const std::vector<Case> cases = {
        {"(trophy-map (7 1) (7 2))", 7, 1},
        {"(other (7 5)) (trophy-map (7 3)) (trophy-map (7 4))", 7, 3},
        {"(trophy-map (8 1))", 7, -1},
        {"(trophy-map)", 0, -1},
        {"", 0, -1},
        {"(trophy-map (abc 5) (0 6))", 0, 6},
        {"(trophy-map (7 2 9) (7) (7 five) (7 \"3\") (7 4))", 7, 4},
        {"(trophy-map (12abc 1) (12 2))", 12, 2},
        {"(trophy-map (7 99999999999999999999))", 7, -1},
        {"(trophy-map (99999999999999999999 1) (7 2))", 7, 2},
        {"(trophy-map ((7) 1) (7 3))", 7, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trophy_in(c.text, c.tournament), c.trophy) << c.text;
}

TEST(TrophyDisplay, CameraCaptionAndCoverFollowTheTimer)
{
    // Set-up 0 for trophies 0..3, 1 for 4, 2 for 5..7; t = -timer / 30 held to 0..1.
    struct Case {
        std::int32_t trophy;
        float timer;
        std::array<float, 6> camera;
    };
    // Timer -15 gives t = 0.5, the middle of the blend. Timer 100 would give a negative t, held to
    // 0, and -90 would give 3, held to 1.
    const std::vector<Case> cases = {
        {0, 100.0f, {0.0f, -2.0f, -3.0f, -0.39f, 0.0f, 0.0f}},
        {3, -15.0f, {2.3f, -0.95f, 0.3f, -0.395f, 0.0f, 0.055f}},
        {4, -30.0f, {4.3f, 0.6f, 2.3f, -0.33f, 0.0f, 0.07f}},
        {7, -90.0f, {3.2f, 0.2f, -0.7f, -0.33f, 0.0f, 0.07f}},
    };
    for (const Case& c : cases) {
        const std::array<float, 6> camera = trophy_camera(c.trophy, c.timer);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(camera[i], c.camera[i], 1e-5f) << c.trophy << " at " << c.timer << " value " << i;
    }
    // The caption rests at 0 from 150 down to 0 and moves 30 per timer unit outside that: 160
    // gives 10 * 30 = 300, while 180 would give 900 and is held to 640.
    const std::vector<std::pair<float, float>> slides = {{180.0f, 640.0f}, {160.0f, 300.0f}, {150.0f, 0.0f},
                                                         {20.0f, 0.0f},    {0.0f, 0.0f},     {-1.0f, -30.0f},
                                                         {-30.0f, -640.0f}};
    for (const auto& [timer, offset] : slides)
        EXPECT_FLOAT_EQ(trophy_caption_offset(timer), offset) << timer;
    // Alpha falls from 160 to 0 as the timer goes from 0 to -100, fractions cut off: -99 leaves
    // 1.6, so 1.
    const std::vector<std::pair<float, std::int32_t>> covers = {{10.0f, 160}, {0.0f, 160},  {-50.0f, 80},
                                                                {-99.0f, 1},  {-100.0f, 0}, {-150.0f, 0}};
    for (const auto& [timer, alpha] : covers)
        EXPECT_EQ(trophy_cover_alpha(timer), alpha) << timer;
}

// Returns one answer per question line, or an empty list if the pipe can't be opened.
std::vector<std::string> trophy_model(const std::vector<std::string>& lines)
{
    const std::string input = qt_test::process_temp_file("trophy_model_in.txt");
    {
        // The inner scope closes the stream, so the whole input is on disk before the command
        // reads it.
        std::ofstream out(input);
        for (const std::string& line : lines)
            out << line << '\n';
    }
    const std::string command = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_TROPHY_MODEL + " < " + input;
    std::vector<std::string> answers;
    // pclose as the deleter waits for the script on every return. Its exit status is dropped, so
    // the caller has to judge the run by the number of answers.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return answers;
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::string answer(line);
        while (!answer.empty() && answer.back() == '\n')
            answer.pop_back();
        answers.push_back(answer);
    }
    return answers;
}

std::vector<float> trophy_model_numbers(const std::string& line)
{
    std::vector<float> out;
    std::istringstream in(line);
    // Reading stops at the first word that is not a number, which leaves a short list for the
    // caller's size check.
    for (float v = 0.0f; in >> v;)
        out.push_back(v);
    return out;
}

TEST(TrophyDisplay, MatchesThePythonModel)
{
    const std::vector<float> timers = {180.0f, 151.5f, 150.0f, 30.0f,  0.0f,   -0.5f,   -7.25f,
                                       -15.0f, -29.0f, -30.0f, -45.0f, -99.5f, -100.0f, -200.0f};
    std::vector<std::string> lines;
    for (const float timer : timers) {
        // Both loops must walk timers and trophies in this order: five cameras, a caption and a
        // cover make 7 lines a timer.
        for (const int trophy : {0, 3, 4, 5, 7})
            lines.push_back("camera " + std::to_string(trophy) + " " + std::to_string(timer));
        lines.push_back("caption " + std::to_string(timer));
        lines.push_back("cover " + std::to_string(timer));
    }
    const std::vector<std::string> answers = trophy_model(lines);
    // The reads below index the answers without a check, so a short run has to stop here.
    ASSERT_EQ(answers.size(), lines.size()) << "the Python model did not run";
    std::size_t i = 0;
    for (const float timer : timers) {
        for (const int trophy : {0, 3, 4, 5, 7}) {
            const std::vector<float> expected = trophy_model_numbers(answers[i++]);
            // The timer takes the same trip through six-decimal text as the script's input, so
            // both sides start from one value.
            const std::array<float, 6> camera = trophy_camera(trophy, std::stof(std::to_string(timer)));
            ASSERT_EQ(expected.size(), 6u);
            for (std::size_t k = 0; k < 6; ++k)
                EXPECT_NEAR(camera[k], expected[k], 2e-6f) << trophy << " at " << timer << " value " << k;
        }
        const float t = std::stof(std::to_string(timer));
        EXPECT_NEAR(trophy_caption_offset(t), std::stof(answers[i++]), 1e-4f) << timer;
        EXPECT_EQ(trophy_cover_alpha(t), std::stoi(answers[i++])) << timer;
    }
}

} // namespace
