/*
 * Checks how a machine's name, given as font codes, becomes the stem of its save file. StemFont
 * hands out a code for each character, so the cases are written as characters while the function
 * gets codes. The case table goes to a Python model as lines of text, and its answers are compared
 * as hex; each stem must also stay inside the save folder. The other tests fix where a name ends
 * and what happens to codes without a usable character.
 */
#include "frontend/versus/vs_machine_file_stem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/text_model_run.h"
#include "save/vs_save_store.h"
#include "ui/ui.h"

namespace {

constexpr std::int16_t kStemNoCharacter = 9999; // a code the font gives no character
// Lies above the last Unicode code point, 0x10FFFF, so it cannot clash with a character of a case.
constexpr std::uint32_t kStemNone = 0xFFFFFFFFu;

std::string stem_hex(const std::string& bytes)
{
    std::string out;
    char two[3];
    for (const char c : bytes) {
        // The cast stops sign extension: where char is signed, byte 0xE6 would otherwise print as
        // ffffffe6 and be cut to "ff" by the buffer.
        std::snprintf(two, sizeof two, "%02x", unsigned(static_cast<unsigned char>(c)));
        out += two;
    }
    return out;
}

// A font whose glyph 100 + k draws the k-th character added.
struct StemFont {
    Ui ui;

    std::int16_t code_of(std::uint32_t c)
    {
        if (c == kStemNone)
            return kStemNoCharacter;
        const auto found = ui.font.glyphs.find(c);
        if (found != ui.font.glyphs.end())
            return std::int16_t(found->second);
        // Taken before the insert, so the first character gets 100. A character seen before keeps
        // its code, which lets one font serve all cases.
        const auto code = std::int16_t(100 + ui.font.glyphs.size());
        ui.font.glyphs.emplace(c, code);
        return code;
    }

    std::vector<std::int16_t> codes(const std::vector<std::uint32_t>& chars)
    {
        std::vector<std::int16_t> out;
        for (const std::uint32_t c : chars)
            out.push_back(code_of(c));
        return out;
    }
};

struct StemCase {
    const char* what;
    std::vector<std::uint32_t> chars;
};

std::string stem_model_line(const std::vector<std::uint32_t>& chars)
{
    // The characters 'A', none, 'B' give "stem 41 - 42"; an empty name gives just "stem", so the
    // model still gets a line for it.
    std::string line = "stem";
    char point[16];
    for (const std::uint32_t c : chars) {
        if (c == kStemNone) {
            line += " -";
            continue;
        }
        std::snprintf(point, sizeof point, " %x", unsigned(c));
        line += point;
    }
    return line;
}

// The file store's own rule, and the joined path's folder, for a stem.
void stem_expect_inside_the_folder(const std::string& stem, const char* what)
{
    const std::string folder = "/srv/saves";
    EXPECT_TRUE(vs_save_name_allowed(folder, stem)) << what << ": " << stem;
    // lexically_normal resolves dots without touching the disk, so the folder need not exist. A
    // stem such as "../x" would move the parent up to /srv/saves and fail.
    const std::filesystem::path file =
        std::filesystem::path(folder + "/vs/" + stem + ".sexp").lexically_normal();
    EXPECT_EQ(file.parent_path(), std::filesystem::path(folder + "/vs")) << what;
    // Without the cast, bytes of multi-byte characters could be negative and count as control
    // characters.
    for (const char c : stem)
        EXPECT_FALSE(c == '/' || static_cast<unsigned char>(c) < 0x20) << what << ": " << stem;
}

TEST(VsMachineFileStem, CaseTableAgainstThePythonModel)
{
    const std::vector<StemCase> cases = {
        {"slash", {'A', '/', 'B'}},
        {"full stop", {'a', '.', 'b'}},
        {"colon", {'c', ':', 'd'}},
        {"control characters", {'A', 0x01, 0x1F, 'B'}},
        {"NUL", {'A', 0x00}},
        {"the rest of the list", {'"', '*', '<', '>', '?', '|', '\\'}},
        {"full-width letters and digits", {0xFF21, 0xFF42, 0xFF11, 0xFF19}},
        {"ideographic space", {'A', 0x3000, 'B'}},
        {"full-width dots and slash", {0xFF0E, 0xFF0E, 0xFF0F, 'x'}},
        {"full-width list characters", {0xFF02, 0xFF0A, 0xFF1A, 0xFF1C, 0xFF1E, 0xFF1F, 0xFF3C, 0xFF5C}},
        {"full-width ends of the range", {0xFF01, 0xFF5E}},
        {"two dots", {'.', '.'}},
        {"no character", {'A', kStemNone, 'B'}},
        {"kanji and kana kept", {0x6A5F, 0x4F53, 0x30AB}},
        {"four-byte character", {0x1F600}},
        {"DEL is not below U+0020", {0x7F}},
        {"half-width katakana not folded", {0xFF76}},
        {"empty", {}},
    };
    StemFont font;
    std::vector<std::string> lines;
    std::vector<std::string> stems;
    for (const StemCase& c : cases) {
        lines.push_back(stem_model_line(c.chars));
        stems.push_back(vs_machine_file_stem(font.ui, font.codes(c.chars)));
    }
    const std::vector<std::string> model = frontend_test::text_model(lines);
    // An assert, because the loop below indexes the model's answers by case.
    ASSERT_EQ(model.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(stem_hex(stems[i]), model[i]) << cases[i].what << ": " << stems[i];
        stem_expect_inside_the_folder(stems[i], cases[i].what);
    }
    // Full-width forms are folded first and replaced after, so full-width dots and a slash end as
    // underscores too. The indices here follow the order of the table, and the empty name has to
    // stay last.
    EXPECT_EQ(stems[8], "___x for VS");
    EXPECT_EQ(stems[6], "Ab19 for VS");
    EXPECT_EQ(stems.back(), "Gantrek for VS");
}

TEST(VsMachineFileStem, TheNameEndsAtMinusOneOrNineCodes)
{
    StemFont font;
    std::vector<std::int16_t> long_name = font.codes({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K'});
    EXPECT_EQ(vs_machine_file_stem(font.ui, long_name), "ABCDEFGHI for VS");
    std::vector<std::int16_t> ended = font.codes({'A', 'B'});
    // Gives the codes A, -1, B: what follows the end mark is not read.
    ended.insert(ended.begin() + 1, -1);
    EXPECT_EQ(vs_machine_file_stem(font.ui, ended), "A for VS");
    EXPECT_EQ(vs_machine_file_stem(font.ui, std::vector<std::int16_t>{-1, font.code_of('A')}),
              "Gantrek for VS");
    // Only -1 ends a name. Another negative code counts as a character the font lacks and becomes
    // an underscore.
    EXPECT_EQ(vs_machine_file_stem(font.ui, std::vector<std::int16_t>{-7}), "_ for VS") << "no character";
}

TEST(VsMachineFileStem, CharactersThatAreNoScalarValuesAreReplaced)
{
    Ui ui;
    // A surrogate and a value past 0x10FFFF have no valid UTF-8 form, so each becomes an
    // underscore. Z and Y share glyph 3, and Y wins as the lower one, although Z is listed first.
    ui.font.glyphs = {{0xD800, 1}, {0x110000, 2}, {'Z', 3}, {'Y', 3}};
    EXPECT_EQ(vs_machine_file_stem(ui, std::vector<std::int16_t>{1, 2}), "__ for VS");
    EXPECT_EQ(vs_machine_file_stem(ui, std::vector<std::int16_t>{3}), "Y for VS")
        << "the lowest character of a glyph";
}

} // namespace
