/*
 * Runs the program as a child process inside a temporary folder and reads back what it printed and
 * logged. The constructor makes the folder and the destructor removes it; in between, make() fills
 * in the data, run() starts the program with its home moved inside, and last_log() looks for the
 * log under that same home. The lines from last_log() are what start_mark_times() turns into step
 * times. All paths hang off root_, which stays empty when the folder couldn't be made, and make()
 * reports that, so it has to succeed before a run.
 */
#include "sample_program.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "make_sample_data/sample_data.h"

extern char** environ;

namespace qt_bench {

namespace fs = std::filesystem;

SampleProgram::SampleProgram()
{
    char name[] = "/tmp/qt_bench_program_XXXXXX";
    if (mkdtemp(name) != nullptr)
        root_ = name;
}

SampleProgram::~SampleProgram()
{
    std::error_code ignored;
    if (!root_.empty())
        fs::remove_all(root_, ignored);
}

// The search goes on from the previous mark's line, so marks must be given in log order. For a
// last mark "ready in ", a line "ready in 312.4 ms" logged at 310 ms yields 312.4; if no number
// follows, the log's time stays.
bool start_mark_times(const std::vector<std::pair<double, std::string>>& lines,
                      std::span<const StartMark> marks, std::vector<double>& at_ms, std::string& error)
{
    at_ms.assign(marks.size(), 0.0);
    std::size_t from = 0;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        while (from < lines.size() && lines[from].second.rfind(marks[k].line_start, 0) != 0)
            ++from;
        if (from == lines.size()) {
            error = std::string("no log line ") + marks[k].line_start;
            return false;
        }
        at_ms[k] = lines[from].first;
    }
    if (!marks.empty())
        std::sscanf(lines[from].second.c_str() + std::string(marks.back().line_start).size(), "%lf",
                    &at_ms.back());
    return true;
}

bool SampleProgram::display_here()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

bool SampleProgram::make(std::string& error, bool needs_display)
{
    if (needs_display && !display_here()) {
        error = "no display";
        return false;
    }
    if (root_.empty()) {
        error = "no temporary folder";
        return false;
    }
    SampleDataOptions sample;
    sample.folder = (root_ / "data").string();
    std::string summary;
    return make_sample_data(sample, summary, error);
}

// Replaces an existing file. A folder within the name must already exist, as the stream doesn't
// create one.
bool SampleProgram::write(const std::string& name, const std::string& text, std::string& error) const
{
    std::ofstream out(root_ / name, std::ios::trunc);
    out << text;
    if (!out) {
        error = "can't write " + path(name);
        return false;
    }
    return true;
}

bool SampleProgram::run(const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment, std::string& out, bool with_log) const
{
    const std::string home = (root_ / "home").string();
    std::vector<std::string> words = {QT_BENCH_QUARRYTIDE, "--data", (root_ / "data").string(), "--cooked",
                                      (root_ / "cooked").string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // The inherited entries are dropped rather than followed by a second one, since a lookup
        // usually finds the first of two equal names.
        if (text.rfind("HOME=", 0) != 0 && text.rfind("XDG_DATA_HOME=", 0) != 0)
            entries.push_back(text);
    }
    entries.push_back("HOME=" + home);
    entries.push_back("XDG_DATA_HOME=" + home + "/xdg");
    entries.insert(entries.end(), environment.begin(), environment.end());
    // These pointers lead into words, which must not change from here on. Both arrays are built
    // before the fork, leaving the child only system calls.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const fs::path out_path = root_ / "stdout.txt";
    const pid_t child = fork();
    if (child == 0) {
        const int out_file = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null_file = open("/dev/null", O_WRONLY);
        dup2(out_file, 1);
        // Sharing one open file means sharing one write position, so log lines and output follow
        // each other instead of overwriting.
        dup2(with_log ? out_file : null_file, 2);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the parent's exit handlers and buffered
        // output, and 127 makes run() return false.
        _exit(127);
    }
    int status = 0;
    // The output is complete only once the child has ended.
    waitpid(child, &status, 0);
    std::ifstream in(out_path);
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool SampleProgram::last_log(std::vector<std::pair<double, std::string>>& lines) const
{
    fs::path newest;
    std::error_code error;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(root_ / "home" / "xdg" / "Quarrytide" / "Quarrytide" / "logs", error)) {
        // The newest is the greatest by name, not by file time. Without a log folder the loop is
        // empty and the result is false.
        if (entry.path().filename().string().rfind("run-", 0) == 0 && entry.path() > newest)
            newest = entry.path();
    }
    std::ifstream in(newest);
    lines.clear();
    for (std::string line; std::getline(in, line);) {
        double seconds = 0;
        int used = 0;
        // %n isn't counted in the result, hence 1. "12.345 audio" gives used = 7, the message
        // "audio" and 12345 ms.
        if (std::sscanf(line.c_str(), "%lf %n", &seconds, &used) != 1)
            continue;
        const std::string message = line.substr(std::size_t(used));
        // A log is appended to by every run started in the same second: keep the last.
        if (message.rfind("run: 2", 0) == 0)
            lines.clear();
        lines.emplace_back(seconds * 1e3, message);
    }
    return !lines.empty();
}

} // namespace qt_bench
