/*
 * Checks how a mod folder becomes a ModInfo: from manifest.json if that holds a JSON object, else
 * from info.toml, with the folder's name and "0.0.0" filling in for what is missing. A table of
 * small files covers precedence, malformed input and the line printed for a manifest that can't be
 * parsed, and single tests cover odd paths and the trimming helper. Randomly built info.toml files
 * are read both here and by a Python model, and the two results are compared file by file.
 */
#include "brindle/mods/read_mod_info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "brindle/mods/mod_test_files.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// One folder's input files and the expected result. A null text means that the file isn't written,
// whereas "" writes an empty one, which for a manifest is a parse error. Without parse_line the
// reader must print nothing at all.
struct ModInfoCase {
    const char* what;
    const char* manifest; // nullptr: no manifest.json
    const char* toml;     // nullptr: no info.toml
    std::string id;
    std::string title;
    std::string version;
    std::vector<std::string> dependencies;
    bool manifest_accepted;
    bool parse_line; // the "[mods] Failed to parse manifest" line is printed
};

// Writes the files, then captures standard output around the read alone. The folder is created up
// front because a case with neither file would otherwise have none, and its fixed name is what the
// id falls back to.
ModInfo read_case(const qt_test::TempDir& dir, const ModInfoCase& c, std::string& printed)
{
    const fs::path folder = dir / "mods" / "folder_name";
    fs::create_directories(folder);
    if (c.manifest != nullptr)
        qt_test::write_file(folder / "manifest.json", c.manifest);
    if (c.toml != nullptr)
        qt_test::write_file(folder / "info.toml", c.toml);
    testing::internal::CaptureStdout();
    ModInfo info = read_mod_info(folder.string());
    printed = testing::internal::GetCapturedStdout();
    return info;
}

// A manifest that parses as an object wins even when empty, and info.toml is then not consulted.
// An array or a string falls back without a word, a syntax error falls back after the printed
// line. The id is the first non-empty string among id, slug and name, so a number in id is passed
// over. Reading stops after the first JSON value, so junk behind it does no harm.
TEST(ReadModInfo, EdgeCases)
{
    // The info.toml cases pin a line reader, not a full TOML parser. Keys match by prefix, so
    // "names = x" sets the name, while "versio=1" is too short for version. A later name replaces
    // an earlier one, but each deps line adds to the list. Within deps only quoted items count:
    // ["core", ui, "a, b"] gives core and "a, b", and a second quoted text without a comma before
    // it is lost, as is one whose quote never closes.
    const std::vector<ModInfoCase> cases = {
        {"neither file", nullptr, nullptr, "folder_name", "folder_name", "0.0.0", {}, false, false},
        {"empty object wins over info.toml",
         "{}",
         "name = \"t\"\n",
         "folder_name",
         "folder_name",
         "0.0.0",
         {},
         true,
         false},
        {"slug, name, title",
         R"({"slug":"s","name":"N","title":"T"})",
         nullptr,
         "s",
         "T",
         "0.0.0",
         {},
         true,
         false},
        {"name alone", R"({"name":"N"})", nullptr, "N", "N", "0.0.0", {}, true, false},
        {"id of the wrong type", R"({"id":7,"name":"N"})", nullptr, "N", "N", "0.0.0", {}, true, false},
        {"empty id lets slug in", R"({"id":"","slug":"s"})", nullptr, "s", "s", "0.0.0", {}, true, false},
        {"version as a number", R"({"id":"a","version":1})", nullptr, "a", "a", "0.0.0", {}, true, false},
        {"mixed dependencies",
         R"({"id":"a","dependencies":["a",3,"b"]})",
         nullptr,
         "a",
         "a",
         "0.0.0",
         {"a", "b"},
         true,
         false},
        {"dependencies as a string",
         R"({"id":"a","dependencies":"b"})",
         nullptr,
         "a",
         "a",
         "0.0.0",
         {},
         true,
         false},
        {"an array falls back silently", "[]", "name = \"t\"\n", "t", "t", "0.0.0", {}, false, false},
        {"a string falls back silently",
         "\"x\"",
         nullptr,
         "folder_name",
         "folder_name",
         "0.0.0",
         {},
         false,
         false},
        {"an empty manifest falls back after the line",
         "",
         "name = \"t\"\n",
         "t",
         "t",
         "0.0.0",
         {},
         false,
         true},
        {"comments are errors", "// no\n{}", nullptr, "folder_name", "folder_name", "0.0.0", {}, false, true},
        {"junk after the first value", R"({"id":"a"} junk)", nullptr, "a", "a", "0.0.0", {}, true, false},
        {"indented quoted name",
         nullptr,
         "   name = \"My Mod\"\n",
         "My Mod",
         "My Mod",
         "0.0.0",
         {},
         false,
         false},
        {"unquoted version",
         nullptr,
         "version = 1.2\n",
         "folder_name",
         "folder_name",
         "1.2",
         {},
         false,
         false},
        {"empty version", nullptr, "version =\n", "folder_name", "folder_name", "0.0.0", {}, false, false},
        {"comment line",
         nullptr,
         "# name = \"x\"\n",
         "folder_name",
         "folder_name",
         "0.0.0",
         {},
         false,
         false},
        {"key by prefix", nullptr, "names = x\n", "x", "x", "0.0.0", {}, false, false},
        {"short lines", nullptr, "nam\nver=\n", "folder_name", "folder_name", "0.0.0", {}, false, false},
        {"version needs seven characters",
         nullptr,
         "versio=1\n",
         "folder_name",
         "folder_name",
         "0.0.0",
         {},
         false,
         false},
        {"no equals sign", nullptr, "name \"x\"\n", "folder_name", "folder_name", "0.0.0", {}, false, false},
        {"a lone quote", nullptr, "name = \"\n", "folder_name", "folder_name", "0.0.0", {}, false, false},
        {"later name wins", nullptr, "name = a\nname = b\n", "b", "b", "0.0.0", {}, false, false},
        {"quoted, unquoted and a comma inside",
         nullptr,
         "deps = [\"core\", ui, \"a, b\"]\n",
         "folder_name",
         "folder_name",
         "0.0.0",
         {"core", "a, b"},
         false,
         false},
        {"no comma between",
         nullptr,
         "deps = [\"a\" \"b\"]\n",
         "folder_name",
         "folder_name",
         "0.0.0",
         {"a"},
         false,
         false},
        {"no brackets", nullptr, "deps = \"a\"\n", "folder_name", "folder_name", "0.0.0", {}, false, false},
        {"every deps line appends",
         nullptr,
         "deps = [\"a\"]\ndeps = [\"\", \"b\"]\n",
         "folder_name",
         "folder_name",
         "0.0.0",
         {"a", "", "b"},
         false,
         false},
        {"unclosed quote",
         nullptr,
         "deps = [\"x\", \"y]\n",
         "folder_name",
         "folder_name",
         "0.0.0",
         {"x"},
         false,
         false},
        {"text after a closing quote",
         nullptr,
         "deps = [\"a\" junk, \"b\"]\n",
         "folder_name",
         "folder_name",
         "0.0.0",
         {"a", "b"},
         false,
         false},
        {"trailing comma",
         nullptr,
         "deps = [\"a\",]\n",
         "folder_name",
         "folder_name",
         "0.0.0",
         {"a"},
         false,
         false},
        {"last line without a line feed", nullptr, "name = \"z\"", "z", "z", "0.0.0", {}, false, false},
        {"CRLF",
         nullptr,
         "name = \"c\"\r\nversion = \"2\"\r\ndeps = [\"d\"]\r\n",
         "c",
         "c",
         "2",
         {"d"},
         false,
         false},
    };
    // Each case gets its own directory, so a file from one can't be picked up by the next.
    for (const ModInfoCase& c : cases) {
        qt_test::TempDir dir;
        std::string printed;
        const ModInfo info = read_case(dir, c, printed);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(info.id, c.id);
        EXPECT_EQ(info.title, c.title);
        EXPECT_EQ(info.version, c.version);
        EXPECT_EQ(info.dependencies, c.dependencies);
        EXPECT_TRUE(info.enabled);
        EXPECT_FALSE(info.required);
        const fs::path folder = dir / "mods" / "folder_name";
        EXPECT_EQ(info.folder_path, folder.string());
        // The path is set only if the manifest was accepted; after a fallback it stays empty even
        // though manifest.json exists.
        EXPECT_EQ(info.manifest_path, c.manifest_accepted ? (folder / "manifest.json").string() : "");
        if (c.parse_line) {
            // Only the start of the message is compared, up to the JSON library's exception name,
            // because the rest is that library's wording.
            EXPECT_TRUE(printed.starts_with("[mods] Failed to parse manifest " +
                                            (folder / "manifest.json").string() +
                                            ": [json.exception.parse_error"))
                << printed;
            EXPECT_TRUE(printed.ends_with("\n"));
        } else {
            EXPECT_EQ(printed, "");
        }
    }
}

TEST(ReadModInfo, EveryManifestKey)
{
    qt_test::TempDir dir;
    const fs::path folder = dir / "m";
    // The false among the optional dependencies is dropped because it isn't a string, and the
    // unknown key is ignored.
    qt_test::write_file(folder / "manifest.json",
                        R"({"id":"i","title":"t","version":"1.0","description":"d","author":"au",
                            "download_url":"u","required":true,"dependencies":["x"],
                            "optional_dependencies":["o",false],"apis":["ui","net"],"game_version":"g",
                            "unknown":{"a":1}})");
    const ModInfo info = read_mod_info(folder.string());
    // The whole struct is compared, so members not set here must still have their defaults. A
    // value that ends up in the wrong member fails the test as well.
    ModInfo want;
    want.id = "i";
    want.title = "t";
    want.version = "1.0";
    want.dependencies = {"x"};
    want.optional_dependencies = {"o"};
    want.apis = {"ui", "net"};
    want.game_version = "g";
    want.folder_path = folder.string();
    want.manifest_path = (folder / "manifest.json").string();
    want.description = "d";
    want.download_url = "u";
    want.author = "au";
    want.required = true;
    EXPECT_EQ(info, want);
}

// Only a JSON boolean counts; the string "yes" is neither converted nor treated as an error.
TEST(ReadModInfo, RequiredAsAStringStaysFalse)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "m" / "manifest.json", R"({"required":"yes"})");
    EXPECT_FALSE(read_mod_info((dir / "m").string()).required);
}

// The fallback id is the last part of the path, and after a closing slash that part is empty. The
// title falls back the same way, while the version still gets its default.
TEST(ReadModInfo, AFolderPathEndingInASlashHasNoId)
{
    qt_test::TempDir dir;
    fs::create_directories(dir / "m");
    const ModInfo info = read_mod_info((dir / "m").string() + "/");
    EXPECT_EQ(info.id, "");
    EXPECT_EQ(info.title, "");
    EXPECT_EQ(info.version, "0.0.0");
}

// A folder in the manifest's place is treated like a missing manifest, not like one that can't be
// parsed: nothing is printed, and info.toml supplies the name.
TEST(ReadModInfo, AManifestThatIsAFolderFallsBackSilently)
{
    qt_test::TempDir dir;
    fs::create_directories(dir / "m" / "manifest.json");
    qt_test::write_file(dir / "m" / "info.toml", "name = \"t\"\n");
    testing::internal::CaptureStdout();
    const ModInfo info = read_mod_info((dir / "m").string());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(info.id, "t");
    EXPECT_EQ(info.manifest_path, "");
}

// The folder name contains an escape byte, and the unfinished "{" forces the line that prints the
// path. The byte must come out as "?", as a terminal would otherwise obey the sequence that it
// begins.
TEST(ReadModInfo, ControlBytesInTheParseLineShowAsQuestionMarks)
{
    qt_test::TempDir dir;
    const fs::path folder = dir / "a\x1b[2Jb";
    qt_test::write_file(folder / "manifest.json", "{");
    testing::internal::CaptureStdout();
    read_mod_info(folder.string());
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find('\x1b'), std::string::npos);
    EXPECT_NE(printed.find("a?[2Jb/manifest.json: "), std::string::npos) << printed;
}

TEST(TrimWhitespace, TheSixCharactersOnly)
{
    // The six are space, tab, line feed, vertical tab, form feed and carriage return. A no-break
    // space (c2 a0 in UTF-8) and a zero byte are kept. The strings with zero bytes are given a
    // length because a plain literal would end at the first zero.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {" \t\n\v\f\r", ""},
        {" a b ", "a b"},
        {"\va\f", "a"},
        {"\xc2\xa0x\xc2\xa0", "\xc2\xa0x\xc2\xa0"},
        {std::string("\0a\0", 3), std::string("\0a\0", 3)},
        {"\r\nx\r\n", "x"},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(trim_whitespace(text), want) << text;
}

// Well-formed info.toml files with quoted values read as Python's TOML reader reads them.
TEST(ReadModInfo, QuotedTomlFilesMatchPythonsReader)
{
    // The fixed seed gives the same files on each run of a build, so a mismatch can be reproduced.
    std::mt19937 rng(152);
    // The comma inside "a,b" must not split a dependency, and the empty word makes a name fall
    // back to the folder but stays in the list as a dependency.
    const std::vector<std::string> words = {"core",  "ui", "My Mod",           "a,b", "x-1", "",
                                            "ver 2", "Zz", "\xc3\xa9t\xc3\xa9"};
    const std::vector<std::string> gaps = {"", " ", "  ", "\t"};
    qt_test::TempDir dir;
    std::string list;
    std::vector<ModInfo> ours;
    for (int n = 0; n < 120; ++n) {
        std::string text;
        // Every third file has CRLF line ends, starting with file 0.
        const std::string eol = n % 3 == 0 ? "\r\n" : "\n";
        auto gap = [&] { return gaps[rng() % gaps.size()]; };
        auto word = [&] { return words[rng() % words.size()]; };
        text += "# mod " + std::to_string(n) + eol;
        // Name, version and deps are each left out of about a quarter of the files, so the
        // defaults are compared too.
        if (rng() % 4 != 0)
            text += gap() + "name" + gap() + "=" + gap() + "\"" + word() + "\"" + gap() + eol;
        if (rng() % 4 != 0)
            text += gap() + "version" + gap() + "=" + gap() + "\"" + std::to_string(rng() % 10) + "." +
                    std::to_string(rng() % 10) + "\"" + eol;
        if (rng() % 4 != 0) {
            text += "deps = [";
            const int count = static_cast<int>(rng() % 4);
            for (int k = 0; k < count; ++k)
                text += (k ? "," + gap() : gap()) + "\"" + word() + "\"";
            text += gap() + "]" + eol;
        }
        // A title line is not a key that the reader uses here: it must not disturb the id, the
        // version or the dependencies.
        if (rng() % 2 == 0)
            text += eol + "title = \"ignored\"" + eol;
        const fs::path folder = dir / ("m" + std::to_string(n));
        qt_test::write_file(folder / "info.toml", text);
        // The paths are listed in the same order as our own results, and the model answers with
        // one JSON line a path, so line i belongs to folder "m" plus i. Running it once for the
        // whole list saves 120 starts of Python.
        list += (folder / "info.toml").string() + "\n";
        ours.push_back(read_mod_info(folder.string()));
    }
    qt_test::write_file(dir / "list.txt", list);
    const std::vector<std::string> lines =
        mods_test::lines_of(mods_test::run_model("toml", dir / "list.txt"));
    // This has to stop the test: with differing sizes the loop would pair the wrong files or read
    // past the end.
    ASSERT_EQ(lines.size(), ours.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json want = nlohmann::json::parse(lines[i]);
        const ModInfo& got = ours[i];
        const std::string folder_name = "m" + std::to_string(i);
        // The model reports what the file says, so our defaults are applied to its answer first. A
        // file 7 without a name, or with an empty one, is expected to have the id "m7".
        const std::string want_id =
            want["name"].is_null() || want["name"] == "" ? folder_name : want["name"].get<std::string>();
        EXPECT_EQ(got.id, want_id) << lines[i];
        EXPECT_EQ(got.version, want["version"].is_null() ? "0.0.0" : want["version"].get<std::string>())
            << lines[i];
        const std::vector<std::string> want_deps = want["deps"].is_null()
                                                       ? std::vector<std::string>{}
                                                       : want["deps"].get<std::vector<std::string>>();
        EXPECT_EQ(got.dependencies, want_deps) << lines[i];
    }
}

// The one difference from Python's reader: an unquoted number is kept as its text.
TEST(ReadModInfo, AnUnquotedVersionIsItsTextNotANumber)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "m" / "info.toml", "version = 1.20\n");
    qt_test::write_file(dir / "list.txt", (dir / "m" / "info.toml").string() + "\n");
    const std::string python = mods_test::run_model("toml", dir / "list.txt");
    // Python reads 1.20 as the number 1.2 and loses the final zero. Our reader keeps the text, so
    // the versions 1.20 and 1.2 stay distinct.
    EXPECT_EQ(nlohmann::json::parse(python)["version"], 1.2);
    EXPECT_EQ(read_mod_info((dir / "m").string()).version, "1.20");
}

} // namespace
