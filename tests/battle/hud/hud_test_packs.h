#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "packs/pack_library.h"
#include "support/test_support.h"
#include "ui/ui.h"

// A core pack of s-expression entries by full name ("ui/layouts/hud.sexp"), opened in a
// library, and a Ui that reads its files through it.
class HudTestPacks {
public:
    explicit HudTestPacks(std::initializer_list<std::pair<const std::string, std::string>> entries);
    explicit HudTestPacks(const std::map<std::string, std::string>& entries);

    bool opened() const { return opened_; }
    const std::string& error() const { return error_; }
    Ui& ui() { return ui_; }
    PackLibrary& library() { return library_; }

private:
    qt_test::TempDir dir_;
    PackLibrary library_;
    Ui ui_;
    bool opened_ = false;
    std::string error_;
};
