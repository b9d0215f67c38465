/*
 * Runs a Python script on a written table file and turns its printed lines into TableForms, so
 * tests can compare the file as another reader sees it. The first line is "forms " and a count;
 * each later one is a head word, a tab and the escaped form.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/disc_fixture.h"

namespace tables_test {

// A written file as the Python table reader splits it: its forms and each one's head word.
struct TableForms {
    int count = -1; // -1: the reader failed
    std::vector<std::string> heads;
    std::vector<std::string> forms;
};

inline TableForms read_table_forms(const std::filesystem::path& file)
{
    int status = 0;
    const std::string out = disc_test::command_output(
        std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_TABLE_READER + "' '" + file.string() + "'", status);
    TableForms read;
    EXPECT_EQ(status, 0) << "the table reader failed on " << file;
    std::istringstream in(out);
    std::string line;
    // Callers get count -1 and empty lists when the run fails or the first line is odd.
    if (status != 0 || !std::getline(in, line) || line.rfind("forms ", 0) != 0)
        return read;
    read.count = std::atoi(line.c_str() + 6);
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            break;
        read.heads.push_back(line.substr(0, tab));
        std::string form;
        // Undoes the escapes that keep a form on one line: backslash and n become a newline, a
        // backslash before another character gives that character.
        for (std::size_t i = tab + 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                ++i;
                form.push_back(line[i] == 'n' ? '\n' : line[i]);
            } else {
                form.push_back(line[i]);
            }
        }
        read.forms.push_back(std::move(form));
    }
    EXPECT_EQ(read.forms.size(), static_cast<std::size_t>(read.count)) << file;
    return read;
}

} // namespace tables_test
