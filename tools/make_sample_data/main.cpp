// make_sample_data <folder> [--seed N] [--scale N]: writes a made-up extracted data folder.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "make_sample_data/sample_data.h"

// Exits with 0 and the summary on stdout, 1 with the maker's error on stderr, or 2 with the usage
// line for bad arguments. Options and the folder may come in any order, and a repeated option
// overrides the earlier one.
int main(int argc, char** argv)
{
    SampleDataOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Without a value after it, --seed falls past every branch to the usage error, since the
        // folder branch refuses a leading "--".
        if (arg == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long seed = std::strtoul(argv[++i], &end, 10);
            // The first test catches a value with no digits, the second trailing text as in 12x.
            if (end == argv[i] || *end != '\0') {
                std::fprintf(stderr, "usage: make_sample_data <folder> [--seed N] [--scale N]\n");
                return 2;
            }
            options.seed = static_cast<std::uint32_t>(seed);
        } else if (arg == "--scale" && i + 1 < argc) {
            char* end = nullptr;
            const long scale = std::strtol(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || scale < 0 || scale > 1000) {
                std::fprintf(stderr, "usage: make_sample_data <folder> [--seed N] [--scale N]\n");
                return 2;
            }
            options.scale = static_cast<int>(scale);
        } else if (options.folder.empty() && !arg.starts_with("--")) {
            // Taken once: a second bare argument finds the folder set and ends in the usage error.
            options.folder = arg;
        } else {
            std::fprintf(stderr, "usage: make_sample_data <folder> [--seed N] [--scale N]\n");
            return 2;
        }
    }
    if (options.folder.empty()) {
        std::fprintf(stderr, "usage: make_sample_data <folder> [--seed N] [--scale N]\n");
        return 2;
    }
    std::string summary, error;
    if (!make_sample_data(options, summary, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", summary.c_str());
    return 0;
}
