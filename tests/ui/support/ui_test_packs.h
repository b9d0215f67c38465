#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "packs/pack_library.h"
#include "support/test_support.h"
#include "ui/ui.h"

namespace ui_test {

// One pack of a test: its s-expression entries by name and the asset paths its plan
// names (which need not be the same: the file index is built from both).
struct TestPack {
    std::string name;
    std::map<std::string, std::string> entries;
    std::vector<std::string> assets;
};

// Packs written and opened in a library, core first, then the others in plan order,
// with a data folder beside them and a Ui that reads through the library.
class UiPacks {
public:
    explicit UiPacks(const std::vector<TestPack>& packs);

    bool opened() const { return opened_; }
    const std::string& error() const { return error_; }
    PackLibrary& library() { return library_; }
    Ui& ui() { return ui_; }
    std::filesystem::path data() const { return dir_ / "data"; }

    // Indexes every entry of every pack under its pack, as the image-list reader would.
    void index_entries(const std::vector<TestPack>& packs);

private:
    qt_test::TempDir dir_;
    PackLibrary library_;
    Ui ui_;
    bool opened_ = false;
    std::string error_;
};

// A layout file of the text, held by the core pack, read through a Ui.
class LayoutPacks {
public:
    // Layout texts by file name (without folder or extension).
    explicit LayoutPacks(std::initializer_list<std::pair<const std::string, std::string>> layouts);
    Ui& ui() { return packs_.ui(); }
    UiPacks& packs() { return packs_; }

private:
    UiPacks packs_;
};

} // namespace ui_test
