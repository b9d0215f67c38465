#include "brindle/settings/framework_file.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/whole_file_write.h"
#include "brindle/settings/ensure_parent_folders.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_parser.h"

namespace {

// Enough names to keep every damaged copy of a file a user is likely to have.
constexpr int kMaxSetAsideNames = 100;

} // namespace

FrameworkFileRead read_framework_file(const std::string& path, std::string_view component,
                                      bsexp::SexpDocument& doc)
{
    std::optional<std::string> text = bsexp::read_text_file(path);
    if (!text)
        return FrameworkFileRead::Missing;
    doc = bsexp::sexp_parse(std::move(*text));
    if (doc.ok)
        return FrameworkFileRead::Parsed;
    std::fprintf(stderr, "[%.*s] Failed to parse %s\n", static_cast<int>(component.size()), component.data(),
                 path.c_str());
    return set_aside_damaged_file(path, component) ? FrameworkFileRead::Missing : FrameworkFileRead::Damaged;
}

bool set_aside_damaged_file(const std::string& path, std::string_view component)
{
    const int width = static_cast<int>(component.size());
    for (int n = 0; n < kMaxSetAsideNames; ++n) {
        const std::string aside = path + ".bad" + (n == 0 ? std::string() : std::to_string(n));
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error)))
            continue;
        std::filesystem::rename(path, aside, error);
        if (error) {
            std::fprintf(stderr, "[%.*s] can't move %s aside: %s; it stays in place\n", width,
                         component.data(), path.c_str(), error.message().c_str());
            return false;
        }
        std::fprintf(stderr, "[%.*s] kept the unreadable file as %s; starting from defaults\n", width,
                     component.data(), aside.c_str());
        return true;
    }
    std::fprintf(stderr, "[%.*s] can't move %s aside: too many earlier copies; it stays in place\n", width,
                 component.data(), path.c_str());
    return false;
}

bool write_framework_file(const std::string& path, std::string_view component, std::string_view text)
{
    const int width = static_cast<int>(component.size());
    const std::filesystem::path target(path);
    if (target.has_parent_path() && !ensure_parent_folders(target.parent_path().string())) {
        std::fprintf(stderr, "[%.*s] can't create the folder of %s\n", width, component.data(), path.c_str());
        return false;
    }
    std::string error;
    if (!write_file_whole(path, text, error)) {
        std::fprintf(stderr, "[%.*s] %s\n", width, component.data(), error.c_str());
        return false;
    }
    return true;
}
