/*
 * Turns the page state into a list of widgets, and hands catalog fetches and install downloads to
 * detached worker threads. A build first takes the results of a finished task, then starts a fetch
 * if one is due, then refilters on a changed search, and lays out the rows last so that they show
 * all of this. Row buttons carry a handler id and a catalog index; the handlers change the state
 * and a later build shows the change. The worker works on copies inside its task, so the page
 * state is touched on the page's thread alone. Registration has to come before the first build,
 * since the handler ids are zero until then.
 */
#include "brindle/mods/pages/mods_browser_page.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <thread>
#include <unordered_map>

#include "brindle/core/brindle_context.h"
#include "brindle/core/notifications.h"
#include "brindle/core/page_handler.h"
#include "brindle/core/page_stack.h"
#include "brindle/mods/mod_install.h"
#include "brindle/mods/mod_server_client.h"
#include "brindle/mods/mods_state.h"
#include "brindle/mods/printable_text.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"

std::uint32_t mods_prev_page_handler = 0;
std::uint32_t mods_next_page_handler = 0;
std::uint32_t mods_install_handler = 0;
std::uint32_t mods_uninstall_handler = 0;

namespace {

constexpr std::size_t kModsJoinCap = 80;
constexpr std::size_t kModsDescriptionCap = 80;
// 77 kept bytes and the three dots give 80, the longest description that is shown whole.
constexpr std::size_t kModsDescriptionKept = 77;

constexpr PageColour kModsFrame{0xe6, 0xe6, 0xf0, 255};
constexpr PageColour kModsFrameIdle{0xaa, 0xaa, 0xb4, 255};

// Changes A to Z only; other bytes, UTF-8 sequences included, pass through unaltered.
std::string mods_lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool mods_compatible(const ModCatalogEntry& entry)
{
    // An empty version on either side counts as a match. Otherwise the texts must be equal, so
    // "1.2" and "1.2.0" do not match.
    const std::string& game = mods_game_version();
    return game.empty() || entry.game_version.empty() || entry.game_version == game;
}

bool mods_lists_id(const ModCatalogEntry& entry, const std::string& id)
{
    return std::find(entry.dependencies.begin(), entry.dependencies.end(), id) != entry.dependencies.end();
}

std::int32_t mods_visible_count(const ModsBrowserState& state)
{
    return static_cast<std::int32_t>(state.visible.size());
}

bool mods_has_next_page(const ModsBrowserState& state)
{
    const std::int32_t n = mods_visible_count(state);
    // The division rounds up: 9 entries at 4 a page give (9 + 3) / 4 = 3 pages, so page index 1
    // has a next page and index 2 has none.
    return n > 0 && state.page_index + 1 < (n + kModsRowsPerPage - 1) / kModsRowsPerPage;
}

PageAction mods_call(std::uint32_t handler, std::int32_t value = 0)
{
    PageAction action;
    action.type = kPageActionCallHandler;
    action.arg = handler;
    action.value = value;
    return action;
}

// The label is passed as a bare pointer, so callers give a literal or a string held in the page
// state, not a temporary.
Widget mods_widget(std::uint32_t id, std::uint8_t kind, std::uint32_t slot, const char* label)
{
    Widget widget;
    widget.id = id;
    widget.kind = kind;
    widget.layout_slot = slot;
    widget.label = label;
    return widget;
}

PageColour mods_status_colour(const std::string& status)
{
    struct Match {
        const char* text;
        PageColour colour;
    };
    // The first match wins, so the order matters: "Not installed" also contains "installed" and
    // has to meet "not install" first. "Install failed" gets past "installing" and stops at
    // "failed".
    static constexpr Match kMatches[] = {
        {"installing", {0x78, 0xaa, 0xff, 255}}, {"remove", {0xe6, 0x78, 0x78, 255}},
        {"failed", {0xe6, 0x78, 0x78, 255}},     {"needs game", {0xf0, 0xbe, 0x78, 255}},
        {"core", {0xf0, 0xd2, 0x78, 255}},       {"not install", {0xeb, 0xc8, 0x6e, 255}},
        {"installed", {0x96, 0xdc, 0x96, 255}},
    };
    const std::string lower = mods_lower(status);
    for (const Match& match : kMatches)
        if (lower.find(match.text) != std::string::npos)
            return match.colour;
    return {0xaa, 0xaa, 0xbe, 255};
}

// Core comes first, then a version mismatch, then installed or not. Having dependants only picks
// between two shades, and a core mod ignores it.
PageColour mods_row_fill(const ModCatalogEntry& e, bool compatible, bool dependants)
{
    if (e.required)
        return compatible ? PageColour{0x4a, 0x41, 0x2c, 255} : PageColour{0x4b, 0x2e, 0x2e, 255};
    if (!compatible)
        return dependants ? PageColour{0x4b, 0x2e, 0x2e, 255} : PageColour{0x5a, 0x20, 0x20, 255};
    if (e.installed)
        return dependants ? PageColour{0x2d, 0x3c, 0x33, 255} : PageColour{0x1e, 0x3c, 0x2a, 255};
    return dependants ? PageColour{0x2c, 0x30, 0x40, 255} : PageColour{0x1c, 0x24, 0x44, 255};
}

Widget mods_row_widget(ModsBrowserState& state, int k)
{
    const std::uint32_t id = 520 + static_cast<std::uint32_t>(k);
    // k counts rows within the page: on page index 2, row 1 shows visible[2 * 4 + 1], the tenth
    // entry that passes the search.
    const std::size_t i =
        static_cast<std::size_t>(state.page_index) * kModsRowsPerPage + static_cast<std::size_t>(k);
    // A short last page still yields four buttons with the same ids and slots, so the focus links
    // between neighbours hold.
    if (i >= state.visible.size())
        return mods_widget(id, kWidgetButton, 320 + static_cast<std::uint32_t>(k), "Empty");
    const std::int32_t index = state.visible[i];
    const ModCatalogEntry& e = state.catalog[static_cast<std::size_t>(index)];
    const std::size_t slot = static_cast<std::size_t>(k);
    state.row_titles[slot] = e.title;
    Widget widget =
        mods_widget(id, kWidgetButton, 320 + static_cast<std::uint32_t>(k), state.row_titles[slot].c_str());

    // A reference to the state's own string, so the pointer handed to the widget outlives this
    // call. The text must be complete before c_str is taken, as appending may move it.
    std::string& line = state.row_lines[slot];
    line = "v" + e.version;
    if (!e.author.empty())
        line += "  \xc2\xb7  by " + e.author;
    if (!e.game_version.empty())
        line += "  \xc2\xb7  Game v" + e.game_version;
    widget.secondary_text = line.c_str();

    // Only installed mods count here, the same test that makes uninstall_mod_action refuse a
    // removal.
    std::vector<std::string> dependants;
    for (const ModCatalogEntry& other : state.catalog)
        if (other.installed && mods_lists_id(other, e.id))
            dependants.push_back(other.title);

    std::string& details = state.row_details[slot];
    details = e.description.size() > kModsDescriptionCap
                  ? e.description.substr(0, kModsDescriptionKept) + "..."
                  : e.description;
    if (!e.dependencies.empty())
        details +=
            (details.empty() ? "" : "  ") + std::string("Requires: ") + join_list_capped(e.dependencies);
    if (!dependants.empty())
        details +=
            (details.empty() ? "" : "  ") + std::string("Required by: ") + join_list_capped(dependants);
    widget.hint_text = details.empty() ? nullptr : details.c_str();

    widget.value_text = e.status.c_str();
    widget.value_text_color = mods_status_colour(e.status);

    const bool compatible = mods_compatible(e);
    // An installed mod can be removed even when its game version does not match, while a new
    // install needs a match. Core mods, which refresh_catalog_states marks as installed, and
    // mismatched mods that are not installed fall to the last branch and get no action.
    if (e.installed && !e.required) {
        widget.on_activate = mods_call(mods_uninstall_handler, index);
        widget.text_color = kModsFrame;
        widget.focus_color =
            compatible ? PageColour{0x78, 0xe6, 0xaa, 255} : PageColour{0xff, 0xa0, 0x78, 255};
    } else if (!e.installed && compatible) {
        widget.on_activate = mods_call(mods_install_handler, index);
        widget.text_color = kModsFrame;
        widget.focus_color = {0x8c, 0xc8, 0xff, 255};
    } else {
        widget.text_color = kModsFrameIdle;
        widget.focus_color = {0x8c, 0x8c, 0x96, 255};
    }
    if (state.page_index > 0)
        widget.on_left = mods_call(mods_prev_page_handler);
    if (mods_has_next_page(state))
        widget.on_right = mods_call(mods_next_page_handler);
    widget.bg_color = mods_row_fill(e, compatible, !dependants.empty());
    return widget;
}

void mods_set_nav(Widget& widget, std::uint32_t up, std::uint32_t down, std::uint32_t left,
                  std::uint32_t right)
{
    widget.nav_up = up;
    widget.nav_down = down;
    widget.nav_left = left;
    widget.nav_right = right;
}

ModsBrowserState& mods_page_state(PageContext* context)
{
    return *static_cast<ModsBrowserState*>(context->state);
}

// A catalog fetch, or the downloads of one install with its dependencies, run on a worker
// so that the frames go on meanwhile. The worker writes the results, then sets done; the
// page reads them only after seeing done.
struct ModsStagedInstall {
    // Still names the same entry when the downloads end: only a fetch replaces the catalog, and
    // none starts once it has loaded.
    std::int32_t index = 0;
    // A copy, so the worker does not read the catalog while the page uses it.
    ModCatalogEntry entry;
    std::filesystem::path staging;
    std::string status_before;
    // True while the task owns the staging folder: set by the worker after a good download,
    // cleared by the page just before the commit.
    bool staged = false;
};

// Shared by the page and its worker. The page fills in the inputs before the thread starts, and
// while it runs the two meet only in the atomic flags: cancel goes to the worker, done comes back.
struct ModsTask {
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    bool fetch = false;
    std::string url;
    std::vector<ModCatalogEntry> catalog;
    bool ok = false;
    std::string error;
    std::vector<ModsStagedInstall> installs; // in install order
    std::string plan_error;                  // the dependency walk's, once the planned ones are in

    ModsTask() = default;
    ModsTask(const ModsTask&) = delete;
    ModsTask& operator=(const ModsTask&) = delete;
    // Runs when the last holder lets go, which can be the worker's thread if the page was left in
    // the meantime.
    ~ModsTask()
    {
        // Downloads the page never put in place (it was left, or an earlier one failed).
        for (const ModsStagedInstall& install : installs) {
            // Taking an error code keeps a failed delete from throwing out of the destructor.
            std::error_code ignored;
            if (install.staged)
                std::filesystem::remove_all(install.staging, ignored);
        }
    }

    void run()
    {
        if (fetch) {
            ok = fetch_mod_catalog(url, catalog, error, &cancel);
        } else {
            ok = true;
            for (ModsStagedInstall& install : installs) {
                // Stops at the first failure or cancel, so the staged flags are a run of true
                // followed by false. With three installs and a bad second download they read true,
                // false, false, and finish_mods_install relies on that shape.
                if (cancel.load() || !stage_mod_install(url, install.entry, ModInstallLimits{},
                                                        install.staging, &cancel, error)) {
                    ok = false;
                    break;
                }
                install.staged = true;
            }
        }
        // Must stay the last write. The release pairs with the acquire in poll_mods_task, which
        // makes the plain fields written above visible to the page.
        done.store(true, std::memory_order_release);
    }
};

// A failed fetch is tried again after this, not on every frame.
constexpr auto kModsFetchRetry = std::chrono::seconds(1);

struct ModsPageWork {
    std::shared_ptr<ModsTask> task;
    // Starts at the clock's epoch, so the first fetch is not held back.
    std::chrono::steady_clock::time_point retry_after{};
};

// By page state: the state block has no room of its own for it. UI thread only.
std::unordered_map<const void*, ModsPageWork>& mods_page_work()
{
    static std::unordered_map<const void*, ModsPageWork> work;
    return work;
}

void start_mods_task(const void* state, std::shared_ptr<ModsTask> task)
{
    // The table and the thread each hold a reference, so erasing the table's entry does not pull
    // the task from under a running worker. Callers set busy first, which keeps a second task from
    // replacing this one.
    mods_page_work()[state].task = task;
    // Left to end on its own: a page that is left only asks it to stop.
    std::thread([task] { task->run(); }).detach();
}

// The entries an install of index needs, its dependencies depth first, each once; false with
// error at the first that cannot go (a cycle, a missing dependency), the ones before still
// going. Installed and core entries need nothing.
bool plan_mods_install(const ModsBrowserState& state, std::int32_t index, std::set<std::string>& visiting,
                       std::vector<std::int32_t>& order, std::string& error)
{
    // Leaves error empty; the caller supplies a general text in that case.
    if (index < 0 || static_cast<std::size_t>(index) >= state.catalog.size())
        return false;
    const ModCatalogEntry& e = state.catalog[static_cast<std::size_t>(index)];
    // order holds finished entries, visiting those still open. If A needs B and C, and both need
    // D, the second visit to D ends here and the order is D, B, C, A.
    if (e.required || e.installed || std::find(order.begin(), order.end(), index) != order.end())
        return true;
    // Meeting an entry that is still open means it needs itself, directly or through others: A
    // needs B, B needs A.
    if (visiting.count(e.id) != 0) {
        error = "Dependency cycle detected";
        return false;
    }
    visiting.insert(e.id);
    for (const std::string& d : e.dependencies) {
        // Searches the whole catalog, not the visible list, so a search text does not hide a
        // dependency.
        const auto found = std::find_if(state.catalog.begin(), state.catalog.end(),
                                        [&d](const ModCatalogEntry& other) { return other.id == d; });
        if (found == state.catalog.end()) {
            error = "Missing dependency: " + d;
            visiting.erase(e.id);
            return false;
        }
        if (!plan_mods_install(state, static_cast<std::int32_t>(found - state.catalog.begin()), visiting,
                               order, error)) {
            visiting.erase(e.id);
            return false;
        }
    }
    // Added only after all its dependencies, so installing in list order puts them in place first.
    order.push_back(index);
    visiting.erase(e.id);
    return true;
}

void finish_mods_fetch(BrindleContext& ctx, ModsBrowserState& state, ModsTask& task, ModsPageWork& work)
{
    if (task.ok) {
        state.catalog = std::move(task.catalog);
        refresh_catalog_states(ctx, state);
        // Needed right after the swap, because visible still holds indexes into the old catalog.
        filter_mods_catalog(state);
        state.status_text = "Catalog loaded";
        state.catalog_loaded = true;
    } else {
        state.status_text = task.error.empty() ? "Failed to fetch catalog" : task.error;
        std::printf("[mods] %s\n", printable_text(state.status_text).c_str());
        // catalog_loaded stays false, so without this time the very next build would start another
        // fetch.
        work.retry_after = std::chrono::steady_clock::now() + kModsFetchRetry;
    }
}

// The downloads are in: each staged install goes in place in order, on this thread.
void finish_mods_install(BrindleContext& ctx, ModsBrowserState& state, ModsTask& task)
{
    std::string error = task.ok ? std::string() : task.error;
    bool failed = !task.ok;
    bool stopped = false;
    // With A, B and C planned and B's download failed, A is committed, B is marked failed and C
    // gets its old status back.
    for (ModsStagedInstall& install : task.installs) {
        ModCatalogEntry& e = state.catalog[static_cast<std::size_t>(install.index)];
        if (stopped || (!install.staged && !failed)) {
            // Without this a compatible entry would keep saying "Installing...", since
            // refresh_catalog_states fills in "Not installed" only over an empty status.
            e.status = install.status_before;
            continue;
        }
        if (!install.staged) {
            // The one whose download failed.
            e.installed = false;
            e.status = "Install failed";
            stopped = true;
            continue;
        }
        install.staged = false; // the commit takes the folder over, whatever happens
        const bool ok = commit_mod_install(ctx, install.entry, install.staging, error);
        e.installed = ok;
        e.status = ok ? "Installed" : "Install failed";
        if (!ok) {
            // Later downloads are skipped with staged still set, so the task's destructor deletes
            // their folders. Installs already committed stay.
            failed = true;
            stopped = true;
        }
    }
    // A failed download or commit outranks the plan error. The plan error shows when the planned
    // mods went in but the walk stopped before the chosen one.
    if (failed)
        state.status_text = error.empty() ? "Install failed" : error;
    else if (!task.plan_error.empty())
        state.status_text = task.plan_error;
    else
        state.status_text = "Installed mod";
    if (failed)
        std::printf("[mods] %s\n", printable_text(state.status_text).c_str());
    refresh_catalog_states(ctx, state);
    update_mods_page_text(state);
}

// Takes a finished task's results; true while one still runs.
bool poll_mods_task(BrindleContext& ctx, ModsBrowserState& state)
{
    auto& all = mods_page_work();
    const auto found = all.find(&state);
    if (found == all.end() || !found->second.task)
        return false;
    ModsPageWork& work = found->second;
    if (!work.task->done.load(std::memory_order_acquire))
        return true;
    // Moving it out empties the table's slot, so the results are taken once and a later build or
    // action can start a new task.
    const std::shared_ptr<ModsTask> task = std::move(work.task);
    if (task->fetch)
        finish_mods_fetch(ctx, state, *task, work);
    else
        finish_mods_install(ctx, state, *task);
    state.busy = false;
    return false;
}

} // namespace

void register_mods_browser_page(BrindleContext& ctx)
{
    mods_prev_page_handler = add_page_handler(ctx.handlers, mods_prev_page_action);
    mods_next_page_handler = add_page_handler(ctx.handlers, mods_next_page_action);
    mods_install_handler = add_page_handler(ctx.handlers, install_mod_action);
    mods_uninstall_handler = add_page_handler(ctx.handlers, uninstall_mod_action);
    PageDesc desc;
    desc.id = kModsBrowserPageId;
    desc.layout_id = kModsBrowserLayout;
    // The fixed block size, not sizeof; the header's static_assert keeps the struct within it.
    desc.state_size = kModsBrowserStateSize;
    desc.state_align = kModsBrowserStateAlign;
    desc.init = init_mods_browser_state;
    desc.destroy = destroy_mods_browser_state;
    desc.build = build_mods_browser_page;
    register_page(ctx.pages, desc);
}

void init_mods_browser_state(void* state)
{
    // Clears the whole block, including any bytes beyond the struct, before the constructor sets
    // the real defaults. Doing it afterwards would wipe the strings and vectors.
    std::memset(state, 0, kModsBrowserStateSize);
    new (state) ModsBrowserState();
}

// Does not wait for the worker: the task holds no pointer to the state, so the state can go while
// a download is still winding down.
void destroy_mods_browser_state(void* state)
{
    auto& all = mods_page_work();
    const auto found = all.find(state);
    if (found != all.end()) {
        if (found->second.task)
            found->second.task->cancel.store(true);
        // The key is the block's address, which a later page may get again; an entry left behind
        // would hand it the old task.
        all.erase(found);
    }
    static_cast<ModsBrowserState*>(state)->~ModsBrowserState();
}

PageView build_mods_browser_page(const PageContext& context)
{
    // Reused by every build, so a steady frame allocates nothing for them.
    static std::vector<Widget> widgets;
    static std::vector<PageAction> actions;
    widgets.clear();
    actions.clear();
    BrindleContext& ctx = *context.ctx;
    ModsBrowserState& state = *static_cast<ModsBrowserState*>(context.state);

    // Comes first because it can replace the catalog, move the page and clear busy, all of which
    // the code below reads.
    const bool running = poll_mods_task(ctx, state);
    // After a failure busy is clear again, so the retry time alone holds the next fetch back.
    if (!state.catalog_loaded && !state.busy && !running &&
        std::chrono::steady_clock::now() >= mods_page_work()[&state].retry_after) {
        state.busy = true;
        state.status_text = "Loading catalog...";
        auto task = std::make_shared<ModsTask>();
        task->fetch = true;
        task->url = mod_server_url(ctx);
        start_mods_task(&state, std::move(task));
    }
    // The text field edits search_text through the pointer given below, so a change shows up here
    // on a following build and the filter runs only then.
    if (state.search_text != state.applied_search) {
        state.applied_search = state.search_text;
        filter_mods_catalog(state);
    }

    // Read after the poll and the filter, since either may clamp page_index.
    const bool prev = state.page_index > 0;
    const bool next = mods_has_next_page(state);
    widgets.push_back(mods_widget(500, kWidgetLabel, 301, "Mods Browser"));
    widgets.push_back(mods_widget(501, kWidgetLabel, 302, state.status_text.c_str()));
    widgets.push_back(mods_widget(505, kWidgetLabel, 306, state.page_text.c_str()));
    Widget search = mods_widget(502, kWidgetTextField, 303, nullptr);
    search.placeholder = "Search mods...";
    search.edit_text = &state.search_text;
    search.edit_max_len = 48;
    if (prev)
        search.on_left = mods_call(mods_prev_page_handler);
    if (next)
        search.on_right = mods_call(mods_next_page_handler);
    mods_set_nav(search, 0, 520, 503, 504);
    widgets.push_back(search);
    Widget back_page = mods_widget(503, kWidgetButton, 304, "<");
    back_page.tab_role = 1;
    if (prev)
        back_page.on_activate = mods_call(mods_prev_page_handler);
    mods_set_nav(back_page, 502, 520, 502, 504);
    widgets.push_back(back_page);
    Widget next_page = mods_widget(504, kWidgetButton, 305, ">");
    next_page.tab_role = 2;
    if (next)
        next_page.on_activate = mods_call(mods_next_page_handler);
    mods_set_nav(next_page, 502, 520, 503, 504);
    widgets.push_back(next_page);
    for (int k = 0; k < kModsRowsPerPage; ++k) {
        Widget row = mods_row_widget(state, k);
        const std::uint32_t id = 520 + static_cast<std::uint32_t>(k);
        // The rows have ids 520 to 523. Row 2 is 522, with 521 above and 523 below; the first row
        // leads up to the search field and the last down to Back.
        mods_set_nav(row, k == 0 ? 502 : id - 1, k == kModsRowsPerPage - 1 ? 560 : id + 1, 503, 504);
        widgets.push_back(row);
    }
    Widget back = mods_widget(560, kWidgetButton, 330, "Back");
    back.on_activate.type = kPageActionPop;
    // 523 is the last row's id, so it has to follow any change to kModsRowsPerPage.
    mods_set_nav(back, 523, 0, 503, 504);
    widgets.push_back(back);

    // Points into the static vector, so the view holds only until the next build clears it.
    PageView view;
    view.layout_id = kModsBrowserLayout;
    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    view.actions = actions.data();
    view.action_count = actions.size();
    view.default_focus = 502;
    return view;
}

void mods_prev_page_action(PageContext* context, std::uint32_t)
{
    ModsBrowserState& state = mods_page_state(context);
    if (state.page_index > 0)
        --state.page_index;
    update_mods_page_text(state);
}

void mods_next_page_action(PageContext* context, std::uint32_t)
{
    ModsBrowserState& state = mods_page_state(context);
    const std::int32_t n = mods_visible_count(state);
    // Index of the last page: 8 entries give (8 - 1) / 4 = 1, 9 give 2, and up to 4 give 0. Paging
    // does not look at busy, so it works during a download.
    const std::int32_t last = n > kModsRowsPerPage ? (n - 1) / kModsRowsPerPage : 0;
    if (state.page_index < last)
        ++state.page_index;
    update_mods_page_text(state);
}

void install_mod_action(PageContext* context, std::uint32_t value)
{
    ModsBrowserState& state = mods_page_state(context);
    BrindleContext& ctx = *context->ctx;
    if (state.busy)
        return;
    std::set<std::string> visiting;
    std::vector<std::int32_t> order;
    std::string plan_error;
    // A false result can still leave entries in order: dependencies planned before the failing one
    // are installed all the same.
    const bool planned =
        plan_mods_install(state, static_cast<std::int32_t>(value), visiting, order, plan_error);
    const std::string url = mod_server_url(ctx);
    auto task = std::make_shared<ModsTask>();
    task->url = url;
    task->plan_error = plan_error;
    std::string error;
    for (const std::int32_t index : order) {
        ModCatalogEntry& e = state.catalog[static_cast<std::size_t>(index)];
        // A refusal drops this entry and all after it. With the order D, B, A and B refused, only
        // D is downloaded, and B's error replaces that of the walk.
        if (!check_mod_install(ctx, url, e, error)) {
            // As far as the walk goes, then this one's refusal.
            e.status = "Install failed";
            task->plan_error = error;
            break;
        }
        ModsStagedInstall install;
        install.index = index;
        // The copy and the saved status are taken before the label turns to "Installing...", or
        // there would be no old status to restore.
        install.entry = e;
        install.staging = mod_staging_dir(e);
        install.status_before = e.status;
        task->installs.push_back(std::move(install));
        e.status = "Installing...";
    }
    // Nothing to download: the chosen mod is core or already installed, which counts as success,
    // or the plan or the first check failed. busy was not set, so there is nothing to clear.
    if (task->installs.empty()) {
        if (!task->plan_error.empty())
            state.status_text = task->plan_error;
        else
            state.status_text = planned ? "Installed mod" : "Install failed";
        refresh_catalog_states(ctx, state);
        update_mods_page_text(state);
        return;
    }
    state.busy = true;
    state.status_text = "Installing...";
    start_mods_task(&state, std::move(task));
}

void uninstall_mod_action(PageContext* context, std::uint32_t value)
{
    ModsBrowserState& state = mods_page_state(context);
    BrindleContext& ctx = *context->ctx;
    if (state.busy)
        return;
    // The removal runs to its end inside this call, and busy is cleared on the last line.
    state.busy = true;
    std::string error;
    const auto index = static_cast<std::int32_t>(value);
    bool removed = false;
    if (index >= 0 && static_cast<std::size_t>(index) < state.catalog.size()) {
        ModCatalogEntry& e = state.catalog[static_cast<std::size_t>(index)];
        const auto needing =
            std::find_if(state.catalog.begin(), state.catalog.end(),
                         [&e](const ModCatalogEntry& q) { return q.installed && mods_lists_id(q, e.id); });
        // Tested before the dependants, so a core mod gets this message even when others need it.
        // Otherwise the first installed dependant found is the one named.
        if (e.required) {
            error = "Cannot remove core mod";
        } else if (needing != state.catalog.end()) {
            error = "Required by " + needing->title;
        } else {
            e.status = "Removing...";
            removed = uninstall_mod(ctx, e, error);
            if (removed) {
                e.installed = false;
                e.status = "Not installed";
                state.status_text = "Removed mod";
            } else {
                e.status = "Remove failed";
            }
        }
    }
    // An index outside the catalog also ends here, with an empty error and so the general text.
    if (!removed) {
        state.status_text = error.empty() ? "Uninstall failed" : error;
        push_notification_default(ctx, state.status_text);
    }
    // A mod whose folder is still there reads "Installed" again if its version matches; the reason
    // for the failure stays in status_text and the notification.
    refresh_catalog_states(ctx, state);
    update_mods_page_text(state);
    state.busy = false;
}

void refresh_catalog_states(BrindleContext& ctx, ModsBrowserState& state)
{
    for (ModCatalogEntry& e : state.catalog) {
        // Core mods count as installed without a look at the disk.
        if (e.required) {
            e.installed = true;
            e.status = "Core";
            continue;
        }
        std::error_code ec;
        // The folder on disk decides, not the flag set by an earlier action. A failed query goes
        // into ec instead of throwing.
        e.installed = std::filesystem::exists(std::filesystem::status(mod_install_dir(ctx, e), ec));
        // A mismatch hides the installed label but not the flag, so the row can still offer
        // removal. A label such as "Install failed" survives on a matching mod that is not
        // installed, because only an empty one is filled.
        if (!mods_compatible(e))
            e.status = "Needs game v" + e.game_version;
        else if (e.installed)
            e.status = "Installed";
        else if (e.status.empty())
            e.status = "Not installed";
    }
}

void filter_mods_catalog(ModsBrowserState& state)
{
    state.visible.clear();
    const std::string query = mods_lower(state.search_text);
    for (std::size_t i = 0; i < state.catalog.size(); ++i) {
        const ModCatalogEntry& e = state.catalog[i];
        // The three fields are joined by spaces before the search, so a query can match across the
        // end of one and the start of the next.
        if (query.empty() ||
            mods_lower(e.title + " " + e.description + " " + e.author).find(query) != std::string::npos)
            state.visible.push_back(static_cast<std::int32_t>(i));
    }
    update_mods_page_text(state);
}

void update_mods_page_text(ModsBrowserState& state)
{
    const std::int32_t n = mods_visible_count(state);
    // Handled apart because the arithmetic below would give "Page 1 / 1" for an empty list.
    if (n == 0) {
        state.page_index = 0;
        state.page_text = "Page 0 / 0";
        return;
    }
    const std::int32_t last = (n - 1) / kModsRowsPerPage;
    // Keeps the page valid when the list shrinks: at index 3 with 5 entries left, last is 1 and
    // the counter reads "Page 2 / 2".
    state.page_index = std::clamp(state.page_index, 0, last);
    state.page_text = "Page " + std::to_string(state.page_index + 1) + " / " + std::to_string(last + 1);
}

std::string join_list_capped(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += items[i];
        // Tested after each item, so the result is at most 83 bytes with the dots. A list of
        // exactly 80 bytes is left whole.
        if (text.size() > kModsJoinCap) {
            text.resize(kModsJoinCap);
            text += "...";
            break;
        }
        if (i + 1 == items.size())
            break;
        // Leading empty items add no separator, so the text does not begin with a comma.
        if (!text.empty())
            text += ", ";
    }
    return text;
}
