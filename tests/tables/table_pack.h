#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "packs/pack_file.h"
#include "packs/pack_library.h"
#include "support/test_support.h"
#include "ui/ui.h"

namespace table_test {

// Entry name ("tables/bodies.sexp") to its text.
using SexpFiles = std::map<std::string, std::string>;

// Writes a core pack of s-expression entries (and an empty cook plan) to path.
void write_core_pack(const std::filesystem::path& path, const SexpFiles& files);

// The hand-written catalogue tables and font under tests/fixtures/tables.
SexpFiles catalogue_fixture_files();

// A core pack in a temporary folder, opened as a PackFile.
class CorePack {
public:
    explicit CorePack(const SexpFiles& files);
    const PackFile& pack() const { return pack_; }

private:
    qt_test::TempDir dir_;
    PackFile pack_;
};

// A pack library on a temporary core pack and a Ui whose file map names core for every
// file given (and for the extra names, which the pack then lacks).
class UiWithPacks {
public:
    explicit UiWithPacks(const SexpFiles& files, const std::vector<std::string>& extra_names = {});
    Ui& ui() { return ui_; }
    bool opened() const { return opened_; }
    const std::string& error() const { return error_; }

private:
    qt_test::TempDir dir_;
    PackLibrary library_;
    Ui ui_;
    bool opened_ = false;
    std::string error_;
};

} // namespace table_test
