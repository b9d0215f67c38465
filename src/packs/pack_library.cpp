/*
 * Opens packs, decides whether each is still usable, and has the cook rebuild those that aren't.
 * open must succeed first: it loads the core pack and decodes the plan that get consults for other
 * packs. Both run a pack through its stored check, its source names and its sources, with a plan
 * hash test added in get, and cook at most once before opening the result again. Packs that pass
 * in get go into the cache, and hold shares ownership of them.
 */
#include "packs/pack_library.h"

#include "base/stale_temporaries.h"

#include <new>
#include <vector>

#include "base/plain_name.h"
#include "packs/cook_plan_entry.h"
#include "packs/pack_check.h"
#include "packs/pack_cook.h"
#include "packs/pack_file_path.h"
#include "packs/source_stamp.h"

namespace {

constexpr std::string_view kCorePackName = "core";

std::string unsafe_name_error(std::string_view name, std::string_view where)
{
    return "unsafe name \"" + std::string(name) + "\" in " + std::string(where);
}

// Source names become paths under the data folder; refuse a pack that names anything else.
bool sources_are_plain(const PackFile& pack, std::string& error)
{
    for (std::uint32_t i = 0; i < pack.source_count(); ++i) {
        const char* name = pack_file_name_at(pack, pack.sources[i].name_offset);
        if (!is_plain_relative_name(name)) {
            error = unsafe_name_error(name, pack.path);
            return false;
        }
    }
    return true;
}

// Pack names become write targets of the cook and inputs become read paths.
bool plan_names_are_plain(const CookPlan& plan, std::string& error)
{
    for (const PackPlan& pack : plan.packs) {
        if (!is_plain_relative_name(pack.name)) {
            error = unsafe_name_error(pack.name, "the core pack's plan");
            return false;
        }
    }
    for (const std::string& input : plan.inputs) {
        if (!is_plain_relative_name(input)) {
            error = unsafe_name_error(input, "the core pack's plan");
            return false;
        }
    }
    return true;
}

CookOptions cook_options(const std::string& data_folder, const std::string& packs_folder)
{
    CookOptions options;
    options.data_folder = data_folder;
    options.packs_folder = packs_folder;
    options.thread_count = 0;
    options.force = false;
    options.quiet = false;
    options.cancel = nullptr;
    return options;
}

// Why a pack needs a rebuild, for the message when there is no cook to do it.
constexpr std::string_view rebuild_missing = "missing";
constexpr std::string_view rebuild_broken = "broken";
constexpr std::string_view rebuild_stale_source = "stale source";
constexpr std::string_view rebuild_plan_changed = "plan changed";
constexpr std::string_view rebuild_damaged = "damaged";

// Depends on the exact "no pack " prefix that pack_file_open writes; if that text changes, a
// missing pack is reported as broken. Searching back from position 0 tests the start of the string
// only.
std::string_view open_failure_reason(const std::string& open_error)
{
    return open_error.rfind("no pack ", 0) == 0 ? rebuild_missing : rebuild_broken;
}

std::string no_cook_error(const std::string& path, std::string_view reason)
{
    return "cook: no asset cook to rebuild " + path + " (" + std::string(reason) + ")";
}

} // namespace

PackLibrary::~PackLibrary() = default;

// Can be called again to switch folders or reload; pointers from the earlier open then end, while
// holds on cached packs keep theirs mapped.
bool PackLibrary::open(const std::string& data_folder, const std::string& packs_folder, std::string& error)
{
    data_folder_ = data_folder;
    packs_folder_ = packs_folder;
    cache_.clear();
    remove_stale_temporaries(packs_folder_, ".pack");
    remove_stale_temporaries(packs_folder_, ".check");
    const CookOptions options = cook_options(data_folder_, packs_folder_);
    const std::string path = pack_file_path(packs_folder_, kCorePackName);

    // A first failure to open only leads to a cook, so its message stays out of the caller's
    // error.
    std::string scratch;
    bool current = pack_file_open(path, core_, scratch);
    // Preset to stale source because the source check further down sets no reason of its own;
    // damage overrides it.
    std::string_view reason = current ? rebuild_stale_source : open_failure_reason(scratch);
    // A damaged pack is cooked again before anything of it is read; one the cook wrote
    // whole with names outside the data folder is refused.
    if (current && !pack_check_matches(core_)) {
        current = false;
        reason = rebuild_damaged;
    }
    if (current && !sources_are_plain(core_, error)) {
        pack_file_unmap(core_);
        return false;
    }
    current = current && pack_file_check_sources(core_, data_folder_);
    if (!current) {
        // Lets go of the old mapping before the cook writes a new file at the same path, and
        // leaves the core closed if there is no cook.
        pack_file_unmap(core_);
        if (cook_ == nullptr) {
            error = no_cook_error(path, reason);
            return false;
        }
        CookReport report;
        if (!cook_->cook_packs(options, report, error)) {
            return false;
        }
        // Opened again from the same path, since the cook returns only a report. A failure here is
        // final; there is no second cook.
        if (!pack_file_open(path, core_, error) || !sources_are_plain(core_, error)) {
            pack_file_unmap(core_);
            return false;
        }
    }

    const PackEntryRecord* entry = pack_file_find_by_id(core_, pack_kind_cook_plan, kPackNoId);
    if (entry == nullptr) {
        error = "the core pack has no plan";
        return false;
    }
    PackEntryReader reader = pack_entry_reader(core_, *entry);
    try {
        read_cook_plan(reader, plan_);
    } catch (const std::bad_alloc&) {
        // Drops whatever was decoded before memory ran out, so no half-read plan stays behind.
        plan_ = CookPlan{};
        error = "the core pack's plan is too large for the memory at hand";
        return false;
    }
    // One test after the whole decode is enough, because the reader never sets ok back to true.
    if (!reader.ok) {
        error = "the core pack's plan is short";
        return false;
    }
    // get builds file paths from the plan's pack names, so they are checked before open reports
    // success.
    return plan_names_are_plain(plan_, error);
}

// Returns null with error set on failure. The pointer belongs to the library, not to the caller.
const PackFile* PackLibrary::get(std::string_view name, std::string& error)
{
    // A cached pack is returned with no new look at the disk; a change to its file or sources is
    // noticed only after erase or another open.
    if (auto found = cache_.find(name); found != cache_.end()) {
        return found->second.get();
    }
    // The core pack lives in its own member and never enters the cache, so erase and cached_names
    // don't see it.
    if (name == kCorePackName) {
        return &core_;
    }
    // Only names listed in the plan go further, so the path below is built from a name that open
    // has already checked.
    const PackPlan* pack_plan = find_pack_plan(plan_, name);
    if (pack_plan == nullptr) {
        error = "no pack " + std::string(name) + " in the plan";
        return nullptr;
    }
    auto pack = std::make_unique<PackFile>();
    const std::string path = pack_file_path(packs_folder_, name);

    std::string scratch;
    bool current = pack_file_open(path, *pack, scratch);
    // Means something only when the open failed; each later test that clears current sets its own
    // reason.
    std::string_view reason = open_failure_reason(scratch);
    // Bytes changed on disk since the pack was written: cooked again, never used.
    if (current && !pack_check_matches(*pack)) {
        current = false;
        reason = rebuild_damaged;
    }
    if (current && !sources_are_plain(*pack, error)) {
        return nullptr;
    }
    // Catches a pack whose own files are unchanged but whose part of the plan differs from the one
    // it was cooked with. The sources are checked only when the hash agrees.
    if (current && pack->header->plan_hash != pack_plan_hash(plan_, *pack_plan)) {
        current = false;
        reason = rebuild_plan_changed;
    } else if (current && !pack_file_check_sources(*pack, data_folder_)) {
        current = false;
        reason = rebuild_stale_source;
    }
    if (!current) {
        pack_file_unmap(*pack);
        if (cook_ == nullptr) {
            error = no_cook_error(path, reason);
            return nullptr;
        }
        CookReport report;
        const std::vector<std::string> names{std::string(name)};
        // Passes the plan already in memory and just this one name, where open asks for packs
        // without a plan.
        if (!cook_->cook_named_packs(cook_options(data_folder_, packs_folder_), plan_, names, report,
                                     error)) {
            return nullptr;
        }
        if (!pack_file_open(path, *pack, error) || !sources_are_plain(*pack, error)) {
            return nullptr;
        }
    }
    // Reached only by a pack that passed, so a failed get leaves no cache entry and the next call
    // tries again from the start.
    std::shared_ptr<PackFile>& slot = cache_[std::string(name)];
    slot = std::move(pack);
    return slot.get();
}

std::shared_ptr<const PackFile> PackLibrary::hold(std::string_view name, std::string& error)
{
    const PackFile* pack = get(name, error);
    if (pack == nullptr)
        return nullptr;
    // The aliasing constructor with an empty owner gives a pointer that is non-null but has a use
    // count of 0, so it doesn't extend the core pack's life.
    if (pack == &core_)
        return std::shared_ptr<const PackFile>(std::shared_ptr<const PackFile>(), pack);
    // The find can't miss: get has just found or inserted this name.
    return cache_.find(name)->second;
}

// An unknown name, or the core's, is a no-op. The file is unmapped here only if no hold still
// shares the pack.
void PackLibrary::erase(std::string_view name)
{
    if (auto found = cache_.find(name); found != cache_.end()) {
        cache_.erase(found);
    }
}

std::vector<std::string> PackLibrary::cached_names() const
{
    std::vector<std::string> names;
    names.reserve(cache_.size());
    for (const auto& entry : cache_)
        names.push_back(entry.first);
    return names;
}
