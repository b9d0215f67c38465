/*
 * Builds core packs in temporary folders out of in-memory s-expression text, so table tests can
 * run the pack readers on them. Both constructors go through write_core_pack before they open
 * anything: CorePack opens the one file, while UiWithPacks opens a library over the folder and
 * then fills the Ui's file map. A failed write is reported to the test but does not stop the
 * constructor.
 */
#include "table_pack.h"

#include <gtest/gtest.h>

#include "packs/pack_format.h"
#include "support/core_pack.h"

namespace table_test {

void write_core_pack(const std::filesystem::path& path, const SexpFiles& files)
{
    PackBuilder builder;
    for (const auto& [name, text] : files) {
        builder.add_entry(pack_kind_sexp, kPackNoId, name,
                          std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    std::string error;
    ASSERT_TRUE(qt_test::write_core_pack(builder, path.parent_path(), path.parent_path(), error)) << error;
}

SexpFiles catalogue_fixture_files()
{
    SexpFiles files;
    const std::filesystem::path root = qt_test::fixtures_dir() / "tables";
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        if (item.is_regular_file() && item.path().extension() == ".sexp") {
            // Keys are paths below root with forward slashes on every platform, to match entry
            // names.
            files[std::filesystem::relative(item.path(), root).generic_string()] =
                qt_test::read_file(item.path());
        }
    }
    // The loadouts file is one fixture shared with the roster tests.
    files["tables/gantreks.sexp"] =
        qt_test::read_file(qt_test::fixtures_dir() / "story_data" / "tables" / "gantreks.sexp");
    return files;
}

CorePack::CorePack(const SexpFiles& files)
{
    const std::filesystem::path path = dir_ / "core.pack";
    write_core_pack(path, files);
    std::string error;
    EXPECT_TRUE(pack_file_open(path.string(), pack_, error)) << error;
}

UiWithPacks::UiWithPacks(const SexpFiles& files, const std::vector<std::string>& extra_names)
{
    const std::filesystem::path packs = dir_ / "packs";
    write_core_pack(packs / "core.pack", files);
    std::filesystem::create_directories(dir_ / "data");
    // The outcome is kept, not asserted, so a test must check opened() itself.
    opened_ = library_.open((dir_ / "data").string(), packs.string(), error_);
    // library_ is declared before ui_, so it outlives the pointer held here.
    ui_.packs = &library_;
    for (const auto& item : files) {
        ui_.file_packs[item.first] = "core";
    }
    for (const std::string& name : extra_names) {
        ui_.file_packs[name] = "core";
    }
}

} // namespace table_test
