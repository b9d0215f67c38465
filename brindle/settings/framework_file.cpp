#include "brindle/settings/framework_file.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include <SDL3/SDL_log.h>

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
    std::string text;
    std::string error;
    const bsexp::TextFileRead read = bsexp::read_text_file(path, bsexp::kSettingsFileBytesMax, text, error);
    if (read == bsexp::TextFileRead::missing)
        return FrameworkFileRead::Missing;
    if (read == bsexp::TextFileRead::unreadable) {
        report_kept_file_once(path, component, error);
        return FrameworkFileRead::Damaged;
    }
    doc = bsexp::sexp_parse(std::move(text));
    if (doc.ok)
        return FrameworkFileRead::Parsed;
    SDL_Log("[%.*s] Failed to parse %s", static_cast<int>(component.size()), component.data(), path.c_str());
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
            SDL_Log("[%.*s] can't move %s aside: %s; it stays in place", width, component.data(),
                    path.c_str(), error.message().c_str());
            return false;
        }
        SDL_Log("[%.*s] kept the unreadable file as %s; starting from defaults", width, component.data(),
                aside.c_str());
        return true;
    }
    SDL_Log("[%.*s] can't move %s aside: too many earlier copies; it stays in place", width, component.data(),
            path.c_str());
    return false;
}

bool write_framework_file(const std::string& path, std::string_view component, std::string_view text)
{
    const int width = static_cast<int>(component.size());
    if (framework_file_damaged(path)) {
        report_kept_file_once(path, component, "can't use " + path);
        return false;
    }
    const std::filesystem::path target(path);
    if (target.has_parent_path() && !ensure_parent_folders(target.parent_path().string())) {
        SDL_Log("[%.*s] can't create the folder of %s", width, component.data(), path.c_str());
        return false;
    }
    std::string error;
    if (!write_file_whole(path, text, error)) {
        SDL_Log("[%.*s] %s", width, component.data(), error.c_str());
        return false;
    }
    return true;
}

bool framework_file_damaged(const std::string& path)
{
    std::string text;
    std::string error;
    const bsexp::TextFileRead read = bsexp::read_text_file(path, bsexp::kSettingsFileBytesMax, text, error);
    if (read == bsexp::TextFileRead::missing)
        return false;
    return read == bsexp::TextFileRead::unreadable || !bsexp::sexp_parse(std::move(text)).ok;
}

void report_kept_file_once(const std::string& path, std::string_view component, const std::string& reason)
{
    static std::mutex guard;
    static std::set<std::string> reported;
    const std::lock_guard<std::mutex> lock(guard);
    if (!reported.insert(path).second)
        return;
    SDL_Log("[%.*s] %s; left it as it is and going on with defaults", static_cast<int>(component.size()),
            component.data(), reason.c_str());
}
