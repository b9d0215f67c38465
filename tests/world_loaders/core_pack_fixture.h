#pragma once

#include <map>
#include <memory>
#include <string>

#include "packs/pack_file.h"
#include "support/test_support.h"

// A core pack written to a temporary folder from "tables/<file>" texts.
struct CorePackFixture {
    qt_test::TempDir dir;
    PackFile pack;

    // Files map a file name under tables/ to its text.
    bool write(const std::map<std::string, std::string>& files, std::string& error);
};

// Minimal texts of every battle table, each with `rows` rows, keyed by file name.
std::map<std::string, std::string> minimal_core_tables();
