/*
 * Tests the page that lists the settings categories: which entries it shows, their order, help
 * texts, search, paging, and the pages they open. Some tests call the listing functions on a
 * hand-made view, while the others open the page in a host, run frames and read the widgets by id.
 * The sort order is checked against a small Python script run as a separate process. The maps of
 * page ids belong to the process and not to the context, so the fixture empties them around each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "brindle/pages/page_mode.h"
#include "brindle/pages/settings/settings_categories_page.h"
#include "brindle/pages/settings/settings_list_page.h"
#include "brindle/pages/support/builtin_page_host.h"
#include "brindle/settings/framework_settings_schema.h"
#include "brindle/settings/settings_schema.h"

namespace {

// Five categories only this file uses ("zq" in each name), one of them "Saves".
std::vector<SettingSchemaEntry> categories_schema()
{
    std::vector<SettingSchemaEntry> list;
    const auto add = [&](const std::string& key, const std::string& label, const std::string& category) {
        list.push_back(make_toggle_setting(SettingScope::top_level, "categories." + key, label,
                                           label + " help", false, {category}));
    };
    // Four settings in one category, one more than the three labels a help text names, so the
    // count has to tell of the fourth.
    add("a1", "Alpha", "Zq Five");
    add("a2", "Beta", "Zq Five");
    add("a3", "Gamma", "Zq Five");
    add("a4", "Delta", "Zq Five");
    add("b1", "Single", "Zq One");
    add("c1", "Cee", "Zq Three");
    add("d1", "Dee", "Zq Two");
    add("e1", "Eee", "Zq Four");
    add("s1", "Slot Keeper", "Saves");
    return list;
}

// A view holding the named categories, each with that many rows of the given entries.
struct CategoriesView {
    std::vector<SettingSchemaEntry> entries;
    PlayerSettingsView view;

    CategoriesView(std::initializer_list<std::pair<const char*, std::size_t>> categories)
    {
        // Each row keeps a pointer into this vector, so it must not grow past its reserved room,
        // or the earlier pointers would dangle. Sixteen is the limit for one view; the largest
        // here asks for 4 + 2 + 3 + 1 + 1 + 2 = 13.
        entries.reserve(16);
        for (const auto& [name, count] : categories) {
            // Indexing creates the category even when its count is 0, so an empty category is
            // still part of the view.
            std::vector<SettingRow>& rows = view.rows_by_category[name];
            for (std::size_t i = 0; i < count; ++i) {
                SettingSchemaEntry& entry = entries.emplace_back();
                entry.label = std::string(name) + " " + std::to_string(i + 1);
                rows.push_back({&entry, nullptr, false});
            }
        }
    }
};

std::vector<std::string> entry_names(const std::vector<CategoryEntry>& entries)
{
    std::vector<std::string> names;
    for (const CategoryEntry& entry : entries)
        names.push_back(entry.name);
    return names;
}

// The order the page should give, from Python: rank by the table, then the names'
// bytes as sorted() orders them; "Binds Profiles" joins when missing. One hex name a
// line in, one a line out.
constexpr const char* kCategoryOrderModel = R"(
import sys
ranks = [b"Display", b"Video", b"Graphics", b"Audio", b"Controls", b"Binds", b"Gameplay",
         b"Accessibility", b"Profiles", b"Local Players", b"Saves"]
names = [bytes.fromhex(line.strip()) for line in sys.stdin if line.strip()]
if b"Binds Profiles" not in names:
    names.append(b"Binds Profiles")
rank = lambda n: ranks.index(n) if n in ranks else 11
for n in sorted(names, key=lambda n: (rank(n), n)):
    print(n.hex())
)";

// Writes a name as hex digits so that blanks and non-ASCII bytes pass through a line-based text
// file unchanged.
std::string category_hex(const std::string& name)
{
    static const char* const digits = "0123456789abcdef";
    std::string out;
    // The bytes must be unsigned: where plain char is signed, 0xc3 would be negative and index
    // before the digits. Here it gives 12 and 3, so "c3".
    for (const unsigned char c : name) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Runs the script on the names and returns them in the order it prints. If the process cannot be
// started the result is empty, which fails the comparison, since a proper result holds at least
// "Binds Profiles".
std::vector<std::string> python_category_order(const std::filesystem::path& dir,
                                               const std::vector<std::string>& names)
{
    const std::filesystem::path model = dir / "category_order.py";
    const std::filesystem::path input = dir / "names.txt";
    std::ofstream(model) << kCategoryOrderModel;
    {
        // The inner block closes the file, and so flushes it, before the command below reads it.
        std::ofstream out(input);
        for (const std::string& name : names)
            out << category_hex(name) << '\n';
    }
    const std::string command =
        std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + model.string() + "' < '" + input.string() + "'";
    std::vector<std::string> order;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return order;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string hex(line);
        while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r'))
            hex.pop_back();
        std::string name;
        // Two digits make one byte. The bound i + 1 keeps a stray last digit from being read as a
        // pair.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            name += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        order.push_back(name);
    }
    ::pclose(pipe);
    return order;
}

class SettingsCategoriesPage : public brindle_test::BuiltinPageHost {
protected:
    // The base class comes first because the schema is registered with its context, and TearDown
    // goes the other way, clearing the maps before the base class ends.
    void SetUp() override
    {
        BuiltinPageHost::SetUp();
        // The maps are the process's: each test starts them afresh, as a new process would.
        category_page_ids().clear();
        page_categories().clear();
        register_settings_schema(ctx(), categories_schema());
    }
    void TearDown() override
    {
        category_page_ids().clear();
        page_categories().clear();
        BuiltinPageHost::TearDown();
    }
    CategoriesPageState& state() { return top_state<CategoriesPageState>(); }
    // Setting the text alone changes nothing on screen. The frame that follows applies the filter
    // and rebuilds the widgets that the tests read.
    void search(const std::string& text)
    {
        state().search_text = text;
        frame();
    }
};

TEST_F(SettingsCategoriesPage, RanksFollowTheTable)
{
    // Names must match the table exactly: "video" and "Display " with its blank both fall to 11,
    // the rank shared by all names outside the table. Among those the order is by name.
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"Display", 0},   {"Video", 1},    {"Graphics", 2},        {"Audio", 3},    {"Controls", 4},
        {"Binds", 5},     {"Gameplay", 6}, {"Accessibility", 7},   {"Profiles", 8}, {"Local Players", 9},
        {"Saves", 10},    {"video", 11},   {"Binds Profiles", 11}, {"HUD", 11},     {"General", 11},
        {"Display ", 11}, {"", 11},
    };
    for (const auto& [name, rank] : cases)
        EXPECT_EQ(settings_category_rank(name), rank) << name;
}

TEST_F(SettingsCategoriesPage, TheExampleSchemasInAndOutOfThePauseOverlay)
{
    CategoriesView example(
        {{"Audio", 4}, {"Video", 2}, {"Display", 3}, {"Debug", 1}, {"Profiles", 1}, {"Saves", 2}});
    // The count of "Local Players" comes from the session, so two players give 2 although the view
    // has no such category.
    ctx().session.players.resize(2);
    struct Case {
        std::uint8_t mode;
        std::vector<std::string> names;
    };
    // The pause overlay drops Saves and adds Local Players. That entry has rank 9, so it stands
    // after Profiles and ahead of the names with rank 11.
    const std::vector<Case> cases = {
        {kPageModeMainMenu, {"Display", "Video", "Audio", "Profiles", "Saves", "Binds Profiles", "Debug"}},
        {kPageModePauseOverlay,
         {"Display", "Video", "Audio", "Profiles", "Local Players", "Binds Profiles", "Debug"}},
    };
    for (const Case& c : cases) {
        ctx().page_mode = c.mode;
        const std::vector<CategoryEntry> entries = settings_category_entries(ctx(), example.view);
        EXPECT_EQ(entry_names(entries), c.names);
        for (const CategoryEntry& entry : entries) {
            if (entry.name == "Profiles") {
                // Profiles leads to a fixed page and counts the user's profiles, not the one
                // schema row the view holds for it.
                EXPECT_EQ(entry.page_id, 0x100002u);
                EXPECT_EQ(entry.count, static_cast<std::int32_t>(ctx().settings.user_profiles.size()));
            } else if (entry.name == "Binds Profiles") {
                EXPECT_EQ(entry.page_id, 0x100003u);
                EXPECT_EQ(entry.count, static_cast<std::int32_t>(ctx().settings.binds_profiles.size()));
                EXPECT_EQ(entry.rank, 11);
            } else if (entry.name == "Local Players") {
                EXPECT_EQ(entry.page_id, 0x80002u);
                EXPECT_EQ(entry.count, 2);
                EXPECT_EQ(entry.rank, 9);
            } else {
                // at() throws for an unknown name, so this also proves that listing the entries
                // gave the category its page id.
                EXPECT_EQ(entry.page_id, category_page_ids().at(entry.name)) << entry.name;
                EXPECT_EQ(entry.count,
                          static_cast<std::int32_t>(example.view.rows_by_category.at(entry.name).size()));
            }
        }
    }
    // The schema's own "Binds Profiles" stands instead of the added one.
    CategoriesView with_binds({{"Binds Profiles", 3}});
    ctx().page_mode = kPageModeMainMenu;
    const std::vector<CategoryEntry> entries = settings_category_entries(ctx(), with_binds.view);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].count, 3);
    EXPECT_EQ(entries[0].page_id, category_page_ids().at("Binds Profiles"));
}

TEST_F(SettingsCategoriesPage, AnEntryPastTheLastPageIdOpensNothing)
{
    CategoriesView many({});
    // Uses up the page ids. The condition reads the size of the map anew each time, so ids handed
    // out earlier count towards the limit.
    for (std::size_t i = 0; category_page_ids().size() < kMaxSettingsListPages; ++i)
        ctx().settings_list_page_for_category("Filler " + std::to_string(i));
    many.view.rows_by_category["Past The Last"];
    const std::vector<CategoryEntry> entries = settings_category_entries(ctx(), many.view);
    // The second entry is the added "Binds Profiles", which sorts ahead because both have rank 11.
    // The category without a page is still listed, with id 0.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].name, "Past The Last");
    EXPECT_EQ(entries[1].page_id, 0u);
}

TEST_F(SettingsCategoriesPage, RandomNamesSortAsPythonSortsTheirBytes)
{
    const std::vector<std::string> pieces = {
        "Display",  "Video",        "Binds", "Saves", "Profiles",     "a", "B", "z", " ", "\xc3\xa9",
        "\xc3\x89", "\xe2\x80\xa6", "1",     "~",     "Local Players"};
    // The standard fixes the output of mt19937 for a given seed, and the code takes remainders
    // instead of using a distribution, so the same names come up on every platform.
    std::mt19937 random(146);
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        CategoriesView view({});
        std::vector<std::string> names;
        const int count = static_cast<int>(random() % 9);
        while (static_cast<int>(names.size()) < count) {
            std::string name;
            // The first pass is certain to run, as part starts at 2 at the most, so a name has one
            // to three pieces and is not empty. An empty one would be lost, because the script
            // skips blank lines.
            for (unsigned part = random() % 3; part <= 2 && name.size() < 24; part += 1 + random() % 2)
                name += pieces[random() % pieces.size()];
            // The view is keyed by name and holds a repeated name once, while the script would
            // print it twice.
            if (std::find(names.begin(), names.end(), name) != names.end())
                continue;
            names.push_back(name);
            view.view.rows_by_category[name];
        }
        // The main menu mode keeps Saves and adds no Local Players; the script knows of neither
        // change.
        ctx().page_mode = kPageModeMainMenu;
        EXPECT_EQ(entry_names(settings_category_entries(ctx(), view.view)),
                  python_category_order(data(), names));
    }
}

TEST_F(SettingsCategoriesPage, HelpTexts)
{
    CategoriesView view({{"General", 5}, {"Pair", 2}, {"Audio", 1}});
    struct Case {
        CategoryEntry entry;
        std::string help;
    };
    // The help names up to three labels, and the ellipsis follows even when no label is left out,
    // as for Pair. Audio has a fixed text in place of its labels. The number comes from the entry
    // and not from the view, so Nowhere shows 12 without having any rows.
    const std::vector<Case> cases = {
        {{"General", 0, 5, 11}, "General 1, General 2, General 3 \u2026 \u00b7 5 settings"},
        {{"Pair", 0, 2, 11}, "Pair 1, Pair 2 \u2026 \u00b7 2 settings"},
        {{"Audio", 0, 1, 3}, "Volume / devices \u00b7 1 setting"},
        {{"Binds Profiles", 0, 0, 11}, "Manage binds profiles \u00b7 0 settings"},
        {{"Nowhere", 0, 12, 11}, "12 settings"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(category_entry_help(c.entry, view.view), c.help) << c.entry.name;
}

TEST_F(SettingsCategoriesPage, TheFilterIgnoresLetterCase)
{
    // The state lives in raw memory, made by the init function and ended by the destroy function,
    // so the test must call both and use the reference only in between. The alignas is needed
    // because a plain byte array has no alignment guarantee for the type.
    alignas(CategoriesPageState) unsigned char storage[sizeof(CategoriesPageState)];
    init_categories_page_state(storage);
    auto& s = *reinterpret_cast<CategoriesPageState*>(storage);
    for (const char* name : {"Display", "Video", "Audio", "Profiles", "Binds Profiles", "Debug"})
        s.categories.push_back({name, 0, 0, 0});
    // The "o" search finds exactly four rows, which still fit on one page, while the empty search
    // keeps all six and needs two.
    const std::vector<std::pair<std::string, std::vector<std::int32_t>>> cases = {
        {"VID", {1}}, {"", {0, 1, 2, 3, 4, 5}}, {"PROFILES", {3, 4}}, {"xyz", {}}, {"o", {1, 2, 3, 4}},
    };
    for (const auto& [query, rows] : cases) {
        s.search_text = query;
        filter_category_rows(s);
        EXPECT_EQ(s.rows, rows) << query;
        EXPECT_EQ(s.page_label,
                  rows.empty() ? "Page 0 / 0" : "Page 1 / " + std::to_string(rows.size() > 4 ? 2 : 1));
    }
    destroy_categories_page_state(storage);
}

TEST_F(SettingsCategoriesPage, FiveEntriesOnTwoPages)
{
    open(kSettingsCategoriesPage, 0);
    EXPECT_EQ(label(400), "Settings");
    EXPECT_EQ(std::string(widget(402).placeholder), "Search categories...");
    // The search narrows the page to this file's own categories, so the counts below do not depend
    // on what else is registered.
    search("zq");
    EXPECT_EQ(label(401), "5 categories");
    EXPECT_EQ(label(403), "Page 1 / 2");
    // None of the five names is in the rank table, so they sort by their bytes: Five, Four, One,
    // Three, Two. The fifth goes to the next page.
    EXPECT_EQ(label(500), "Zq Five");
    EXPECT_EQ(help(500), "Alpha, Beta, Gamma \u2026 \u00b7 4 settings");
    EXPECT_EQ(label(501), "Zq Four");
    EXPECT_EQ(label(502), "Zq One");
    EXPECT_EQ(help(502), "Single \u2026 \u00b7 1 setting");
    EXPECT_EQ(label(503), "Zq Three");
    EXPECT_EQ(widget(500).kind, 6);
    EXPECT_EQ(action(widget(500).on_activate),
              (std::vector<std::int64_t>{1, category_page_ids().at("Zq Five"), 0}));
    EXPECT_TRUE(widget(500).on_left.empty());
    // On the first page there is nothing to turn back to, so 404 has no action; on the last page
    // the same holds for 405.
    EXPECT_TRUE(widget(404).on_activate.empty());
    press("next_tab");
    EXPECT_EQ(label(403), "Page 2 / 2");
    EXPECT_EQ(label(500), "Zq Two");
    EXPECT_EQ(widget(501).kind, 0);
    EXPECT_EQ(widget(503).kind, 0);
    EXPECT_TRUE(widget(405).on_activate.empty());
    EXPECT_EQ(widget(404).on_activate.type, 10);
    EXPECT_EQ(widget(404).on_activate.value, -1);
    // With one row on the page, moving up reaches the search box and moving down goes straight to
    // 430, past the three empty slots.
    EXPECT_EQ(widget(500).nav_up, 402u);
    EXPECT_EQ(widget(500).nav_down, 430u);
}

TEST_F(SettingsCategoriesPage, NoMatchFocusesBack)
{
    open(kSettingsCategoriesPage, 0);
    search("no category has this");
    EXPECT_EQ(label(401), "0 categories");
    EXPECT_EQ(label(403), "Page 0 / 0");
    for (std::uint32_t id = 500; id < 504; ++id)
        EXPECT_EQ(widget(id).kind, 0);
    // No row is left to hold the focus, so it moves to the back button and the player still has
    // something to press.
    EXPECT_EQ(ui().focus, 430u);
}

TEST_F(SettingsCategoriesPage, ChoosingAnEntryPushesItsPageWithThePlayer)
{
    open(kSettingsCategoriesPage, 0);
    ctx().page_mode = kPageModeMainMenu;
    // Both names contain the search text. Profiles has rank 8 and Binds Profiles 11, so they come
    // in this order.
    search("profiles");
    EXPECT_EQ(label(401), "2 categories");
    EXPECT_EQ(label(500), "Profiles");
    EXPECT_EQ(label(501), "Binds Profiles");
    search("zq one");
    EXPECT_EQ(label(401), "1 category");
    // Confirm acts on the focused widget, so the test stops here if the single match did not take
    // the focus.
    ASSERT_EQ(ui().focus, 500u);
    press("confirm");
    EXPECT_EQ(top(), category_page_ids().at("Zq One"));
    EXPECT_EQ(label(400), "Zq One");
    press("back");
    EXPECT_EQ(top(), kSettingsCategoriesPage);
    // The search text outlives the visit to the other page, so the player comes back to the same
    // short list.
    EXPECT_EQ(state().search_text, "zq one");
}

TEST_F(SettingsCategoriesPage, ThePauseOverlayHidesSavesAndAddsLocalPlayers)
{
    open(kSettingsCategoriesPage, 0);
    search("saves");
    EXPECT_EQ(label(500), "Saves");
    EXPECT_EQ(help(500), "Save slot management \u00b7 1 setting");
    ctx().page_mode = kPageModePauseOverlay;
    // The search still says "saves" and only the mode has changed. One frame is enough to drop the
    // entry, so the list follows the mode while the page stays open.
    frame();
    EXPECT_EQ(label(401), "0 categories");
    search("local");
    EXPECT_EQ(label(500), "Local Players");
    EXPECT_EQ(action(widget(500).on_activate), (std::vector<std::int64_t>{1, 0x80002, 0}));
}

} // namespace
