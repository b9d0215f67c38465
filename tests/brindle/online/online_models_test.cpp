// The normal forms of mod lists and room codes against Python's own sorting and regex.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "brindle/core/session_rules.h"
#include "brindle/online/room_json.h"
#include "support/test_support.h"

namespace {

// Hex keeps commas, spaces and line breaks in the data from upsetting the line-based exchange with
// the model. The cast to unsigned char matters: with a signed char, byte 0xc3 would be negative
// and index outside kDigits.
std::string hex(const std::string& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// max_length counts pieces, not bytes, unless any_byte is set. Three pieces can make six bytes,
// since the accented letters take two each, or none at all, since one piece is empty.
std::string random_bytes(std::mt19937& rng, std::size_t max_length, bool any_byte)
{
    // Mostly letters, white space and a UTF-8 letter, so that sorting and case both bite.
    static const std::vector<std::string> pieces = {"a",  "b",  "B",  "z", "Z", " ",        "\t",       "\v",
                                                    "\r", "\n", "\f", "-", "0", "\xc3\xa9", "\xc3\x89", ""};
    std::string out;
    const std::size_t length = rng() % (max_length + 1);
    for (std::size_t i = 0; i < length; ++i)
        out += any_byte ? std::string(1, static_cast<char>(rng() % 256)) : pieces[rng() % pieces.size()];
    return out;
}

// Returns one string per output line, or an empty vector if the command fails, which the caller's
// size check then catches.
std::vector<std::string> run_model(const qt_test::TempDir& dir, const std::string& input)
{
    qt_test::write_file(dir / "in.txt", input);
    const std::string command = std::string(QT_SYSTEM_PYTHON3) + " '" + QT_ONLINE_MODELS + "' < '" +
                                (dir / "in.txt").string() + "' > '" + (dir / "out.txt").string() + "'";
    std::vector<std::string> lines;
    if (std::system(command.c_str()) != 0)
        return lines;
    std::ifstream in(dir / "out.txt");
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

TEST(OnlineModels, ModListsAndRoomCodesMatchPython)
{
    // The standard fixes the sequence of mt19937 for a given seed, so a failing index can be
    // reproduced.
    std::mt19937 rng(148);
    std::vector<std::vector<std::string>> lists;
    std::vector<std::string> codes;
    std::string input;
    for (int i = 0; i < 300; ++i) {
        std::vector<std::string> ids;
        // Gives 0 to 7 ids. An empty list and a list of one empty id both produce "mods " with
        // nothing after it.
        const std::size_t count = rng() % 8;
        for (std::size_t k = 0; k < count; ++k)
            ids.push_back(random_bytes(rng, 3, false));
        std::string line = "mods ";
        for (std::size_t k = 0; k < ids.size(); ++k)
            line += (k ? "," : "") + hex(ids[k]);
        input += line + "\n";
        lists.push_back(ids);
    }
    for (int i = 0; i < 300; ++i) {
        // Even rounds use arbitrary bytes, including invalid UTF-8, and odd rounds use the pieces.
        codes.push_back(random_bytes(rng, 12, i % 2 == 0));
        input += "code " + hex(codes.back()) + "\n";
    }
    qt_test::TempDir dir;
    const auto want = run_model(dir, input);
    // Answers come in request order: the 300 lists first, then the codes, so code i is at want[300
    // + i]. Both loops rely on this size.
    ASSERT_EQ(want.size(), lists.size() + codes.size());
    for (std::size_t i = 0; i < lists.size(); ++i) {
        std::string got;
        const auto normal = normalize_mod_id_list(lists[i]);
        for (std::size_t k = 0; k < normal.size(); ++k)
            got += (k ? "," : "") + hex(normal[k]);
        EXPECT_EQ(got, want[i]) << "list " << i;
    }
    for (std::size_t i = 0; i < codes.size(); ++i)
        EXPECT_EQ(hex(normalize_room_code(codes[i])), want[lists.size() + i]) << hex(codes[i]);
}

} // namespace
