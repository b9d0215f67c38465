// make_test_disc <folder> [--seed N] [--scale N] [--forms folder,xiso,full] [--full-offset X]:
// writes a made-up copy of the game in the forms the setup reads, with the record of the values
// it placed (placements.sexp), and prints its release key. A scale past 1 (up to 100) adds
// large texture sets, about 7.5 MB a step, for measuring a first run on more than a sample.
// make_test_disc --release-of FILE: the title id, size and digest of a default.xbe.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "make_test_disc/make_test_disc.h"
#include "make_test_disc/xdvdfs_image.h"

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: make_test_disc <folder> [--seed N] [--scale 1-100] [--forms folder,xiso,full] "
                 "[--full-offset 0x18300000|0xFD90000|0x2080000]\n"
                 "       make_test_disc --release-of FILE\n");
    return 2;
}

bool parse_forms(const std::string& list, TestDiscOptions& options)
{
    options.write_folder = options.write_xiso = options.write_full = false;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::string form =
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (form == "folder")
            options.write_folder = true;
        else if (form == "xiso")
            options.write_xiso = true;
        else if (form == "full")
            options.write_full = true;
        else
            return false;
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--release-of") {
        std::string text, error;
        if (!describe_xbe_release(argv[2], text, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("%s\n", text.c_str());
        return 0;
    }
    TestDiscOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || argv[i][0] == '-' || seed > 0xFFFFFFFFULL)
                return usage();
            options.seed = static_cast<std::uint32_t>(seed);
        } else if (arg == "--scale" && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long long scale = std::strtoull(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || argv[i][0] == '-' || scale < 1 ||
                scale > kTestDiscMostScale)
                return usage();
            options.scale = static_cast<std::uint32_t>(scale);
        } else if (arg == "--forms" && i + 1 < argc) {
            if (!parse_forms(argv[++i], options))
                return usage();
        } else if (arg == "--full-offset" && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long long offset = std::strtoull(argv[++i], &end, 0);
            bool known = false;
            for (const std::uint64_t o : kXdvdfsFullOffsets)
                known = known || o == offset;
            if (end == argv[i] || *end != '\0' || !known)
                return usage();
            options.full_offset = offset;
        } else if (options.folder.empty() && !arg.starts_with("--") && !arg.empty()) {
            options.folder = arg;
        } else {
            return usage();
        }
    }
    if (options.folder.empty())
        return usage();
    std::string report, error;
    if (!make_test_disc(options, report, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", report.c_str());
    return 0;
}
