/*
 * Checks the glyph rows that numbers and times are turned into, both against a Python model and
 * against rows worked out by hand. The model reads one request a line and answers one line for
 * each, in the same order, so a request and its answer share an index. All the tests use a glyph
 * set whose codes tell digits and units apart, and both sides are compared as plain text.
 */
#include "frontend/records/records_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// Digit d as glyph 100 + d, unit u as glyph 200 + u, as the Python model has them.
RecordsGlyphs format_glyphs()
{
    RecordsGlyphs glyphs;
    // The second code, 999, is in none of the expected rows, so a formatter that used more than a
    // text's first code would fail.
    for (std::size_t u = 0; u < RecordsGlyphs::kUnits; ++u)
        glyphs.units[u] = {std::int16_t(200 + u), 999};
    for (std::size_t d = 0; d < RecordsGlyphs::kDigits; ++d)
        glyphs.digits[d] = {std::int16_t(100 + d), 999};
    return glyphs;
}

// Gives back one string for each line the model prints. A pipe that doesn't open gives an empty
// list, and a model that fails to start prints nothing; the caller's check on the count catches
// both.
std::vector<std::string> format_model(const std::vector<std::string>& lines)
{
    // A folder of its own: a fixed name in the shared temporary folder would be overwritten
    // by another run of the tests at the same time.
    const qt_test::TempDir dir;
    const std::string input = (dir / "records_format_in.txt").string();
    {
        // The inner block closes the stream, so the lines are written out before the command reads
        // the file.
        std::ofstream out(input);
        for (const std::string& line : lines)
            out << line << '\n';
    }
    const std::string command = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_RECORDS_MODEL + " < " + input;
    std::vector<std::string> answers;
    // Declared after dir and so destroyed before it: pclose waits for the child to end while the
    // input file's folder still exists.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return answers;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::string answer(line);
        while (!answer.empty() && answer.back() == '\n')
            answer.pop_back();
        answers.push_back(answer);
    }
    return answers;
}

// Writes the number's cells, a bar and then the suffix, for example "200 ... 100 | 207". The
// spacing is part of the comparison with the model.
std::string number_line(const RecordsNumberText& text)
{
    std::string line;
    for (const std::int16_t g : text.number)
        line += (line.empty() ? "" : " ") + std::to_string(g);
    line += " |";
    for (const std::int16_t g : text.suffix)
        line += " " + std::to_string(g);
    return line;
}

struct NumberCase {
    std::uint32_t value;
    std::uint32_t flags;
};

TEST(RecordsFormat, NumbersAndTimesMatchTheModel)
{
    // The values straddle the money limit at 100,000,000 and go up to the largest 32-bit value,
    // which with its commas needs all 13 cells. The mixed flags check which one wins when several
    // are set.
    const NumberCase numbers[] = {
        {0, kRecordsCount},
        {7, kRecordsPercent},
        {1'234'567, kRecordsCount},
        {99'999'999, kRecordsMoney},
        {100'000'000, kRecordsMoney},
        {4'294'967'295u, kRecordsCount},
        {4'294'967'295u, kRecordsMoney},
        {1000, kRecordsBlankUnit5},
        {1000, kRecordsBlankUnit6},
        {12, 0},
        {12, kRecordsMoney | kRecordsCount},
        {12, kRecordsPercent | kRecordsCount},
        {12, kRecordsCount | kRecordsBlankUnit5},
        {1'000'000'000u, 0},
    };
    // Each pair lies on both sides of a carry: 60 ticks to a second, 3,600 to a minute and 216,000
    // to an hour. The last ones go past two digits of hours.
    const std::uint32_t times[] = {
        0, 59, 60, 3'599, 3'600, 215'999, 216'000 * 150u, 215'996'400u, 4'294'967'295u};
    std::vector<std::string> lines;
    for (const NumberCase& c : numbers)
        lines.push_back("number " + std::to_string(c.value) + " " + std::to_string(c.flags));
    for (const std::uint32_t t : times)
        lines.push_back("time " + std::to_string(t));
    const std::vector<std::string> answers = format_model(lines);
    ASSERT_EQ(answers.size(), lines.size()) << "the Python model did not run";

    const RecordsGlyphs glyphs = format_glyphs();
    // Runs on through both loops, because the times follow the numbers in lines and answers.
    std::size_t i = 0;
    for (const NumberCase& c : numbers) {
        EXPECT_EQ(number_line(records_number_codes(glyphs, c.value, c.flags)), answers[i]) << lines[i];
        ++i;
    }
    for (const std::uint32_t t : times) {
        std::string line;
        for (const std::int16_t g : records_time_codes(glyphs, t))
            line += (line.empty() ? "" : " ") + std::to_string(g);
        EXPECT_EQ(line, answers[i]) << lines[i];
        ++i;
    }
}

TEST(RecordsFormat, PinnedLayouts)
{
    const RecordsGlyphs glyphs = format_glyphs();
    // Zero: twelve blanks and the one zero digit.
    RecordsNumberText zero = records_number_codes(glyphs, 0, kRecordsCount);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(zero.number[i], 200) << i;
    EXPECT_EQ(zero.number[12], 100);
    // 1,234,567: four blanks, then 1 , 2 3 4 , 5 6 7.
    const RecordsNumberText million = records_number_codes(glyphs, 1'234'567, kRecordsCount);
    const std::array<std::int16_t, 13> expected = {200, 200, 200, 200, 101, 203, 102,
                                                   103, 104, 203, 105, 106, 107};
    EXPECT_EQ(million.number, expected);
    // Money past its limit shows 999,999,990.
    const RecordsNumberText money = records_number_codes(glyphs, 100'000'000, kRecordsMoney);
    const std::array<std::int16_t, 13> nines = {200, 200, 109, 109, 109, 203, 109,
                                                109, 109, 203, 109, 109, 100};
    EXPECT_EQ(money.number, nines);
    EXPECT_EQ(money.suffix, std::vector<std::int16_t>{207});
    // A default shortest battle of a new game: 99:59:00.
    const std::array<std::int16_t, 8> longest = {109, 109, 204, 105, 109, 204, 100, 100};
    EXPECT_EQ(records_time_codes(glyphs, 215'996'400u), longest);
}

// An empty text has the code -1. The suffix leaves such codes out and gets shorter, first to the
// one blank and then to nothing, while the number keeps them so that its 13 cells stay in place.
TEST(RecordsFormat, EmptyTextsGiveEndCodesAndDropThemFromTheSuffix)
{
    RecordsGlyphs glyphs = format_glyphs();
    glyphs.units[5].clear();
    EXPECT_EQ(records_number_codes(glyphs, 3, kRecordsBlankUnit5).suffix, std::vector<std::int16_t>{200});
    glyphs.units[0].clear();
    EXPECT_TRUE(records_number_codes(glyphs, 3, kRecordsBlankUnit5).suffix.empty());
    EXPECT_EQ(records_number_codes(glyphs, 3, kRecordsBlankUnit5).number[0], -1);
    EXPECT_EQ(records_glyph({}), -1);
}

} // namespace
