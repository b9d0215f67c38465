/*
 * Plays scripted cursor moves through hangar_cursor_set and hangar_cards_slide and compares every
 * card place and offset with a Python model fed the same scripts. The model runs once for all
 * scripts and its output lines are used up in order, one per update, so the script order must be
 * the same on both sides. The other tests work from fixed numbers: where cards rest and wrap round
 * the ring, and which help line a mode and item fill.
 */
#include "frontend/hangar/hangar_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "ui/layouts/layout_file.h"
#include "ui/ui.h"

namespace {

struct SlideScript {
    const char* what;
    // Goes to the model as well as to the code under test, so both slide at the same rate.
    std::int32_t cadence;
    std::vector<std::int32_t> moves; // the cursor before each update, -1 none
};

// Writes one input line per script, runs the model over the whole file and returns its output
// lines. When the pipe can't be opened the result is empty, and the caller's bounds check then
// fails the test.
std::vector<std::string> hangar_model_lines(const std::vector<SlideScript>& scripts)
{
    const std::string input = qt_test::process_temp_file("hangar_slide_in.txt");
    {
        // The inner block closes the stream, so the file is complete on disk before the command
        // reads it.
        std::ofstream out(input);
        for (const SlideScript& s : scripts) {
            // The count comes before the moves, so three updates at rest at cadence 60 become "60
            // 3 -1 -1 -1".
            out << s.cadence << ' ' << s.moves.size();
            for (const std::int32_t m : s.moves)
                out << ' ' << m;
            out << '\n';
        }
    }
    const std::string command =
        std::string(QT_PC_CONFIG_PYTHON) + " " + QT_HANGAR_SLIDE_MODEL + " < " + input;
    std::vector<std::string> out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    // fgets takes at most 1023 characters at a time. A longer model line would come back as two
    // entries and shift all later updates.
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
        out.emplace_back(line);
    pclose(pipe);
    return out;
}

// n updates without a move after the given ones.
std::vector<std::int32_t> hangar_then_rest(std::vector<std::int32_t> moves, int n)
{
    moves.insert(moves.end(), std::size_t(n), -1);
    return moves;
}

TEST(HangarSlide, CardPlacesAndOffsetsAgainstTheModel)
{
    const std::vector<SlideScript> scripts = {
        {"at rest", 60, hangar_then_rest({}, 3)},
        {"one card right at cadence 60", 60, hangar_then_rest({-1, 1}, 10)},
        {"one card right at cadence 30", 30, hangar_then_rest({-1, 1}, 18)},
        {"to the exit card and back across the end", 60, hangar_then_rest({-1, 10, -1, -1, -1, 0}, 10)},
        {"a new cursor mid-slide starts from where it stands", 60,
         hangar_then_rest({-1, 1, -1, -1, 2, -1, 3}, 10)},
        {"far jumps wrap the offset", 60, hangar_then_rest({-1, 6, -1, 5, -1, -1, 9, 4}, 12)},
        {"a cadence above 60 slides at once", 120, hangar_then_rest({-1, 3}, 2)},
    };
    const std::vector<std::string> lines = hangar_model_lines(scripts);
    std::size_t at = 0;
    for (const SlideScript& sc : scripts) {
        SCOPED_TRACE(sc.what);
        HangarScreen s;
        // Each script starts on a fresh screen with the counter at its cadence's limit.
        s.slide_counter = hangar_slide_limit(sc.cadence);
        for (std::size_t i = 0; i < sc.moves.size(); ++i, ++at) {
            // Stops the test when the model printed too little, before lines[at] would be read out
            // of range.
            ASSERT_LT(at, lines.size());
            // A move onto the card the cursor already holds is left out, just like -1, so
            // hangar_cursor_set is called for real changes.
            if (sc.moves[i] >= 0 && sc.moves[i] != s.cursor)
                hangar_cursor_set(s, sc.moves[i]);
            hangar_cards_slide(s, sc.cadence);
            // A model line holds the x of each card in card order and then the slide offset.
            std::istringstream want(lines[at]);
            for (std::int32_t k = 0; k < HangarScreen::kCards; ++k) {
                double x = 0;
                want >> x;
                // The match is exact, with no tolerance, so a reordered float calculation that
                // changes the last bit fails here.
                EXPECT_EQ(double(s.card_x[std::size_t(k)]), x) << "update " << i << " card " << k;
            }
            double offset = 0;
            want >> offset;
            EXPECT_EQ(double(s.slide_offset), offset) << "update " << i;
        }
    }
    // Catches a model that printed more updates than the scripts hold.
    EXPECT_EQ(at, lines.size());
}

// Works the ring out by hand: eleven places 269 apart make one lap of 2959, which is what a card
// loses when it would rest past 1494.
TEST(HangarSlide, RestPlacesAndTheOffsetReach)
{
    HangarScreen s;
    s.cursor = 3;
    s.slide_counter = 8;
    hangar_cards_slide(s, 60);
    // The cursor card rests at 149, the next ones 269 apart, brought back past 1494.
    EXPECT_EQ(s.card_x[3], 149.0f);
    EXPECT_EQ(s.card_x[4], 418.0f);
    // Five places after the cursor card, 149 + 5 * 269 = 1494. That is exactly the limit, so the
    // card is not brought back.
    EXPECT_EQ(s.card_x[8], 1494.0f);
    EXPECT_EQ(s.card_x[9], 1763.0f - 2959.0f);
    // The card before the cursor counts as ten places after it: 149 + 2690 = 2839, less one lap is
    // -120.
    EXPECT_EQ(s.card_x[2], 149.0f + 269.0f * 10.0f - 2959.0f);
    // Offsets come into -1345..1345.
    s.cursor = 9;
    // The offset is the cursor card's x less its resting 149. Here -1196 - 149 = -1345, the low
    // end of the reach, which stays as it is.
    EXPECT_EQ(hangar_slide_offset(s), 1763.0f - 2959.0f - 149.0f);
    s.card_x[9] = 1494.0f + 1.0f;
    // 1495 - 149 = 1346 is one past the high end, so one lap comes off and leaves -1613.
    EXPECT_EQ(hangar_slide_offset(s), 1346.0f - 2959.0f);
    s.card_x[9] = -1300.0f;
    // -1300 - 149 = -1449 is below the low end, so one lap is added and gives 1510.
    EXPECT_EQ(hangar_slide_offset(s), -1449.0f + 2959.0f);
}

TEST(HangarHelp, RowsByModeAndTheExitCardsMessages)
{
    Ui ui;
    LayoutFile layout;
    LayoutTable lines;
    lines.name = "hangar_list_lines";
    lines.layout = "string";
    for (int i = 0; i < 26; ++i)
        lines.strings.push_back("L" + std::to_string(i));
    lines.count = 26;
    layout.push_back(lines);
    ui.layouts["hangar"] = layout;
    struct Case {
        std::int32_t mode;
        std::int32_t item;
        std::int32_t row; // -1: no line set
    };
    // The modes' rows follow one another: mode 0 starts at row 0, mode 1 at 11, mode 2 at 16, mode
    // 3 at 21 and mode 4 at 23, so mode 2 item 3 is row 19. An unknown mode, or item 11 in mode 0,
    // sets nothing.
    const Case cases[] = {{0, 0, 0},  {0, 10, 10}, {1, 0, 11}, {1, 4, 15},  {2, 3, 19},
                          {3, 1, 22}, {4, 2, 25},  {5, 0, -1}, {0, 11, -1}, {-1, 0, -1}};
    for (const Case& c : cases) {
        HangarScreen s;
        // Differs from the two callers tested below, so the exit card takes its line from the
        // table.
        s.caller_state = 13;
        hangar_help_line_set(ui, s, c.mode, c.item);
        for (std::int32_t i = 0; i < HangarScreen::kCards; ++i) {
            const bool set = !s.help_lines[std::size_t(i)].codes.empty();
            EXPECT_EQ(set, c.row >= 0 && i == c.item) << c.mode << " " << c.item << " line " << i;
        }
    }
    // From the area select or keep_sv the exit card's line is a message (none in this Ui).
    for (const std::int32_t caller : {3, 43}) {
        HangarScreen s;
        s.caller_state = caller;
        hangar_help_line_set(ui, s, 0, 10);
        EXPECT_TRUE(s.help_lines[10].codes.empty()) << caller;
        // Mode 1 item 4 still gets its table line with these callers, so the message replaces the
        // exit card's line and not the others.
        hangar_help_line_set(ui, s, 1, 10 - 6);
        EXPECT_FALSE(s.help_lines[4].codes.empty());
    }
}

} // namespace
