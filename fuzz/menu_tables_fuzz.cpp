// Reads the menus' tables from the input as the front end's start does, through a core pack
// holding it as tables/music.sexp: the songs table, then the song look-ups and texts, the
// owned list and the menu jukebox over what was read. The same text is also the records
// screen's four tables (tournaments, opponents, pilots, identities), read into its names
// and faces, the dealers' stock file, whose list never outgrows its id bound, and the help
// menu's topic table, whose selection and choices stay within the items read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/records/records_screen.h"
#include "frontend/shops/dealer_stock.h"
#include "frontend/town/help_menu.h"
#include "fuzz_support.h"
#include "music/jukebox.h"
#include "music/music_choice.h"
#include "music/songs.h"
#include "packs/cook_plan.h"
#include "packs/cook_plan_entry.h"
#include "packs/pack_builder.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "packs/pack_writer.h"
#include "ui/ui.h"

namespace {

class SilentPort final : public MusicPort {
public:
    bool has_audio() const override { return false; }
    bool is_playing() const override { return false; }
    std::int32_t current_track() const override { return -1; }
    void play(std::int32_t, bool, float) override {}
    std::int32_t cadence() const override { return 60; }
};

constexpr std::string_view kSongsFile = "tables/music.sexp";
constexpr std::string_view kRecordTables[] = {"tables/tournaments.sexp", "tables/opponents.sexp",
                                              "tables/pilots.sexp", "tables/identities.sexp"};

// The smallest core pack a library opens: the plan that names it alone and the songs entry.
bool write_menu_pack(std::string_view songs, const std::string& packs, const std::string& data,
                     std::string& error)
{
    PackBuilder builder;
    builder.add_entry(pack_kind_sexp, kPackNoId, kSongsFile,
                      std::vector<std::uint8_t>(songs.begin(), songs.end()));
    for (const std::string_view name : kRecordTables)
        builder.add_entry(pack_kind_sexp, kPackNoId, name,
                          std::vector<std::uint8_t>(songs.begin(), songs.end()));
    for (const std::string_view name : {std::string_view(kDealerStockFile), std::string_view(kHelpMenuFile)})
        builder.add_entry(pack_kind_sexp, kPackNoId, name,
                          std::vector<std::uint8_t>(songs.begin(), songs.end()));
    CookPlan plan;
    plan.packs.push_back(PackPlan{"core", {}});
    const std::uint64_t hash = pack_plan_hash(plan, plan.packs[0]);
    builder.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(plan));
    std::uint64_t size = 0;
    return write_pack_file(builder, pack_file_path(packs, "core"), data, hash, size, error);
}

// The data folder beside the packs folder, made once.
const std::string& menu_folder()
{
    static const std::string folder = [] {
        const std::string path = qt_fuzz::scratch_folder() + "/menu_tables";
        qt_fuzz::write_plain(path + "/data/manifest.sexp", "(manifest)\n");
        std::filesystem::create_directories(path + "/packs");
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string packs = menu_folder() + "/packs";
    const std::string data_folder = menu_folder() + "/data";
    std::string error;
    PackLibrary library;
    if (!write_menu_pack(std::string_view(reinterpret_cast<const char*>(data), size), packs, data_folder,
                         error) ||
        !library.open(data_folder, packs, error)) {
        __builtin_trap(); // nothing of the input can stop the pack from being written and opened
    }
    Ui ui;
    ui.packs = &library;
    ui.file_packs[std::string(kSongsFile)] = "core";
    Jukebox jukebox;
    const bool read = read_songs(jukebox, ui, error);
    if (read != (jukebox.songs.size() == kSongCount))
        std::abort();
    for (std::size_t i = 0; i < jukebox.songs.size(); ++i) {
        if (jukebox.songs[i].id != static_cast<std::int32_t>(i) || jukebox.songs[i].bio.size() > 31)
            std::abort();
        (void)song_caption(jukebox.songs[i]);
        (void)song_credit_text(jukebox, static_cast<std::int32_t>(i));
    }
    std::array<std::uint8_t, 210> flags;
    flags.fill(1);
    std::array<std::int32_t, kOwnedSongLimit> owned{};
    if (owned_songs(jukebox, flags, owned) > kOwnedSongLimit)
        std::abort();
    SilentPort port;
    for (std::int32_t key = 0; key < 4; ++key)
        select_song(jukebox, port, key, 1.0f);

    // Every tournament's fixed opponent is an id of the input's opponents, so each look-up
    // runs; whatever the input, there is one name and one face pair per tournament.
    for (const std::string_view name : kRecordTables)
        ui.file_packs[std::string(name)] = "core";
    FrontEnd front_end;
    front_end.schedule.tournaments.resize(RecordsScreen::kTournaments);
    for (std::int32_t i = 0; i < RecordsScreen::kTournaments; ++i)
        front_end.schedule.tournaments[std::size_t(i)].fixed_opponent = i;
    RecordsScreen screen;
    read_tournaments(front_end, ui, screen);
    const std::size_t tournaments = std::size_t(RecordsScreen::kTournaments);
    if (screen.names.size() != tournaments || screen.pilot_faces.size() != tournaments ||
        screen.machine_faces.size() != tournaments)
        std::abort();

    ui.file_packs[kDealerStockFile] = "core";
    std::vector<DealerStock> stock;
    dealer_stock_load(ui, stock);
    if (stock.size() > std::size_t(kDealerStockMaxId) + 1)
        std::abort();
    const std::vector<DealerStock> first = stock;
    dealer_stock_load(ui, stock);
    if (stock != first)
        std::abort(); // a list once read is kept

    // Every topic opened and every folder left again: the selection is always an item of
    // the current folder and the level stays 0..2.
    ui.file_packs[kHelpMenuFile] = "core";
    std::vector<HelpMenuItem> items;
    help_menu_items_load(ui, items);
    HelpMenuState menu;
    std::int32_t practice_kind = -1;
    for (std::size_t step = 0; step < 4 * items.size() + 4; ++step) {
        menu.cursor[std::size_t(menu.level)] = std::int32_t(step % 5);
        const std::int32_t m = help_menu_selected(menu, items);
        if (m >= 0 && (std::size_t(m) >= items.size() || items[std::size_t(m)].parent != menu.parent))
            std::abort();
        if (step % 3 == 2)
            (void)help_menu_back(menu, items);
        else
            (void)help_menu_choose(menu, items, step % 2 == 0, practice_kind);
        if (menu.level < 0 || menu.level >= kHelpLevels || practice_kind < -1 || practice_kind > 3)
            std::abort();
    }
    return 0;
}
