/*
 * Puts questions to the Python model by writing them to a temporary file, one per line, running
 * the model through the shell with that file as input, and returning its output lines.
 */
#include "area_select_model_run.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace frontend_test {

std::vector<std::string> area_select_model(const std::vector<std::string>& lines)
{
    const std::string input = qt_test::process_temp_file("area_select_model_in.txt");
    {
        // The inner scope closes the stream, so the questions are flushed to the file before the
        // command reads it.
        std::ofstream out(input);
        for (const std::string& line : lines)
            out << line << '\n';
    }
    const std::string command = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_AREA_SELECT_MODEL + " < " + input;
    std::vector<std::string> answers;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    // A pipe that fails to open gives an empty list, which the callers' size checks catch.
    if (!pipe)
        return answers;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::string answer(line);
        while (!answer.empty() && answer.back() == '\n')
            answer.pop_back();
        answers.push_back(answer);
    }
    return answers;
}

} // namespace frontend_test
