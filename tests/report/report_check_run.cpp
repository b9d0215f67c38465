/*
 * Runs the Python checker through the shell and hands back its output, with helpers to quote the
 * arguments.
 */
#include "report_check_run.h"

#include <cstdlib>

#include "support/test_support.h"

namespace report_test {

std::string shell_quoted(const std::string& text)
{
    std::string out = "'";
    // A quote inside closes the string, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string run_body_check(const std::string& arguments)
{
    const qt_test::TempDir dir;
    const std::string out = (dir / "out").string();
    const std::string command = std::string(QT_SYSTEM_PYTHON3) + " " + QT_REPORT_BODY_CHECK + " " +
                                arguments + " > " + shell_quoted(out) + " 2>&1";
    const int status = std::system(command.c_str());
    std::string said = qt_test::read_file(out);
    // The prefix keeps a failed run from matching the expected output.
    if (status != 0)
        said = "(check failed) " + said;
    return said;
}

} // namespace report_test
