// Parses the input as a command line: arguments cut at NUL bytes, after the program's name.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz_support.h"
#include "pc/settings/launch_options.h"

namespace {

constexpr std::size_t arguments_max = 64;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The folder defaults make the user folder: keep it in the scratch folder.
    ::setenv("HOME", (qt_fuzz::scratch_folder() + "/home").c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> words;
    for (std::string_view part : qt_fuzz::split_at_nul(data, size, arguments_max)) {
        words.emplace_back(part);
    }
    std::vector<const char*> argv{"quarrytide"};
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    argv.push_back(nullptr);
    LaunchOptions options;
    // A rejected line prints the usage text; keep it out of the fuzzer's own output.
    static const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int saved = ::dup(2);
    ::dup2(quiet, 2);
    const bool parsed = parse_command_line(int(argv.size() - 1), argv.data(), options);
    ::dup2(saved, 2);
    ::close(saved);
    if (parsed && options.frames < 1 && !options.capture_path.empty() && options.script_path.empty() &&
        options.pose_path.empty()) {
        __builtin_trap(); // a lone capture always gets one frame
    }
    return 0;
}
