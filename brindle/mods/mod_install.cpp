#include "brindle/mods/mod_install.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <system_error>
#include <unistd.h>

#include "base/whole_file_write.h"
#include "brindle/audio/ui_sounds.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/mods/load_mods.h"
#include "brindle/mods/mod_host.h"
#include "brindle/mods/mod_server_client.h"
#include "brindle/mods/mod_sprite_store.h"
#include "brindle/mods/mods_state.h"
#include "brindle/mods/printable_text.h"
#include "brindle/net/http_exchange.h"
#include "brindle/net/peer_text.h"
#include "sexp/cut_for_message.h"

namespace fs = std::filesystem;

namespace {

constexpr long kModFileReadSeconds = 5;

std::string& stored_game_version()
{
    static std::string version;
    return version;
}

std::string install_folder_name(const ModCatalogEntry& entry)
{
    return entry.folder.empty() ? entry.id : entry.folder;
}

// One plain component that names a folder of its own inside the mods folder; a name
// starting with a dot is never a mod (an install sets old folders aside under such names).
bool plain_folder_name(const std::string& name)
{
    return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos && name.size() <= kMaxModNameBytes;
}

// The marker is a regular file of the folder itself, never a link to one elsewhere.
bool catalog_installed(const fs::path& folder)
{
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(folder, ec)) &&
           fs::is_regular_file(fs::symlink_status(folder / kModInstallMarker, ec));
}

// Relative, with no ".." step and no NUL: it stays inside the folder it is joined to.
bool plain_file_path(const std::string& path)
{
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool mod_path_exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Removes the folder it was made for unless released.
class ModStagingFolder {
public:
    explicit ModStagingFolder(fs::path path) : path_(std::move(path)) {}
    ~ModStagingFolder()
    {
        std::error_code ec;
        if (!path_.empty())
            fs::remove_all(path_, ec);
    }
    ModStagingFolder(const ModStagingFolder&) = delete;
    ModStagingFolder& operator=(const ModStagingFolder&) = delete;
    const fs::path& path() const { return path_; }
    void release() { path_.clear(); }

private:
    fs::path path_;
};

class ModFileDescriptor {
public:
    explicit ModFileDescriptor(int fd) : fd_(fd) {}
    ~ModFileDescriptor() { close_now(); }
    ModFileDescriptor(const ModFileDescriptor&) = delete;
    ModFileDescriptor& operator=(const ModFileDescriptor&) = delete;
    int get() const { return fd_; }
    bool close_now()
    {
        const bool ok = fd_ < 0 || ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

bool mod_write_all(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t wrote = ::write(fd, data, size);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        data += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

struct ModDownloadPlan {
    std::string base_url; // scheme, host and port
    std::string id;
    std::uint64_t remaining = 0; // of the mod's bound
    ModInstallLimits limits;
    const std::atomic<bool>* cancel = nullptr;
};

// One file into a new file at target: never one that exists, never through a link,
// never executable.
bool download_mod_file(ModDownloadPlan& plan, const ModCatalogFile& file, const fs::path& target,
                       std::string& error)
{
    const std::string shown_path = shown_peer_text(file.path);
    ModFileDescriptor fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        error = "Failed to write " + target.string();
        return false;
    }
    HttpRequest request;
    request.url = plan.base_url + mod_file_request_path(plan.id, file.path);
    request.max_body_bytes = static_cast<std::size_t>(std::min(plan.limits.file_bytes, plan.remaining));
    request.stall_seconds = kModFileReadSeconds;
    ModCatalogFile bounded = file;
    if (bounded.size_bytes == 0)
        bounded.size_bytes = request.max_body_bytes;
    request.exchange_seconds = mod_download_seconds(bounded, plan.limits);
    request.cancel = plan.cancel;
    bool write_failed = false;
    std::uint64_t received = 0;
    request.sink = [&](long status, const char* data, std::size_t size) {
        if (status != 200)
            return true; // an error page is not the file
        received += size;
        if (!mod_write_all(fd.get(), data, size)) {
            write_failed = true;
            return false;
        }
        return true;
    };
    HttpReply reply;
    std::string reason;
    const bool answered = http_exchange(request, reply, reason);
    if (!fd.close_now())
        write_failed = true;
    if (write_failed) {
        error = "Failed to write " + target.string();
        return false;
    }
    if (!answered) {
        error = (reply.too_large   ? "Download too large for "
                 : reply.timed_out ? "Download timed out (the mod server is too slow) for "
                 : plan.cancel != nullptr && plan.cancel->load() ? "Download cancelled for "
                                                                 : "Failed to download ") +
                shown_path;
        return false;
    }
    if (reply.status != 200) {
        error = "Download failed (" + std::to_string(reply.status) + ") for " + shown_path;
        return false;
    }
    if (file.size_bytes != 0 && file.size_bytes != received) {
        error = "Download size mismatch for " + shown_path;
        return false;
    }
    plan.remaining -= received;
    return true;
}

bool write_install_marker(const fs::path& folder, const std::string& id)
{
    std::string error;
    return write_file_whole((folder / kModInstallMarker).string(), id + "\n", error);
}

// The staging folder takes the install folder's place; the old one goes only after.
bool move_mod_into_place(const fs::path& staging, const fs::path& target, std::string& error)
{
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        error = "Failed to create mod directory: " + target.parent_path().string();
        return false;
    }
    const fs::path aside = target.parent_path() / ("." + target.filename().string() + ".replaced");
    fs::remove_all(aside, ec);
    const bool had_old = mod_path_exists(target);
    if (had_old) {
        fs::rename(target, aside, ec);
        if (ec) {
            error = "Failed to move mod into place: " + target.string();
            return false;
        }
    }
    fs::rename(staging, target, ec);
    if (ec) {
        if (had_old)
            fs::rename(aside, target, ec);
        error = "Failed to move mod into place: " + target.string();
        return false;
    }
    if (had_old)
        fs::remove_all(aside, ec);
    return true;
}

} // namespace

fs::path mod_install_dir(BrindleContext& context, const ModCatalogEntry& entry)
{
    return mods_folder(context) / install_folder_name(entry);
}

bool install_mod(BrindleContext& context, const std::string& url, const ModCatalogEntry& entry,
                 std::string& error)
{
    return install_mod_within(context, url, entry, ModInstallLimits{}, error);
}

bool install_mod_within(BrindleContext& context, const std::string& url, const ModCatalogEntry& entry,
                        const ModInstallLimits& limits, std::string& error)
{
    if (!check_mod_install(context, url, entry, error))
        return false;
    const fs::path staging = mod_staging_dir(entry);
    return stage_mod_install(url, entry, limits, staging, nullptr, error) &&
           commit_mod_install(context, entry, staging, error);
}

long mod_download_seconds(const ModCatalogFile& file, const ModInstallLimits& limits)
{
    const std::uint64_t rate = std::max<std::uint64_t>(limits.min_bytes_per_second, 1);
    const std::uint64_t seconds = std::uint64_t(std::max(limits.base_seconds, 1L)) + file.size_bytes / rate;
    return static_cast<long>(
        std::min<std::uint64_t>(seconds, std::uint64_t(std::max(limits.cap_seconds, 1L))));
}

fs::path mod_staging_dir(const ModCatalogEntry& entry)
{
    // Outside the mods folder, so a half-filled install is never taken for a mod.
    return data_path(fs::path("cache") / "mod_install" / install_folder_name(entry));
}

bool check_mod_install(BrindleContext& context, const std::string& url, const ModCatalogEntry& entry,
                       std::string& error)
{
    ModServerAddress address;
    if (!parse_mod_server_url(url, address, error))
        return false;
    if (entry.id.empty()) {
        error = "Catalog entry missing id";
        return false;
    }
    const std::string name = install_folder_name(entry);
    if (!plain_folder_name(name)) {
        error = "Refused mod folder name: " + bsexp::cut_for_message(name);
        return false;
    }
    for (const ModCatalogFile& file : entry.files) {
        if (!file.path.empty() && !plain_file_path(file.path)) {
            error = "Refused file path: " + bsexp::cut_for_message(file.path);
            return false;
        }
    }
    const fs::path target = mod_install_dir(context, entry);
    if (mod_path_exists(target) && !catalog_installed(target)) {
        error = "Refused to replace a mod the catalog did not install: " + target.string();
        return false;
    }
    return true;
}

bool stage_mod_install(const std::string& url, const ModCatalogEntry& entry, const ModInstallLimits& limits,
                       const fs::path& staging_path, const std::atomic<bool>* cancel, std::string& error)
{
    ModServerAddress address;
    if (!parse_mod_server_url(url, address, error))
        return false;
    ModStagingFolder staging(staging_path);
    std::error_code ec;
    fs::remove_all(staging.path(), ec);
    fs::create_directories(staging.path(), ec);
    if (ec) {
        error = "Failed to create mod directory: " + staging.path().string();
        return false;
    }
    ModDownloadPlan plan;
    plan.base_url =
        (address.tls ? "https://" : "http://") + address.host + ":" + std::to_string(address.port);
    plan.id = entry.id;
    plan.remaining = limits.mod_bytes;
    plan.limits = limits;
    plan.cancel = cancel;
    for (const ModCatalogFile& file : entry.files) {
        if (file.path.empty())
            continue;
        const fs::path target = staging.path() / file.path;
        const fs::path parent = target.parent_path();
        if (!fs::is_directory(parent, ec)) {
            fs::create_directories(parent, ec);
            if (ec) {
                error = "Failed to create directory: " + parent.string();
                return false;
            }
        }
        if (!download_mod_file(plan, file, target, error))
            return false;
    }
    // Written last, over any file of that name the catalog listed.
    if (!write_install_marker(staging.path(), entry.id)) {
        error = "Failed to write " + (staging.path() / kModInstallMarker).string();
        return false;
    }
    staging.release();
    return true;
}

bool commit_mod_install(BrindleContext& context, const ModCatalogEntry& entry, const fs::path& staging_path,
                        std::string& error)
{
    ModStagingFolder staging(staging_path);
    const fs::path target = mod_install_dir(context, entry);
    // The folder may have changed while the files came.
    if (mod_path_exists(target) && !catalog_installed(target)) {
        error = "Refused to replace a mod the catalog did not install: " + target.string();
        return false;
    }
    const std::vector<std::string> selection = mod_host_selection(context);
    if (!move_mod_into_place(staging.path(), target, error))
        return false;
    staging.release();
    refresh_mods(context, selection);
    return true;
}

void recover_mod_installs(const fs::path& mods_folder)
{
    static constexpr std::string_view kAside = ".replaced";
    std::vector<fs::path> asides;
    std::error_code ec;
    for (fs::directory_iterator it(mods_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > kAside.size() + 1 && name.front() == '.' &&
            name.compare(name.size() - kAside.size(), kAside.size(), kAside) == 0 &&
            catalog_installed(it->path()))
            asides.push_back(it->path());
    }
    for (const fs::path& aside : asides) {
        const std::string name = aside.filename().string();
        const fs::path target = mods_folder / name.substr(1, name.size() - 1 - kAside.size());
        std::error_code step;
        if (mod_path_exists(target)) {
            // Cut off after the new folder came in: the install is finished.
            fs::remove_all(aside, step);
            std::printf("[mods] Finished an interrupted install of %s\n",
                        printable_text(target.string()).c_str());
        } else {
            // Cut off between the renames: the old folder comes back.
            fs::rename(aside, target, step);
            std::printf("[mods] Rolled back an interrupted install of %s\n",
                        printable_text(target.string()).c_str());
        }
    }
}

bool uninstall_mod(BrindleContext& context, const ModCatalogEntry& entry, std::string& error)
{
    if (entry.id.empty()) {
        error = "Missing mod id";
        return false;
    }
    const std::string name = install_folder_name(entry);
    if (!plain_folder_name(name)) {
        error = "Refused mod folder name: " + bsexp::cut_for_message(name);
        return false;
    }
    const fs::path folder = mod_install_dir(context, entry);
    if (!mod_path_exists(folder)) {
        error = "Mod not installed: " + folder.string();
        return false;
    }
    if (!catalog_installed(folder)) {
        error = "Refused to remove a mod the catalog did not install: " + folder.string();
        return false;
    }
    std::vector<std::string> selection = mod_host_selection(context);
    selection.erase(std::remove(selection.begin(), selection.end(), entry.id), selection.end());
    mod_host_unload_mod(context, entry);
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec) {
        error = "Failed to remove " + folder.string();
        return false;
    }
    refresh_mods(context, selection);
    return true;
}

bool apply_required_mods(BrindleContext& context, const std::string& url, const std::vector<std::string>& ids,
                         std::string& error)
{
    std::vector<std::string> wanted;
    for (const std::string& id : ids)
        if (!id.empty() && std::find(wanted.begin(), wanted.end(), id) == wanted.end())
            wanted.push_back(id);
    std::vector<ModCatalogEntry> catalog;
    if (!fetch_mod_catalog(url, catalog, error))
        return false;
    std::map<std::string, const ModCatalogEntry*> by_id;
    for (const ModCatalogEntry& entry : catalog)
        by_id[entry.id] = &entry; // the later of two equal ids wins
    load_mods(context);
    for (const std::string& id : wanted) {
        const auto found = by_id.find(id);
        if (found == by_id.end()) {
            error = "Required mod missing from catalog: " + shown_peer_text(id);
            return false;
        }
        const ModsState* state = mods_state(context);
        const ModInfo* installed = nullptr;
        if (state != nullptr)
            for (const ModInfo& mod : state->mods)
                if (mod.id == id) {
                    installed = &mod;
                    break;
                }
        if (installed != nullptr && installed->version == found->second->version)
            continue;
        if (!install_mod(context, url, *found->second, error))
            return false;
        load_mods(context);
    }
    std::vector<std::string> sorted = wanted;
    std::sort(sorted.begin(), sorted.end());
    if (mod_host_apply_selection(context, wanted)) {
        load_mods(context);
        return true;
    }
    if (wanted.empty()) {
        error.clear();
        return true;
    }
    std::vector<std::string> selected = mod_host_selection(context);
    std::sort(selected.begin(), selected.end());
    if (selected == sorted) {
        load_mods(context);
        return true;
    }
    error = "Failed to apply required mod selection";
    return false;
}

void refresh_mods(BrindleContext& context, const std::vector<std::string>& selection)
{
    load_mods(context);
    build_mod_sprite_store(context);
    context.reload_textures();
    const ModsState* state = mods_state(context);
    scan_sound_folder(context.ui_sounds.get(),
                      sound_mods_folder({}, state != nullptr ? state->folder : std::string(), mods_path({})));
    mod_host_apply_selection(context, selection);
}

const std::string& mods_game_version()
{
    return stored_game_version();
}

void set_mods_game_version(const std::string& version)
{
    stored_game_version() = version;
}
