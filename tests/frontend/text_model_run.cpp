#include "text_model_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "support/test_support.h"

namespace frontend_test {

std::vector<std::string> text_model(const std::vector<std::string>& lines)
{
    // A folder of its own: a fixed name in the shared temporary folder would be overwritten
    // by another run of the tests at the same time.
    const qt_test::TempDir dir;
    const std::string input = (dir / "text_model_in.txt").string();
    {
        std::ofstream out(input);
        for (const std::string& line : lines)
            out << line << '\n';
    }
    const std::string command = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_TEXT_MODEL + " < " + input;
    std::vector<std::string> answers;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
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
