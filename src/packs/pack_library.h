#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "packs/cook_plan.h"
#include "packs/pack_file.h"

class PackCook;

// The process's gateway to the cooked packs: keeps the core pack and its plan, opens other
// packs on demand and caches them by name, and has missing or stale packs re-cooked.
// Main thread only. Pointers handed out live until erase, the next open or destruction; a
// hold keeps its pack mapped for as long as it lives, also past those and on another thread.
class PackLibrary {
public:
    PackLibrary() = default;
    explicit PackLibrary(PackCook* cook) : cook_(cook) {}
    ~PackLibrary();
    PackLibrary(const PackLibrary&) = delete;
    PackLibrary& operator=(const PackLibrary&) = delete;

    // The cook used to rebuild missing or stale packs; without one a rebuild fails.
    void set_cook(PackCook* cook) { cook_ = cook; }

    // true when the core pack is open and its plan read.
    bool open(const std::string& data_folder, const std::string& packs_folder, std::string& error);
    // The open pack of that name, opened (and re-cooked if need be) on first use.
    const PackFile* get(std::string_view name, std::string& error);
    // get, as a shared hold: erase only drops the cache's own. The core pack lives with the
    // library, so a hold on it owns nothing.
    std::shared_ptr<const PackFile> hold(std::string_view name, std::string& error);
    void erase(std::string_view name);

    bool is_cached(std::string_view name) const { return cache_.find(name) != cache_.end(); }
    std::size_t cached_count() const { return cache_.size(); }
    // The names of the cached packs, in name order.
    std::vector<std::string> cached_names() const;
    const PackFile& core() const { return core_; }
    const CookPlan& plan() const { return plan_; }
    const std::string& data_folder() const { return data_folder_; }
    const std::string& packs_folder() const { return packs_folder_; }

private:
    std::string data_folder_;
    std::string packs_folder_;
    PackFile core_;
    CookPlan plan_;
    std::map<std::string, std::shared_ptr<PackFile>, std::less<>> cache_;
    PackCook* cook_ = nullptr;
};
