// The first run of the real program on the made-up disc: dropped on the setup window in each
// form the setup reads, recognised under the disc tool's key, extracted into the data folder
// and joined into the manifest; without the key the copy is another game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "e2e_test_disc.h"
#include "setup/first_run/family_table.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using e2e::disc_display_here;
using e2e::disc_run;
using e2e::disc_setup_log;
using e2e::made_up_disc;
using e2e::MadeUpDisc;

// A refusal needs only the executable read.
constexpr const char* kDiscRefusedQuitFrame = "60";

std::ptrdiff_t disc_line_index(const std::vector<std::string>& lines, const std::string& start)
{
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&start](const std::string& line) { return line.starts_with(start); });
    return found == lines.end() ? -1 : found - lines.begin();
}

struct DiscForm {
    const char* name;
    const char* file;   // in the tool's folder
    const char* kind;   // the log's word for the form, before the path
    const char* detail; // after the path
};

void PrintTo(const DiscForm& form, std::ostream* out)
{
    *out << form.name;
}

class E2eTestDisc : public testing::TestWithParam<DiscForm> {};

TEST_P(E2eTestDisc, TheFirstRunGoesFromTheDropToTheManifest)
{
    if (!disc_display_here())
        GTEST_SKIP() << "no X display";
    const MadeUpDisc& disc = made_up_disc();
    ASSERT_EQ(disc.tool_status, 0) << disc.tool_out;
    ASSERT_EQ(disc.key.size(), 25u) << disc.tool_out;
    ASSERT_EQ(disc.check_status, 0) << disc.check_out;
    // The made-up names hold the unmapped code now and then.
    ASSERT_GT(disc.no_unicode, 0) << disc.check_out;

    const DiscForm& form = GetParam();
    qt_test::TempDir root;
    const fs::path drop = disc.folder() / form.file;
    const fs::path data = root / "data";
    const e2e::E2eRun run = disc_run(root.path(), disc.key, drop, e2e::kDiscQuitFrame);
    const std::string setup_log = disc_setup_log(run.err);
    EXPECT_EQ(run.exit_code, 0) << setup_log;
    const std::vector<std::string> setup = e2e::e2e_lines_starting(run.err, "setup: ");
    const std::ptrdiff_t reading = disc_line_index(setup, "setup: reading " + drop.string());
    EXPECT_GE(reading, 0) << setup_log;
    const std::string source =
        "setup: " + std::string(form.kind) + " " + drop.string() + form.detail + ", into " + data.string();
    // The copy's release line comes between: default.xbe parses on every form.
    ASSERT_LT(reading + 1, static_cast<std::ptrdiff_t>(setup.size())) << setup_log;
    EXPECT_EQ(setup[reading + 1].rfind("setup: default.xbe title id 51540001, 5836800 bytes, digest ", 0), 0u)
        << setup_log;
    EXPECT_EQ(disc_line_index(setup, source), reading + 2) << setup_log;

    // One timing line per family, in the table's order.
    std::vector<std::string> timed;
    for (const std::string& line : e2e::e2e_lines_starting(run.out, "extract: "))
        timed.push_back(line.substr(9, line.find(" in ") - 9));
    std::vector<std::string> names;
    for (const ExtractFamily& family : family_table())
        names.push_back(family.name);
    EXPECT_EQ(timed, names) << run.out;

    // Every table file the family counts is in its folder and parses; the machine families
    // write one table file each there too.
    std::vector<fs::path> tables;
    std::size_t machine_tables = 0;
    std::error_code listed;
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "tables", listed)) {
        tables.push_back(entry.path());
        const std::string name = entry.path().filename().string();
        machine_tables += name == "fighter_assets.sexp" || name == "sv_graphs.sexp" ? 1 : 0;
    }
    EXPECT_EQ(machine_tables, 2u);
    EXPECT_FALSE(listed) << listed.message();
    EXPECT_GE(tables.size(), 8u);
    // The family "effects" writes its one file into the same folder, counted on its own line.
    const fs::path effects = data / "tables" / "effects.sexp";
    EXPECT_EQ(std::count(tables.begin(), tables.end(), effects), 1);
    EXPECT_EQ(e2e::e2e_lines_starting(run.out, "effects: ").size(), 1u) << run.out;
    std::vector<std::string> counted;
    for (const std::string& line : e2e::e2e_lines_starting(run.out, "tables: ")) {
        if (line.ends_with(" characters with no Unicode"))
            counted.push_back(line);
    }
    // The scenes family writes its five tables into the same folder, and the skeletons and
    // fighters families one each.
    const std::size_t scene_tables = 5;
    EXPECT_EQ(e2e::e2e_lines_starting(run.out, "scenes: "),
              std::vector<std::string>{"scenes: " + std::to_string(scene_tables) + " files"})
        << run.out;
    // The families "stages" and "stage-props" write two tables each into it too.
    const std::size_t stage_tables = 4;
    EXPECT_EQ(e2e::e2e_lines_starting(run.out, "stages: "), std::vector<std::string>{"stages: 8 selectors"})
        << run.out;
    EXPECT_EQ(e2e::e2e_lines_starting(run.out, "stage-props: ").size(), 1u) << run.out;
    // So do the families "fighters" and "skeletons", one table each.
    for (const char* other : {"sv_graphs.sexp", "fighter_assets.sexp"})
        EXPECT_EQ(std::count(tables.begin(), tables.end(), data / "tables" / other), 1) << other;
    // Every step of the tables family runs: the part, roster, tournament, music, event and AI
    // files, one manifest entry each.
    const std::size_t table_files = 30;
    EXPECT_EQ(tables.size(), table_files + 1 + scene_tables + stage_tables + 2);
    EXPECT_EQ(counted,
              std::vector<std::string>{"tables: " + std::to_string(table_files) + " files, " +
                                       std::to_string(disc.no_unicode) + " characters with no Unicode"})
        << run.out;
    // Each entry names its file and the header's row count, which is the file's form count
    // but for the states and the teams, whose boot row and none row come before the counted.
    const std::string table_manifest = qt_test::read_file(data / "manifest" / "tables.sexp");
    const std::string file_key = "(table (file \"";
    const std::string rows_key = " (rows ";
    std::size_t entries = 0;
    for (std::size_t at = table_manifest.find(file_key); at != std::string::npos;
         at = table_manifest.find(file_key, at + 1)) {
        ++entries;
        const std::size_t name_at = at + file_key.size();
        const std::string file = table_manifest.substr(name_at, table_manifest.find('"', name_at) - name_at);
        const std::size_t rows_at = table_manifest.find(rows_key, at) + rows_key.size();
        const long rows = std::atol(table_manifest.c_str() + rows_at) +
                          (file == "tables/states.sexp" || file == "tables/teams.sexp" ? 1 : 0);
        bsexp::SexpDocument document;
        std::string error;
        ASSERT_TRUE(bsexp::read_sexp_file((data / file).string(), document, error)) << error;
        EXPECT_EQ(static_cast<long>(bsexp::sexp_top_form_count(document)), rows) << file;
    }
    EXPECT_EQ(entries, table_files) << table_manifest.substr(0, 400);
    for (const fs::path& table : tables) {
        bsexp::SexpDocument document;
        std::string error;
        EXPECT_TRUE(bsexp::read_sexp_file(table.string(), document, error)) << error;
    }

    // The joined manifest: its header, then each family's in the order of their files' paths.
    const fs::path manifest_path = data / "manifest.sexp";
    std::sort(names.begin(), names.end());
    std::vector<std::string> headers = {
        ";; every family's manifest/<family>.sexp joined (gs_extract, docs/assets.md)"};
    for (const std::string& name : names)
        headers.push_back(";; " + name + ": written by gs_extract (tools/extract), see docs/assets.md");
    const std::string manifest = qt_test::read_file(manifest_path);
    EXPECT_TRUE(manifest.starts_with(headers.front() + "\n")) << manifest.substr(0, 200);
    EXPECT_EQ(e2e::e2e_lines_starting(manifest, ";; "), headers);
    bsexp::SexpDocument document;
    std::string error;
    EXPECT_TRUE(bsexp::read_sexp_file(manifest_path.string(), document, error)) << error;

    // Every pack's sources are there: the cook finishes, the window closes and the game starts.
    const std::ptrdiff_t cooked = disc_line_index(setup, "setup: done, ");
    EXPECT_GT(cooked, reading) << setup_log;
    EXPECT_EQ(setup.back(), "setup: data ready, starting the game") << setup_log;

    // Repeated kinds of messages are counted, not written: the first start stays readable,
    // on standard error and in the run log alike.
    const std::size_t kFirstStartLinesMax = 300;
    EXPECT_LT(static_cast<std::size_t>(std::count(run.err.begin(), run.err.end(), '\n')), kFirstStartLinesMax)
        << run.err.substr(0, 4000);
    std::vector<fs::path> logs;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "home"))
        if (entry.path().filename().string().starts_with("run-") && entry.path().extension() == ".log")
            logs.push_back(entry.path());
    ASSERT_EQ(logs.size(), 1u);
    const std::string log = qt_test::read_file(logs.front());
    EXPECT_LT(static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n')), kFirstStartLinesMax)
        << log.substr(0, 4000);
    EXPECT_NE(log.find(" more like this)\n"), std::string::npos) << log.substr(0, 4000);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, E2eTestDisc,
    testing::Values(DiscForm{"Folder", "game", "folder", ""},
                    DiscForm{"Xiso", "disc.xiso", "XISO image", " (game partition at 0x0, 38 entries)"},
                    DiscForm{"FullImage", "disc-full.iso", "full disc image",
                             " (game partition at 0x18300000, 38 entries)"}),
    [](const testing::TestParamInfo<DiscForm>& info) { return std::string(info.param.name); });

TEST(E2eTestDiscWithoutTheKey, IsAnotherGameAndMakesNoDataFolder)
{
    if (!disc_display_here())
        GTEST_SKIP() << "no X display";
    const MadeUpDisc& disc = made_up_disc();
    ASSERT_EQ(disc.tool_status, 0) << disc.tool_out;
    qt_test::TempDir root;
    const fs::path drop = disc.folder() / "disc.xiso";
    const e2e::E2eRun run = disc_run(root.path(), "", drop, kDiscRefusedQuitFrame);
    const std::string setup_log = disc_setup_log(run.err);
    EXPECT_EQ(run.exit_code, 0) << setup_log;
    const std::vector<std::string> setup = e2e::e2e_lines_starting(run.err, "setup: ");
    EXPECT_GE(disc_line_index(setup, "setup: reading " + drop.string()), 0) << setup_log;
    EXPECT_GE(disc_line_index(setup, "setup: This isn't Gravel Storm: That's another Xbox game: this disc is "
                                     "\"QUARRYTIDE TEST DISC\" (title id 51540001), not Gravel Storm."),
              0)
        << setup_log;
    EXPECT_EQ(setup.back(), "setup: quit") << setup_log;
    EXPECT_FALSE(fs::exists(root / "data"));
    EXPECT_EQ(run.out.find("extract: "), std::string::npos) << run.out;
}

} // namespace
