/*
 * Checks how format_table_row lays out a row and where it breaks the line at 100 columns. One test
 * compares chosen rows with their exact text on both sides of the limit. The other formats 2000
 * random rows and tests the line rule on the result, with no second formatter to compare against.
 */
#include "extract/tables/table_row.h"

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using extract::TableRow;

// A run of one letter holds no space, parenthesis or newline, so the tests can find the fields
// again by splitting at spaces.
std::string row_test_field(char c, std::size_t length)
{
    return std::string(length, c);
}

struct RowCase {
    const char* what;
    TableRow row;
    std::string text;
};

TEST(FormatTableRow, TableOfRows)
{
    const std::string a47 = row_test_field('a', 47);
    const std::string b49 = row_test_field('b', 49);
    const std::string b50 = row_test_field('b', 50);
    const std::string f97 = row_test_field('f', 97);
    const std::string f98 = row_test_field('f', 98);
    const std::string w120 = row_test_field('w', 120);
    const std::string c150 = row_test_field('c', 150);
    // The closing parenthesis isn't counted: "(h " and 97 letters make 100 and stay, though the
    // line is then 101 long. With 98 letters the field moves to its own line, indented by two
    // spaces. A field of 120 passes the limit there too, since fields are never split.
    const RowCase cases[] = {
        {"fits on one line", {"pool", {"(a 1)", "(b \"x y\")"}, ""}, "(pool (a 1) (b \"x y\"))"},
        // "(h " + 47 = 50 columns, then " " + 49 reaches exactly 100.
        {"reaches exactly 100", {"h", {a47, b49}, ""}, "(h " + a47 + " " + b49 + ")"},
        {"would reach 101", {"h", {a47, b50}, ""}, "(h " + a47 + "\n  " + b50 + ")"},
        {"first field reaches 100", {"h", {f97}, ""}, "(h " + f97 + ")"},
        {"first field would reach 101", {"h", {f98}, ""}, "(h\n  " + f98 + ")"},
        {"a long field alone on its line", {"h", {"x", w120, "y"}, ""}, "(h x\n  " + w120 + "\n  y)"},
        {"a long first field", {"h", {w120, "y"}, ""}, "(h\n  " + w120 + "\n  y)"},
        {"a long comment is never wrapped", {"h", {"x"}, c150}, "(h x) ; " + c150},
        {"the comment after a wrapped row",
         {"h", {a47, b50}, "note"},
         "(h " + a47 + "\n  " + b50 + ") ; note"},
        {"no fields", {"empty", {}, ""}, "(empty)"},
        {"no fields with a comment", {"empty", {}, "why"}, "(empty) ; why"},
        {"an empty field still takes its space", {"h", {""}, ""}, "(h )"},
    };
    for (const RowCase& c : cases)
        EXPECT_EQ(extract::format_table_row(c.row), c.text) << c.what;
}

// Random rows against the rule read as lines: joining the lines back gives the unwrapped
// row, and a line only passes 100 columns when it holds a single field or ends the row.
TEST(FormatTableRow, RandomRowsKeepTheLineRule)
{
    std::mt19937 rng(1160);
    std::uniform_int_distribution<int> count_of(0, 12);
    std::uniform_int_distribution<int> length_of(1, 130);
    for (int round = 0; round < 2000; ++round) {
        TableRow row;
        row.head = "r";
        const int count = count_of(rng);
        for (int k = 0; k < count; ++k)
            row.fields.push_back(
                row_test_field(static_cast<char>('a' + k), static_cast<std::size_t>(length_of(rng))));
        const std::string text = extract::format_table_row(row);

        std::string flat = "(r";
        for (const std::string& field : row.fields)
            flat += " " + field;
        flat += ")";
        std::string joined = text;
        // A break is a newline and two spaces where one space would stand. Erasing the newline and
        // one space leaves the other as the separator: "(r a\n  b)" becomes "(r a b)".
        for (std::size_t at; (at = joined.find("\n ")) != std::string::npos;)
            joined.erase(at, 2);
        ASSERT_EQ(joined, flat);

        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            const bool last = end == std::string::npos;
            if (last)
                end = text.size();
            const std::string line = text.substr(start, end - start);
            // The last line ends with the closing parenthesis, which the limit doesn't count.
            const std::string body = last ? line.substr(0, line.size() - 1) : line;
            int words = 0;
            for (std::size_t k = 0; k < body.size(); ++k)
                words += body[k] != ' ' && (k == 0 || body[k - 1] == ' ');
            // The first word of the first line is "(r", not a field.
            const int fields_on_line = start == 0 ? words - 1 : words;
            if (fields_on_line > 1) {
                EXPECT_LE(body.size(), 100u) << text;
            }
            // A wrap only happens when the next field would not have fit.
            if (!last) {
                // The next field starts at end + 3, after the newline and two spaces, so next_end
                // - (end + 2) is its length plus the space that would have joined it. A body of 50
                // and a field of 50 give 50 + 51 = 101, which justifies the break; a field of 49
                // gives 100 and should have stayed.
                const std::size_t next_end = text.find_first_of(" )\n", end + 3);
                EXPECT_GT(body.size() + (next_end - (end + 2)), 100u) << text;
            }
            if (last)
                break;
            start = end + 1;
        }
    }
}

} // namespace
