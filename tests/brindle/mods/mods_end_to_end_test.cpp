/*
 * Drives the mods browser page as a player would: it fetches a catalog from a local server,
 * installs a mod together with its dependency, then tries to remove the dependency. The fixture
 * starts the engine on the test's data folder with a video state but no window. press feeds one
 * input through the page frames, and settle keeps the frames running until the page is no longer
 * busy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/mods/mod_install.h"
#include "brindle/mods/mod_server_fixture.h"
#include "brindle/mods/mod_test_files.h"
#include "brindle/mods/mods_state.h"
#include "brindle/mods/pages/mods_browser_page.h"
#include "brindle/support/data_folder.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

class ModsEndToEnd : public brindle_test::DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        qt_test::clear_proxy_variables();
        brindle_create(&handle);
        BrindleStartConfig config;
        config.data_dir = data().string();
        config.feature_mods = true;
        ASSERT_TRUE(brindle_start(&handle, config));
        ctx().video_state = std::make_unique<VideoState>();
        mods_state_create(ctx(), (data() / "mods").string());
    }
    void TearDown() override
    {
        unsetenv("BRN_MOD_SERVER_URL");
        // Shutdown comes before brindle_destroy because it is what releases the mods state;
        // destruction leaves that alone.
        brindle_shutdown(&handle);
        brindle_destroy(ctx());
        DataFolderTest::TearDown();
    }
    BrindleContext& ctx() { return brindle_context(&handle); }
    void press(PageInputs inputs)
    {
        brindle_set_page_cursor(&handle, &inputs);
        brindle_update_pages(&handle, 1.0f / 60.0f, 1000, 1000);
        // A second frame with empty inputs, so no button stays held from one press into the next.
        const PageInputs none;
        brindle_set_page_cursor(&handle, &none);
        brindle_update_pages(&handle, 1.0f / 60.0f, 1000, 1000);
    }

    // Frames until the page's fetch or install is in (at most 30 s).
    void settle()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < limit) {
            press({});
            // The cast is valid only while the mods browser is the top page. An empty stack also
            // ends the wait, and running out of time simply returns, leaving it to the test's next
            // checks to fail.
            if (ctx().pages.stack.empty() ||
                !static_cast<ModsBrowserState*>(ctx().pages.stack.back().state)->busy)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    BrindleHandle handle;
};

TEST_F(ModsEndToEnd, InstallAWithItsDependencyByPageInputsThenRefuseToRemoveTheDependency)
{
    mods_test::ModServer server(nlohmann::json{{"requests", 3}});
    ModCatalogEntry a = mods_test::serve_mod(
        server.tree(), "a",
        {{"manifest.json", R"({"id":"a","version":"1.0.0","dependencies":["b"]})"},
         {"graphics/hero.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, '\0')}});
    // serve_mod uses the id as title and sets no dependencies, so both are filled in before
    // set_catalog writes the entries. The refusal at the end shows this title.
    a.title = "Mod A";
    a.dependencies = {"b"};
    ModCatalogEntry b =
        mods_test::serve_mod(server.tree(), "b", {{"manifest.json", R"({"id":"b","version":"2"})"}});
    b.title = "Mod B";
    server.set_catalog({a, b});
    setenv("BRN_MOD_SERVER_URL", server.url().c_str(), 1);

    ASSERT_TRUE(brindle_push_page(&handle, kModsBrowserPageId));
    press({});
    settle();
    EXPECT_EQ(ctx().page_ui.focus, 502u);
    PageInputs down;
    down.down = 1;
    PageInputs confirm;
    confirm.confirm = 1;
    press(down);
    EXPECT_EQ(ctx().page_ui.focus, 520u);
    press(confirm);
    settle();

    // The files of b are fetched before those of a, so a dependency is in place before the mod
    // that needs it.
    EXPECT_EQ(server.request_paths(),
              (std::vector<std::string>{"/mods/catalog", "/mods/files/b/manifest.json",
                                        "/mods/files/a/manifest.json", "/mods/files/a/graphics/hero.png"}));
    // The marker exists only in the installed copy and is left out. diff prints nothing for equal
    // trees, so echo supplies a text to compare.
    for (const char* id : {"a", "b"})
        EXPECT_EQ(mods_test::run_command("diff -r -x " + std::string(kModInstallMarker) + " " +
                                         mods_test::shell_quote((server.tree() / id).string()) + " " +
                                         mods_test::shell_quote((data() / "mods" / id).string()) +
                                         " && echo same"),
                  "same\n");
    EXPECT_TRUE(fs::exists(data() / "mods_enabled.lisp"));
    const std::vector<std::string>& names = ctx().video_state->sprites.names;
    EXPECT_NE(std::find(names.begin(), names.end(), "a:hero"), names.end());
    ASSERT_EQ(mods_state(ctx())->mods.size(), 2u);

    // The next row down is b. Its removal is refused within the frames of press, so no settle is
    // needed.
    press(down);
    EXPECT_EQ(ctx().page_ui.focus, 521u);
    press(confirm);
    ASSERT_EQ(ctx().notifications.size(), 1u);
    EXPECT_EQ(ctx().notifications[0].text, "Required by Mod A");
    EXPECT_TRUE(fs::exists(data() / "mods" / "b" / "manifest.json"));
}

} // namespace
