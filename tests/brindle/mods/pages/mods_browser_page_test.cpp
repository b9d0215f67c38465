/*
 * Drives the mods browser page frame by frame against a local HTTP server and checks what its
 * builds show, what its actions leave on disk and which paths the server was asked for. The
 * fixture starts a framework on a test data folder; a test then puts the server's address in the
 * environment, opens the page and builds it, which starts the catalog fetch. The busy flag stays
 * set while a fetch or install runs, and the helpers keep building frames until it clears. Tests
 * also read and alter the page state directly, through the top of the page stack.
 */
#include "brindle/mods/pages/mods_browser_page.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/mods/mod_install.h"
#include "brindle/mods/mod_server_client.h"
#include "brindle/mods/mod_server_fixture.h"
#include "brindle/mods/mods_state.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"
#include "brindle/support/data_folder.h"
#include "brindle/video/video_state.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using mods_test::ModServer;

// Channels print in hex without padding, so 24,24,32 becomes "18,18,20" and a zero channel is a
// single "0". The casts keep a byte-sized channel from being streamed as a character. A "!" at the
// end marks an alpha other than 255, so an unexpected transparency fails a text comparison too.
std::string browser_colour(const PageColour& c)
{
    std::ostringstream out;
    out << std::hex << int(c.r) << "," << int(c.g) << "," << int(c.b) << (c.a == 255 ? "" : "!");
    return out.str();
}

// Turns an action into a short word with its value, such as "install(3)", so that expectations
// name the handler instead of the number it was registered under. Type 0, no action, shows as "-".
std::string browser_action(const PageAction& a)
{
    if (a.type == kPageActionCallHandler) {
        // An argument that matches none of the four handlers becomes "handler?", which no expected
        // row contains.
        const std::string name = a.arg == mods_prev_page_handler   ? "prev"
                                 : a.arg == mods_next_page_handler ? "next"
                                 : a.arg == mods_install_handler   ? "install"
                                 : a.arg == mods_uninstall_handler ? "remove"
                                                                   : "handler?";
        return name + "(" + std::to_string(a.value) + ")";
    }
    return a.type == kPageActionPop ? "pop" : a.type == 0 ? "-" : "type" + std::to_string(a.type);
}

// Keeps a null text apart from an empty one: null shows as [null], "" as []. Streaming a null
// character pointer is undefined, so the texts of a widget go through here first.
const char* shown(const char* text)
{
    return text != nullptr ? text : "null";
}

// One line a row slot: label, version line, detail, status, its fill, frame, focus and
// status colours, then confirm, left and right.
std::string row_line(const Widget& w)
{
    std::ostringstream out;
    out << w.id << " [" << shown(w.label) << "] [" << shown(w.secondary_text) << "] [" << shown(w.hint_text)
        << "] [" << shown(w.value_text) << "] " << browser_colour(w.bg_color) << " "
        << browser_colour(w.text_color) << " " << browser_colour(w.focus_color) << " "
        << browser_colour(w.value_text_color) << " " << browser_action(w.on_activate) << " "
        << browser_action(w.on_left) << " " << browser_action(w.on_right);
    return out.str();
}

// The title differs from the id ("Title core" for "core"), so a test can tell which of the two the
// page shows or searches. The entry lists no files; tests that download take theirs from serve_mod
// or add the files themselves.
ModCatalogEntry browser_entry(const std::string& id, std::vector<std::string> dependencies = {})
{
    ModCatalogEntry e;
    e.id = e.folder = id;
    e.title = "Title " + id;
    e.author = "Unknown";
    e.version = "1.0";
    e.dependencies = std::move(dependencies);
    return e;
}

// A started framework with the mods feature, a video state without a renderer and a mods
// state on the data folder's mods folder; the page is pushed and built directly.
class ModsBrowserPage : public brindle_test::DataFolderTest {
protected:
    // The game version is process-wide, so it is cleared here as well as in TearDown. Proxy
    // variables go first, lest requests to the local server be sent through a proxy. If the start
    // fails, the assertion skips the test body, but TearDown still runs.
    void SetUp() override
    {
        DataFolderTest::SetUp();
        qt_test::clear_proxy_variables();
        set_mods_game_version("");
        brindle_create(&handle);
        BrindleStartConfig config;
        config.data_dir = data().string();
        config.feature_mods = true;
        ASSERT_TRUE(brindle_start(&handle, config));
        ctx().video_state = std::make_unique<VideoState>();
        mods_state_create(ctx(), mods().string());
    }
    // Undoes the process-wide settings, so that the next test doesn't inherit a server address or
    // a game version. The framework is shut down before its context is destroyed, and the base
    // class comes last because the context was started on its data folder.
    void TearDown() override
    {
        unsetenv("BRN_MOD_SERVER_URL");
        set_mods_game_version("");
        brindle_shutdown(&handle);
        brindle_destroy(ctx());
        DataFolderTest::TearDown();
    }
    BrindleContext& ctx() { return brindle_context(&handle); }
    fs::path mods() const { return data() / "mods"; }
    // The last argument lets a second call replace the address, which the retry test needs when it
    // moves from a dead port to a running server.
    void use_server(const ModServer& server) { setenv("BRN_MOD_SERVER_URL", server.url().c_str(), 1); }
    void open() { ASSERT_TRUE(push_page(ctx().pages, kModsBrowserPageId)); }
    // Valid only between open() and the pop of the page: the stack must not be empty, and its top
    // must be this page, since the state is an untyped pointer cast here without a check.
    ModsBrowserState& state() { return *static_cast<ModsBrowserState*>(ctx().pages.stack.back().state); }
    // Made anew for each build or handler call from the current stack top, so it doesn't keep a
    // state pointer from an earlier page.
    PageContext page_context()
    {
        PageContext pc;
        pc.ctx = &ctx();
        pc.stack = &ctx().pages;
        pc.page_id = kModsBrowserPageId;
        pc.state = ctx().pages.stack.back().state;
        return pc;
    }
    PageView build_once() { return build_mods_browser_page(page_context()); }
    // Builds frame after frame until the fetch or install a build started is in (at most
    // 30 s); the last build's view.
    PageView build()
    {
        PageView view = build_once();
        settle(view);
        return view;
    }
    // An idle page leaves the view as it was. Otherwise each round replaces it, so the caller ends
    // up with the frame in which busy was seen cleared. At the time limit it just returns with
    // busy still set and leaves it to the caller's expectations to fail.
    void settle(PageView& view)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (state().busy && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            view = build_once();
        }
    }
    // The four row slots of a fresh build, one line each.
    std::string rows()
    {
        const PageView view = build();
        std::string out;
        for (std::size_t i = 0; i < view.widget_count; ++i)
            if (view.widgets[i].id >= 520 && view.widgets[i].id <= 523)
                out += row_line(view.widgets[i]) + "\n";
        return out;
    }
    // A missing id is recorded as a failure and answered with a blank widget, so the test goes on
    // to its other checks. The blank one is static because the function returns a reference.
    const Widget& widget(const PageView& view, std::uint32_t id)
    {
        for (std::size_t i = 0; i < view.widget_count; ++i)
            if (view.widgets[i].id == id)
                return view.widgets[i];
        static const Widget none;
        ADD_FAILURE() << "no widget " << id;
        return none;
    }
    // The handler, then the frames until what it started is in.
    void run(void (*handler)(PageContext*, std::uint32_t), std::uint32_t value)
    {
        PageContext pc = page_context();
        // Only work that this handler started is waited for. If busy was already set, as in the
        // test that sets it by hand with nothing running, waiting would build frames until the 30
        // second limit.
        const bool was_busy = state().busy;
        handler(&pc, value);
        if (!was_busy && state().busy) {
            PageView view;
            settle(view);
        }
    }
    // Notifications pile up over a test, so callers compare the whole list or its size after each
    // step; an unchanged size shows that the step raised none.
    std::vector<std::string> toasts()
    {
        std::vector<std::string> out;
        for (const Notification& n : ctx().notifications)
            out.push_back(n.text);
        return out;
    }

    BrindleHandle handle;
};

// The line of a slot without an entry, less the id that callers put in front: a label, three null
// texts, its four colours and no actions.
const std::string kEmptyRow = " [Empty] [null] [null] [null] 18,18,20 dc,dc,e6 78,aa,ff b4,b4,c8 - - -\n";

// The handler ids must be consecutive in the order previous, next, install, uninstall. The state's
// size and alignment are pinned as numbers, so a change to the state's layout has to be made here
// as well.
TEST_F(ModsBrowserPage, RegistrationOnlyWithTheModsFeature)
{
    const PageDesc* desc = find_page_desc(ctx().pages, kModsBrowserPageId);
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->layout_id, 3u);
    EXPECT_EQ(desc->state_size, 576u);
    EXPECT_EQ(desc->state_align, 8u);
    EXPECT_EQ(desc->init, init_mods_browser_state);
    EXPECT_EQ(desc->destroy, destroy_mods_browser_state);
    EXPECT_EQ(desc->build, build_mods_browser_page);
    EXPECT_NE(mods_prev_page_handler, 0u);
    EXPECT_EQ(mods_next_page_handler, mods_prev_page_handler + 1);
    EXPECT_EQ(mods_install_handler, mods_prev_page_handler + 2);
    EXPECT_EQ(mods_uninstall_handler, mods_prev_page_handler + 3);

    // A second framework runs beside the fixture's on the same data folder, with feature_mods left
    // at its default. The page is missing there although the first one has it, so registration
    // belongs to a context, not to the process.
    BrindleHandle plain;
    brindle_create(&plain);
    BrindleStartConfig config;
    config.data_dir = data().string();
    brindle_start(&plain, config);
    EXPECT_EQ(find_page_desc(brindle_context(&plain).pages, kModsBrowserPageId), nullptr);
    brindle_shutdown(&plain);
    brindle_destroy(brindle_context(&plain));
}

TEST_F(ModsBrowserPage, AnEmptyCatalogLoadsIntoTheFullWidgetList)
{
    ModServer server(nlohmann::json{{"requests", 1}});
    use_server(server);
    open();
    // Opening the page is enough for these two texts; no build has run yet.
    EXPECT_EQ(state().status_text, "Loading catalog...");
    EXPECT_EQ(state().page_text, "Page 0 / 0");
    const PageView view = build();
    EXPECT_EQ(view.layout_id, 3u);
    EXPECT_EQ(view.default_focus, 502u);
    EXPECT_EQ(view.action_count, 0u);
    // One line a widget in view order: id, kind, tab role, layout slot, label, the three actions,
    // then the neighbours up, down, left and right. The search box 502, for example, leads down to
    // the first row 520 and sideways to the page arrows 503 and 504. With an empty catalog neither
    // arrow has an action, and Back is the one widget that has.
    std::ostringstream table;
    for (std::size_t i = 0; i < view.widget_count; ++i) {
        const Widget& w = view.widgets[i];
        table << w.id << " " << int(w.kind) << " " << int(w.tab_role) << " " << w.layout_slot << " ["
              << shown(w.label) << "] " << browser_action(w.on_activate) << " " << browser_action(w.on_left)
              << " " << browser_action(w.on_right) << " " << w.nav_up << "," << w.nav_down << ","
              << w.nav_left << "," << w.nav_right << "\n";
    }
    EXPECT_EQ(table.str(), "500 0 0 301 [Mods Browser] - - - 0,0,0,0\n"
                           "501 0 0 302 [Catalog loaded] - - - 0,0,0,0\n"
                           "505 0 0 306 [Page 0 / 0] - - - 0,0,0,0\n"
                           "502 5 0 303 [null] - - - 0,520,503,504\n"
                           "503 1 1 304 [<] - - - 502,520,502,504\n"
                           "504 1 2 305 [>] - - - 502,520,503,504\n"
                           "520 1 0 320 [Empty] - - - 502,521,503,504\n"
                           "521 1 0 321 [Empty] - - - 520,522,503,504\n"
                           "522 1 0 322 [Empty] - - - 521,523,503,504\n"
                           "523 1 0 323 [Empty] - - - 522,560,503,504\n"
                           "560 1 0 330 [Back] pop - - 523,0,503,504\n");
    const Widget& search = widget(view, 502);
    // The widget points at the state's own string, so an edit lands in the page state without a
    // copy. That is why other tests can stand in for typing by assigning search_text and building
    // again.
    EXPECT_EQ(search.edit_text, &state().search_text);
    EXPECT_EQ(search.edit_max_len, 48);
    EXPECT_STREQ(search.placeholder, "Search mods...");
    EXPECT_EQ(rows(), "520" + kEmptyRow + "521" + kEmptyRow + "522" + kEmptyRow + "523" + kEmptyRow);
    // rows() has built the page again by now, yet the catalog was asked for just once.
    EXPECT_EQ(server.request_paths(), std::vector<std::string>{"/mods/catalog"});
}

// Each entry is in a different state: a required core mod, an installed mod that another needs, an
// installed mod with dependencies, and one for a newer game version than the one set.
TEST_F(ModsBrowserPage, RowsShowEachEntryState)
{
    ModServer server(nlohmann::json{{"requests", 1}});
    ModCatalogEntry core = browser_entry("core");
    core.required = true;
    core.author = "";
    ModCatalogEntry installed = browser_entry("inst");
    installed.game_version = "1.0";
    installed.description = "Adds things.";
    ModCatalogEntry user = browser_entry("user", {"inst", "core"});
    ModCatalogEntry newer = browser_entry("newer");
    newer.game_version = "1.1";
    server.set_catalog({core, installed, user, newer});
    // A bare folder is enough for an entry to count as installed; neither a manifest nor a marker
    // file is needed. The folders must exist before the catalog comes in.
    fs::create_directories(mods() / "inst");
    fs::create_directories(mods() / "user");
    set_mods_game_version("1.0");
    use_server(server);
    open();
    // An empty author drops the "by" part, leaving "v1.0" for core. Dependencies are listed by id,
    // dependants by title, and a description comes before either. Action values are catalog
    // indexes: remove(1) for inst, remove(2) for user. The two installed rows differ in fill,
    // 2d,3c,33 for inst, which user requires, and 1e,3c,2a for user, which nothing requires. The
    // core and the incompatible row offer no action.
    EXPECT_EQ(
        rows(),
        "520 [Title core] [v1.0] [Required by: Title user] [Core] 4a,41,2c aa,aa,b4 8c,8c,96 "
        "f0,d2,78 - - -\n"
        "521 [Title inst] [v1.0  \xc2\xb7  by Unknown  \xc2\xb7  Game v1.0] [Adds things.  Required by: "
        "Title user] [Installed] 2d,3c,33 e6,e6,f0 78,e6,aa 96,dc,96 remove(1) - -\n"
        "522 [Title user] [v1.0  \xc2\xb7  by Unknown] [Requires: inst, core] [Installed] 1e,3c,2a "
        "e6,e6,f0 78,e6,aa 96,dc,96 remove(2) - -\n"
        "523 [Title newer] [v1.0  \xc2\xb7  by Unknown  \xc2\xb7  Game v1.1] [null] [Needs game v1.1] "
        "5a,20,20 aa,aa,b4 8c,8c,96 f0,be,78 - - -\n");
    // Without a game version everything is compatible; a mod listing itself is its own dependant.
    set_mods_game_version("");
    // The installed flag is set falsely and the status blanked on purpose. There is no "newer"
    // folder on disk, so the refresh has to arrive at "Not installed" from the folders and not
    // from the old values.
    state().catalog[3].dependencies = {"newer"};
    state().catalog[3].installed = true;
    state().catalog[3].status.clear();
    refresh_catalog_states(ctx(), state());
    EXPECT_EQ(state().catalog[3].status, "Not installed");
    EXPECT_EQ(row_line(widget(build(), 523)), "523 [Title newer] [v1.0  \xc2\xb7  by Unknown  \xc2\xb7  Game "
                                              "v1.1] [Requires: newer] [Not installed] "
                                              "1c,24,44 e6,e6,f0 8c,c8,ff eb,c8,6e install(3) - -");
}

TEST_F(ModsBrowserPage, StatusColoursFollowTheFirstMatchInLowerCase)
{
    ModServer server(nlohmann::json{{"requests", 1}});
    server.set_catalog({browser_entry("a")});
    use_server(server);
    open();
    build();
    // Overlapping texts pin the order of the matches. "Not installed" contains "installed" but
    // must get eb,c8,6e, and "Core installing" takes the colour of installing, not of core. An
    // unknown or empty status falls back to aa,aa,be, which "REMOVING..." also gets.
    const struct {
        const char* status;
        const char* colour;
    } cases[] = {
        {"Installing...", "78,aa,ff"},
        {"REMOVING...", "aa,aa,be"},
        {"Remove failed", "e6,78,78"},
        {"Install FAILED", "e6,78,78"},
        {"Needs game v2", "f0,be,78"},
        {"Core", "f0,d2,78"},
        {"Not installed", "eb,c8,6e"},
        {"installed", "96,dc,96"},
        {"Core installing", "78,aa,ff"},
        {"Ready", "aa,aa,be"},
        {"", "aa,aa,be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Writing the status straight into the catalog works because a build shows the stored text
        // and doesn't work it out again; the comparison of value_text below confirms that for each
        // case.
        state().catalog[0].status = c.status;
        const Widget& row = widget(build(), 520);
        EXPECT_STREQ(row.value_text, c.status);
        EXPECT_EQ(browser_colour(row.value_text_color), c.colour);
    }
}

TEST_F(ModsBrowserPage, PagesOfFourAndTheSearch)
{
    ModServer server(nlohmann::json{{"requests", 1}});
    std::vector<ModCatalogEntry> catalog;
    for (const char* id : {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "kappa"})
        catalog.push_back(browser_entry(id));
    catalog[0].description = "Lowercase words";
    catalog[1].author = "Someone";
    server.set_catalog(catalog);
    use_server(server);
    open();
    build();
    EXPECT_EQ(state().page_text, "Page 1 / 3");
    // Nine entries make pages of 4, 4 and 1. The first two steps reach page 3, and the third has
    // nowhere to go and must leave the page as it is.
    run(mods_next_page_action, 0);
    run(mods_next_page_action, 0);
    run(mods_next_page_action, 0);
    EXPECT_EQ(state().page_text, "Page 3 / 3");
    PageView view = build();
    // The last page holds the ninth entry alone. Next is off on the arrow and on a row's right,
    // while previous is offered by the arrow, by the search box's left and by a row's left.
    EXPECT_STREQ(widget(view, 520).label, "Title kappa");
    EXPECT_EQ(browser_action(widget(view, 504).on_activate), "-");
    EXPECT_EQ(browser_action(widget(view, 503).on_activate), "prev(0)");
    EXPECT_EQ(browser_action(widget(view, 502).on_left), "prev(0)");
    EXPECT_EQ(browser_action(widget(view, 520).on_left), "prev(0)");
    EXPECT_EQ(browser_action(widget(view, 520).on_right), "-");

    // Five titles hold "ta": narrowing clamps the page to 2 of 2.
    state().search_text = "ta";
    // The page was the third. Five matches fill two pages, so the index drops to the second, whose
    // first row is the fifth match.
    view = build();
    EXPECT_EQ(state().visible.size(), 5u); // beta, delta, zeta, eta, theta
    EXPECT_EQ(state().page_text, "Page 2 / 2");
    EXPECT_STREQ(widget(view, 520).label, "Title theta");
    EXPECT_STREQ(widget(view, 521).label, "Empty");
    run(mods_prev_page_action, 0);
    EXPECT_EQ(state().page_text, "Page 1 / 2");
    view = build();
    EXPECT_EQ(browser_action(widget(view, 504).on_activate), "next(0)");
    EXPECT_EQ(browser_action(widget(view, 503).on_activate), "-");

    // The search ignores case and covers description, author and title: "LOWERCASE" is found in
    // alpha's description, "someone" in beta's author. An empty query matches all nine.
    const struct {
        const char* query;
        std::size_t found;
    } searches[] = {{"LOWERCASE", 1}, {"someone", 1}, {"epsilon", 1}, {"nothing", 0}, {"", 9}};
    for (const auto& s : searches) {
        SCOPED_TRACE(s.query);
        state().search_text = s.query;
        build();
        EXPECT_EQ(state().visible.size(), s.found);
    }
    // Text only in an id finds nothing.
    state().catalog[2].title = "Third";
    state().search_text = "gamma";
    build();
    EXPECT_TRUE(state().visible.empty());
    // With no match the index goes back to 0, though the text then counts from "Page 0".
    EXPECT_EQ(state().page_index, 0);
    EXPECT_EQ(state().page_text, "Page 0 / 0");
}

TEST_F(ModsBrowserPage, LongTextsAreCut)
{
    const std::string eighty(80, 'd');
    // A separator is added only once the result holds some text, so a leading empty item vanishes
    // but a middle one leaves ", , ". 76 x's plus ", yz" make exactly 80 and stay whole. 79 x's
    // plus ", " make 81, so the text is cut to 80, which keeps the comma, and then gets its dots;
    // "never" isn't reached.
    const struct {
        std::vector<std::string> items;
        std::string joined;
    } joins[] = {
        {{}, ""},
        {{"a"}, "a"},
        {{"a", "", "b"}, "a, , b"},
        {{"", "b"}, "b"},
        {{std::string(76, 'x'), "yz"}, std::string(76, 'x') + ", yz"},
        {{std::string(79, 'x'), "yz", "never"}, std::string(79, 'x') + ",..."},
        {{std::string(81, 'x'), "b"}, std::string(80, 'x') + "..."},
    };
    for (const auto& j : joins)
        EXPECT_EQ(join_list_capped(j.items), j.joined);

    ModServer server(nlohmann::json{{"requests", 1}});
    ModCatalogEntry whole = browser_entry("whole");
    whole.description = eighty;
    ModCatalogEntry cut = browser_entry("cut");
    cut.description = eighty + "e";
    cut.author = "";
    server.set_catalog({whole, cut});
    use_server(server);
    open();
    const PageView view = build();
    // This cap counts differently from the one for joined lists. 80 characters stay whole, but 81
    // become 77 plus three dots, 80 in all, whereas a cut list keeps 80 and grows to 83 with its
    // dots.
    EXPECT_EQ(widget(view, 520).hint_text, eighty);
    EXPECT_EQ(widget(view, 521).hint_text, std::string(77, 'd') + "...");
    EXPECT_STREQ(widget(view, 521).secondary_text, "v1.0");
}

TEST_F(ModsBrowserPage, AFailedFetchIsTriedAgainOnTheNextBuild)
{
    // Nothing is expected to listen on port 1 of the loopback address, so the connection fails at
    // once instead of running into a timeout.
    setenv("BRN_MOD_SERVER_URL", "http://127.0.0.1:1", 1);
    open();
    build();
    EXPECT_EQ(state().status_text, "Failed to reach mod server");
    EXPECT_FALSE(state().catalog_loaded);
    EXPECT_FALSE(state().busy);
    ModServer server(nlohmann::json{{"requests", 2}});
    server.set_catalog({browser_entry("a")});
    use_server(server);
    // Not on every frame: a second after the failure.
    build();
    EXPECT_EQ(state().status_text, "Failed to reach mod server");
    // Just over the one second for which a failed fetch is held back. The next build then starts a
    // new fetch, which reads the address set since, and the build after it must not ask again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    build();
    EXPECT_EQ(state().status_text, "Catalog loaded");
    build();
    EXPECT_EQ(server.request_paths(), std::vector<std::string>{"/mods/catalog"});
    EXPECT_EQ(state().catalog.at(0).status, "Not installed");
}

// Because bytes keep arriving, a limit on silence would not end this reply; only a limit on the
// whole transfer does.
nlohmann::json trickling_catalog()
{
    // Four bytes every two seconds: never a stall, never an end.
    return nlohmann::json{
        {"requests", 1},
        {"routes", {{"/mods/catalog", {{"trickle", {{"bytes", 4}, {"every", 2}, {"for", 19}}}}}}}};
}

TEST_F(ModsBrowserPage, ATricklingServerHoldsNeitherTheFramesNorTheFetchPastItsBound)
{
    ModServer server(trickling_catalog());
    use_server(server);
    open();
    const auto start = std::chrono::steady_clock::now();
    auto longest = std::chrono::steady_clock::duration::zero();
    int frames = 0;
    build_once();
    EXPECT_EQ(state().status_text, "Loading catalog...");
    // The 40 second limit turns a fetch that never ends into a failed test instead of a hanging
    // one. The pause lies outside the timed part, so longest holds the time spent in builds alone.
    while (state().busy && std::chrono::steady_clock::now() - start < std::chrono::seconds(40)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto before = std::chrono::steady_clock::now();
        build_once();
        longest = std::max(longest, std::chrono::steady_clock::now() - before);
        ++frames;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(state().busy);
    EXPECT_EQ(state().status_text, "Catalog fetch timed out: the mod server is too slow");
    // The lower bound shows that the fetch was ended by its time limit and didn't fail early for
    // another reason; the upper one leaves 8 seconds of slack for a slow machine.
    EXPECT_GE(took, std::chrono::seconds(kModCatalogSeconds - 1));
    EXPECT_LT(took, std::chrono::seconds(kModCatalogSeconds + 8));
    // The frames went on all along, none of them waiting for the server.
    EXPECT_GT(frames, 200);
    EXPECT_LT(longest, std::chrono::seconds(1));
    EXPECT_FALSE(fs::exists(mods()) && !fs::is_empty(mods()));
}

TEST_F(ModsBrowserPage, APageFetchingFromATricklingServerCanBeLeft)
{
    ModServer server(trickling_catalog());
    use_server(server);
    open();
    build_once();
    EXPECT_TRUE(state().busy);
    // Half a second is well below the two seconds between pieces of the reply, so a pop that
    // waited for the transfer would be too slow. After the pop state() must not be called, as the
    // stack is empty.
    const auto before = std::chrono::steady_clock::now();
    pop_page(ctx().pages);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
    EXPECT_TRUE(ctx().pages.stack.empty());
}

// a needs b and e, and both need d. The walk goes from a to b to d, fetches d, then b, then e,
// whose d is already there, and a last. That makes four files and the catalog, five requests in
// all.
TEST_F(ModsBrowserPage, InstallsDependenciesDepthFirstOnce)
{
    ModServer server(nlohmann::json{{"requests", 5}});
    std::vector<ModCatalogEntry> catalog;
    for (const auto& [id, deps] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"a", {"b", "e"}}, {"b", {"d"}}, {"e", {"d"}}, {"d", {}}}) {
        ModCatalogEntry e = mods_test::serve_mod(server.tree(), id, {{"f.txt", id}});
        e.title = "Title " + id;
        e.dependencies = deps;
        catalog.push_back(e);
    }
    server.set_catalog(catalog);
    use_server(server);
    open();
    build();
    run(install_mod_action, 0);
    EXPECT_EQ(server.request_paths(),
              (std::vector<std::string>{"/mods/catalog", "/mods/files/d/f.txt", "/mods/files/b/f.txt",
                                        "/mods/files/e/f.txt", "/mods/files/a/f.txt"}));
    EXPECT_EQ(state().status_text, "Installed mod");
    // The dependencies must be marked as installed too, not just the mod that was asked for.
    for (const ModCatalogEntry& e : state().catalog) {
        EXPECT_TRUE(e.installed) << e.id;
        EXPECT_EQ(e.status, "Installed") << e.id;
    }
    EXPECT_FALSE(state().busy);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(ModsBrowserPage, InstallFailuresLeaveTheirLabels)
{
    ModServer server(nlohmann::json{{"requests", 4}});
    ModCatalogEntry loop_a = browser_entry("la", {"lb"});
    ModCatalogEntry loop_b = browser_entry("lb", {"la"});
    ModCatalogEntry fine = mods_test::serve_mod(server.tree(), "fine", {{"f", "1"}});
    ModCatalogEntry half = browser_entry("half", {"fine", "zz"});
    ModCatalogEntry broken = browser_entry("broken");
    broken.files = {{"missing.txt", 0}};
    server.set_catalog({loop_a, loop_b, fine, half, broken});
    use_server(server);
    open();
    build();
    // The cycle between la and lb is found before anything is downloaded: the catalog is still the
    // only request.
    run(install_mod_action, 0);
    EXPECT_EQ(state().status_text, "Dependency cycle detected");
    EXPECT_EQ(server.request_paths().size(), 1u);

    // Dependencies are installed in their listed order, so fine is complete before zz turns out
    // not to be in the catalog. It stays installed; a failed install doesn't take back the
    // dependencies it brought in.
    run(install_mod_action, 3);
    EXPECT_EQ(state().status_text, "Missing dependency: zz");
    EXPECT_TRUE(state().catalog[2].installed);
    EXPECT_TRUE(fs::exists(mods() / "fine" / "f"));

    // The catalog lists a file that the server doesn't have. The mod's folder must not be left
    // behind, since a bare folder would count as installed.
    run(install_mod_action, 4);
    EXPECT_EQ(state().status_text, "Download failed (404) for missing.txt");
    EXPECT_FALSE(fs::exists(mods() / "broken"));
    EXPECT_EQ(row_line(widget(build(), 520)),
              "520 [Title la] [v1.0  \xc2\xb7  by Unknown] [Requires: lb] [Not installed] "
              "1c,24,44 e6,e6,f0 8c,c8,ff eb,c8,6e install(0) - next(0)");
    // broken is the fifth entry, so it sits in the first slot of page 2, and its action is
    // install(4): the value is the catalog index, not the slot.
    run(mods_next_page_action, 0);
    EXPECT_EQ(row_line(widget(build(), 520)),
              "520 [Title broken] [v1.0  \xc2\xb7  by Unknown] [null] [Install failed] "
              "1c,24,44 e6,e6,f0 8c,c8,ff e6,78,78 install(4) prev(0) -");
    // An index past the end of the catalog gets a general message. Failed installs report in the
    // status line alone and raise no notification, unlike refused removals.
    run(install_mod_action, 99);
    EXPECT_EQ(state().status_text, "Install failed");
    EXPECT_TRUE(toasts().empty());
}

TEST_F(ModsBrowserPage, RemovalsAndTheirRefusals)
{
    ModServer server(nlohmann::json{{"requests", 1}});
    ModCatalogEntry core = browser_entry("core");
    core.required = true;
    server.set_catalog({core, browser_entry("base"), browser_entry("user", {"base"}), browser_entry("other"),
                        browser_entry("hand")});
    // Installed from the catalog, but for "hand", which the user put there.
    for (const char* id : {"base", "user", "other"})
        qt_test::write_file(mods() / id / kModInstallMarker, std::string(id) + "\n");
    // A manifest but no install marker: this folder counts as installed, yet its removal is
    // refused further down.
    qt_test::write_file(mods() / "hand" / "manifest.json", "{}");
    use_server(server);
    open();
    build();
    run(uninstall_mod_action, 0);
    EXPECT_EQ(state().status_text, "Cannot remove core mod");
    // user is installed and depends on base, so base has to stay until user is gone.
    run(uninstall_mod_action, 1);
    EXPECT_EQ(state().status_text, "Required by Title user");
    EXPECT_TRUE(fs::exists(mods() / "base"));
    run(uninstall_mod_action, 77);
    EXPECT_EQ(state().status_text, "Uninstall failed");
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Cannot remove core mod", "Required by Title user",
                                                  "Uninstall failed"}));

    // The folder disappears behind the page's back while the entry still counts as installed. The
    // removal therefore gets as far as the disk and fails there, which marks the row and raises a
    // fourth notification.
    fs::remove_all(mods() / "other");
    run(uninstall_mod_action, 3);
    EXPECT_EQ(state().status_text, "Mod not installed: " + (mods() / "other").string());
    EXPECT_EQ(state().catalog[3].status, "Remove failed");
    EXPECT_EQ(toasts().size(), 4u);

    // Nothing depends on user, so this one succeeds. The count staying at 4 shows that a success
    // raises no notification.
    run(uninstall_mod_action, 2);
    EXPECT_EQ(state().status_text, "Removed mod");
    EXPECT_EQ(state().catalog[2].status, "Not installed");
    EXPECT_FALSE(state().catalog[2].installed);
    EXPECT_FALSE(fs::exists(mods() / "user"));
    EXPECT_EQ(toasts().size(), 4u);
    EXPECT_FALSE(state().busy);

    run(uninstall_mod_action, 4);
    EXPECT_EQ(state().status_text,
              "Refused to remove a mod the catalog did not install: " + (mods() / "hand").string());
    EXPECT_TRUE(fs::exists(mods() / "hand" / "manifest.json"));
    EXPECT_EQ(toasts().size(), 5u);
}

// The folder has no install marker, so a removal that got past the busy check would be refused
// with a new status and a notification. That neither appears shows the handler returned before
// doing anything.
TEST_F(ModsBrowserPage, ABusyPageIgnoresItsActions)
{
    ModServer server(nlohmann::json{{"requests", 1}});
    server.set_catalog({browser_entry("a")});
    fs::create_directories(mods() / "a");
    use_server(server);
    open();
    build();
    state().busy = true;
    state().status_text = "kept";
    run(uninstall_mod_action, 0);
    run(install_mod_action, 0);
    EXPECT_EQ(state().status_text, "kept");
    EXPECT_TRUE(fs::exists(mods() / "a"));
    EXPECT_TRUE(toasts().empty());
}

} // namespace
