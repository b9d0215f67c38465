#pragma once

// Shared by the benchmarks that start the program itself: a made-up sample data folder in
// a temporary folder with a private home, the program started on it, and its run log read.

#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qt_bench {

// Where the program's run log says a start-up step ended; the first step starts when the
// log opens, right after SDL's clock starts.
struct StartMark {
    const char* name;
    const char* line_start;
};

// Each mark's time in ms, the marks found in order in a run log's lines; the last mark's own
// number (its line ends "in <ms> ms") is finer than the log's times and is taken instead.
// False with the missing line named in error.
bool start_mark_times(const std::vector<std::pair<double, std::string>>& lines,
                      std::span<const StartMark> marks, std::vector<double>& at_ms, std::string& error);

class SampleProgram {
public:
    SampleProgram();
    ~SampleProgram();
    SampleProgram(const SampleProgram&) = delete;
    SampleProgram& operator=(const SampleProgram&) = delete;

    // Writes the sample data folder; false with the reason, also when there is no display
    // for the program's window and the runs need one.
    bool make(std::string& error, bool needs_display = true);
    // Whether there is a display for the program's window.
    static bool display_here();
    bool write(const std::string& name, const std::string& text, std::string& error) const;
    std::string path(const std::string& name) const { return (root_ / name).string(); }

    // The program on the folder with the arguments after its folders and the environment
    // entries ("NAME=value") added; its standard output in out (with its log lines where they
    // came, when with_log). True when it ended with 0.
    bool run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
             std::string& out, bool with_log = false) const;
    // The last run's lines of the newest run log, each with its time in ms.
    bool last_log(std::vector<std::pair<double, std::string>>& lines) const;

private:
    std::filesystem::path root_;
};

} // namespace qt_bench
