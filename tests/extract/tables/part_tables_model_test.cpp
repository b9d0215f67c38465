/*
 * Compares the part writers with a Python model over twenty seeds. For each seed the model writes
 * an image description, a character map, the expected files and a manifest into a fresh directory.
 * The test builds and parses the image, fills cp932_map from the map, runs the writers and
 * compares their output with the model's. The map has to be loaded before the writers run, as they
 * turn the Shift-JIS names into Unicode through it.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/tables/table_steps.h"
#include "setup/xbe_image.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"
#include "tables_fixture.h"

namespace {

std::string part_model_read(const std::filesystem::path& path)
{
    // Binary mode keeps the line ends as they are on disk. A file that can't be opened reads as an
    // empty string, so a missing output shows up as a difference and not as an exception.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line where the texts differ, both versions; empty when they are equal.
std::string part_model_first_difference(const std::string& got, const std::string& want)
{
    std::istringstream a(got);
    std::istringstream b(want);
    std::string line_a;
    std::string line_b;
    for (int line = 1;; ++line) {
        // Both streams advance before anything is compared, which keeps them on the same line
        // number.
        const bool more_a = static_cast<bool>(std::getline(a, line_a));
        const bool more_b = static_cast<bool>(std::getline(b, line_b));
        if (!more_a && !more_b) {
            // getline drops the line feed, so "a" and "a\n" give the same lines; the whole-text
            // comparison catches that case.
            return got == want ? "" : "the line ends differ";
        }
        // Also stops when one text runs out first, so extra rows at the end are reported.
        if (more_a != more_b || line_a != line_b) {
            return "line " + std::to_string(line) + ":\n" + line_a + "\n" + line_b;
        }
    }
}

// Names without their extension, used for the written file and the model's file alike.
const char* const part_model_files[] = {"bodies",       "legs",    "chips",  "arm_weapons",
                                        "back_weapons", "options", "colors", "stickers"};

// Random part arrays with names at random Shift-JIS strings: the eight files and their
// manifest entries equal the Python model's byte for byte.
TEST(PartTablesModel, FilesEqualTheModelForTwentySeeds)
{
    for (int seed = 1; seed <= 20; ++seed) {
        // A new directory per seed, so no file from the seed before can stand in for one the model
        // failed to write.
        qt_test::TempDir model;
        int status = 0;
        disc_test::command_output(std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_PART_TABLES_MODEL + "' " +
                                      std::to_string(seed) + " '" + model.path().string() + "'",
                                  status);
        // Stops at once, since without the model's output the steps below have nothing to read.
        ASSERT_EQ(status, 0) << "model failed, seed " << seed;
        disc_test::disc_build("xbe", model.path() / "default.xbe",
                              part_model_read(model.path() / "xbe.json"));
        XbeImage xbe;
        std::string error;
        ASSERT_TRUE(xbe_parse(xbe, disc_test::file_bytes(model.path() / "default.xbe"), "default.xbe", error))
            << error;
        tables_test::TablesRun run(std::move(xbe));
        std::istringstream map(part_model_read(model.path() / "map.txt"));
        std::string code;
        std::string point;
        while (map >> code >> point) {
            // Both columns are hexadecimal: a line "82a0 3042" maps code 0x82a0 to U+3042.
            run.context.cp932_map[static_cast<std::uint16_t>(std::stoul(code, nullptr, 16))] =
                static_cast<std::uint32_t>(std::stoul(point, nullptr, 16));
        }
        ASSERT_TRUE(extract::run_part_table_writers(run.context)) << seed;
        // The map must cover all the characters used, so no name may fall back for want of a
        // Unicode value.
        EXPECT_EQ(run.context.no_unicode_count, 0) << seed;
        for (const char* name : part_model_files) {
            const std::string file = std::string(name) + ".sexp";
            const std::string got = part_model_read(run.dir / "tables" / file);
            const std::string want = part_model_read(model.path() / file);
            EXPECT_EQ(part_model_first_difference(got, want), "") << name << ", seed " << seed;
        }
        std::string entries;
        for (const std::string& entry : run.manifest.entries) {
            // A line feed follows the last entry too, to match the layout of manifest.txt.
            entries += entry + "\n";
        }
        EXPECT_EQ(entries, part_model_read(model.path() / "manifest.txt")) << seed;
    }
}

} // namespace
