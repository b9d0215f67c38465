/*
 * Checks which text commands pair_text_commands joins as main text and furigana, first on fixed
 * opcode lists and then on random ones. For the random lists an external Python model supplies the
 * expected pairs, the role of every text and the counter growth. The same arrays also go through
 * write_script_commands, whose output must mention each text exactly once, in the form its role
 * calls for, and number its page labels by the waits.
 */
#include "extract/scripts/text_pair.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "extract/scripts/script_commands.h"
#include "script_fixture.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace {

// Every text shares one address, since pairing gets no executable and can go only by the commands.
// The table test can therefore pass 0 as the address.
extract::CommandArray pairing_array(const std::vector<std::uint32_t>& ops, std::uint32_t text)
{
    std::vector<extract::EventCommand> commands;
    for (const std::uint32_t op : ops) {
        if (op == 1)
            commands.push_back(scripts_test::command({1, text, 0, 0, 0, 0, 0, 18, 18}));
        else
            commands.push_back(scripts_test::command({op}));
    }
    return scripts_test::array("s", commands);
}

// A main text without furigana shows as -1. For {1, 1, 1, 13} the result is "1:0 2:-1|0", and with
// no pairs at all it is just "|0".
std::string pairing_text(const std::vector<extract::TextPair>& pairs, std::int32_t unpaired)
{
    std::string out;
    for (const extract::TextPair& p : pairs)
        out += (out.empty() ? "" : " ") + std::to_string(p.main) + ":" + std::to_string(p.furigana);
    return out + "|" + std::to_string(unpaired);
}

struct PairingCase {
    std::vector<std::uint32_t> ops;
    const char* pairs; // "main:furigana ...|unpaired"
};

TEST(PairTextCommands, TableOfSequences)
{
    // Numbers are command indexes. In {1, 2, 1, 1, 13} text 0 stands alone before the wait, text 2
    // is then passed over and counted as unpaired, and text 3 becomes a main text without
    // furigana.
    const PairingCase cases[] = {
        {{13}, "|0"},
        {{1, 1, 2, 13}, "1:0|0"},
        {{1, 1, 1, 13}, "1:0 2:-1|0"},
        {{1, 2, 1, 1, 13}, "0:-1 3:-1|1"},
        {{1, 2, 1, 2, 1, 1, 13}, "0:-1 5:4|1"},
        {{2, 1, 5, 1, 1, 1, 13}, "1:-1 5:4|1"},
        {{1, 1, 1, 1, 13}, "1:0 3:2|0"},
        {{1}, "0:-1|0"},
    };
    for (const PairingCase& c : cases) {
        // The odd start value shows that the function sets the count itself, even when nothing is
        // unpaired.
        std::int32_t unpaired = 99;
        const std::vector<extract::TextPair> pairs =
            extract::pair_text_commands(pairing_array(c.ops, 0), unpaired);
        EXPECT_EQ(pairing_text(pairs, unpaired), c.pairs);
    }
}

std::size_t pairing_count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Random sequences against the Python model: the pairs, and what the writer makes of them.
TEST(PairTextCommands, AgreesWithTheModelAndTheWriterCoversEveryText)
{
    // A fixed seed gives the same 400 sequences on every run, so a failure can be repeated. Texts
    // fill four of the ten choices to make runs of them common. A sequence may be empty before its
    // closing 13.
    std::mt19937 random(123);
    const std::uint32_t choices[] = {1, 1, 1, 1, 2, 2, 5, 10, 3, 4};
    std::vector<std::vector<std::uint32_t>> sequences;
    for (int n = 0; n < 400; ++n) {
        std::vector<std::uint32_t> ops(random() % 14);
        for (std::uint32_t& op : ops)
            op = choices[random() % std::size(choices)];
        ops.push_back(13);
        sequences.push_back(ops);
    }
    qt_test::TempDir dir;
    {
        // The inner block closes the stream, so the file is fully written before the model reads
        // it.
        std::ofstream out(dir / "sequences.txt");
        for (const auto& ops : sequences) {
            for (const std::uint32_t op : ops)
                out << op << ' ';
            out << '\n';
        }
    }
    int status = -1;
    const std::string model =
        disc_test::command_output(std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_PAIRING_MODEL + "' '" +
                                      (dir / "sequences.txt").string() + "'",
                                  status);
    ASSERT_EQ(status, 0) << model;
    std::istringstream lines(model);

    scripts_test::TextXbe xbe;
    // The string must not be a single ideographic space: the writer would drop it as furigana and
    // the role checks below would fail.
    const std::uint32_t text = xbe.add(0, {0, 1});
    const extract::GlyphMap map = scripts_test::letter_map();
    const extract::ScriptNames names = scripts_test::names();
    for (const auto& ops : sequences) {
        std::string expected;
        ASSERT_TRUE(std::getline(lines, expected));
        // A model line has four parts split by bars: pairs, unpaired count, one role letter per
        // text, and counter growth. The first two together have the form pairing_text produces, so
        // they are compared as one string.
        const std::size_t roles_at = expected.find('|', expected.find('|') + 1);
        const std::size_t counted_at = expected.rfind('|');
        const std::string roles = expected.substr(roles_at + 1, counted_at - roles_at - 1);
        const int counted = std::stoi(expected.substr(counted_at + 1));

        const extract::CommandArray array = pairing_array(ops, text);
        std::int32_t unpaired = -1;
        const std::vector<extract::TextPair> pairs = extract::pair_text_commands(array, unpaired);
        EXPECT_EQ(pairing_text(pairs, unpaired), expected.substr(0, roles_at));

        std::int32_t counter = 7;
        const std::string lines_written =
            extract::write_script_commands(xbe.image.xbe, map, names, array, counter);
        EXPECT_EQ(counter, 7 + counted);
        std::size_t r = 0;
        for (std::size_t i = 0; i < ops.size(); ++i) {
            if (ops[i] != 1)
                continue;
            // The closing quote keeps "s.1" from also matching inside "s.10".
            const std::string id = "\"s." + std::to_string(i) + "\"";
            const std::size_t as_main = pairing_count(lines_written, "(text " + id);
            const std::size_t as_furigana = pairing_count(lines_written, "(furigana " + id + ")");
            const std::size_t as_skipped = pairing_count(lines_written, "(text-skipped " + id + ")");
            // Exactly one mention in total, so a text that is neither main nor furigana by the
            // checks below must have been written as skipped.
            EXPECT_EQ(as_main + as_furigana + as_skipped, 1u) << expected << " text " << i;
            // at() throws if the model gives fewer letters than there are texts; the check after
            // the loop catches extra ones.
            const char role = roles.at(r++);
            EXPECT_EQ(as_main, role == 'M' || role == 'L' ? 1u : 0u) << expected << " text " << i;
            EXPECT_EQ(as_furigana, role == 'F' ? 1u : 0u) << expected << " text " << i;
        }
        EXPECT_EQ(r, roles.size());
        // Labels page-0 and then one per wait, numbered in order.
        std::size_t waits = 0;
        for (const std::uint32_t op : ops)
            waits += op == 2;
        std::size_t at = 0;
        for (std::size_t k = 0; k <= waits; ++k) {
            // Each search starts at the previous label, which enforces ascending order. The
            // closing bracket keeps page-1 from matching page-10.
            at = lines_written.find("(label page-" + std::to_string(k) + ")\n", at);
            ASSERT_NE(at, std::string::npos) << expected;
        }
        EXPECT_EQ(pairing_count(lines_written, "(label page-"), waits + 1);
    }
}

} // namespace
