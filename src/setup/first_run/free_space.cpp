/*
 * Measures the room on the drive that holds a folder and compares it with the need in units of
 * 10^9 bytes. The check and the message each read the need and run the query anew, so a caller
 * with its own query has to pass it to both.
 */
#include "setup/first_run/free_space.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "base/path_from_utf8.h"

namespace {

constexpr double kSetupNeedGb = 3.6;

double setup_need_gb()
{
    // Text that doesn't start with a number reads as 0, and the check then passes.
    const char* text = std::getenv("GRAVELSTORM_DEV_SETUP_NEED_GB");
    return text != nullptr ? std::strtod(text, nullptr) : kSetupNeedGb;
}

} // namespace

std::uint64_t free_space_bytes(const std::string& folder)
{
    std::error_code error;
    // Made absolute first, so that climbing by parents ends at a root and not at an empty path.
    std::filesystem::path path = std::filesystem::absolute(path_from_utf8(folder), error);
    if (error) {
        path.clear();
    }
    while (!path.empty()) {
        std::error_code status_error;
        const std::filesystem::file_status status = std::filesystem::status(path, status_error);
        if (!status_error && status.type() != std::filesystem::file_type::not_found &&
            status.type() != std::filesystem::file_type::none) {
            break;
        }
        std::filesystem::path parent = path.parent_path();
        // The root is its own parent; without this test the loop might not end.
        if (parent == path) {
            break;
        }
        path = std::move(parent);
    }
    const std::filesystem::space_info space = std::filesystem::space(path, error);
    if (error) {
        // About 1.8e10 GB after the division, far above the default need.
        return std::numeric_limits<std::uint64_t>::max();
    }
    return space.available;
}

bool check_free_space(const std::string& folder, const SpaceQuery& query)
{
    const double need = setup_need_gb();
    const double free = static_cast<double>(query(folder)) / 1e9;
    return free >= need;
}

SetupStatus out_of_space_status(const std::string& folder, const SpaceQuery& query)
{
    const double need = setup_need_gb();
    const double free = static_cast<double>(query(folder)) / 1e9;
    char detail[512];
    std::snprintf(
        detail, sizeof detail,
        "Setup needs about %.1f GB free on the drive that holds %s, and there is only %.1f GB. Free "
        "some space, then drag the disc in again.",
        need, folder.c_str(), free);
    return {"Out of space", detail};
}
