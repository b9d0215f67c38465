/*
 * Fills a ModelStand from the viewer's layout tables and, on the first good call, from the game's
 * packs. read_model_viewer_layout resets the per-screen state, copies the tables, picks the
 * place's row and then loads the manifest, fighter table and textures. Two flags in the stand
 * steer it: failed makes later calls stop after the reset, and ready keeps the pack work from
 * running twice. Table readers log their own message, so callers just pass false upward.
 */
#include "ui/stand/model_viewer_layout.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include <SDL3/SDL_log.h>

#include "model/scene_textures.h"
#include "packs/pack_library.h"
#include "ui/layouts/ui_layout.h"
#include "ui/stand/model_stand.h"
#include "ui/ui.h"

namespace {

constexpr std::string_view kViewerFile = "model_viewer";
constexpr std::string_view kViewerPlaces = "model_viewer_places";
constexpr std::string_view kViewerCameras = "model_viewer_cameras";
constexpr std::string_view kViewerPartPlaces = "model_viewer_part_places";
constexpr std::string_view kViewerClassPoints = "model_viewer_class_points";
constexpr std::size_t kViewerPlaceValues = 5;
// Ten values make up a camera row, but just the three from column 7 on are read here.
constexpr std::size_t kViewerCameraValues = 10;
constexpr std::size_t kViewerLightColumn = 7;
// Spread b begins 216 values into its table, so that table needs at least 216 + 36 = 252 values.
constexpr std::size_t kViewerSpreadBStart = 216;
constexpr std::size_t kViewerPartPlaceValues = 6;
constexpr std::int32_t kViewerTextureSet = 1557;
constexpr const char* kViewerBattlePack = "battle";
constexpr std::string_view kViewerPointSets[] = {"model_viewer_points_a", "model_viewer_points_b",
                                                 "model_viewer_points_c", "model_viewer_points_d"};

// A string_view need not end in a null, so the length goes to the format as an int precision.
void viewer_missing(std::string_view table)
{
    SDL_Log("model stand: no %.*s in ui/layouts/model_viewer.sexp (re-extract ui)", int(table.size()),
            table.data());
}

// Checks the length once so that callers can index up to need without further tests; extra values
// are accepted. Null means the message is already logged.
const LayoutTable* viewer_values(Ui& ui, std::string_view table, std::size_t need)
{
    const LayoutTable* found = ui_find_table(ui, kViewerFile, table);
    if (found == nullptr || found->values.size() < need) {
        viewer_missing(table);
        return nullptr;
    }
    return found;
}

// An unknown name gives -1, which stand_class_point answers with the origin.
std::int32_t viewer_point_set(const std::string& name)
{
    for (std::size_t k = 0; k < std::size(kViewerPointSets); ++k)
        if (name == kViewerPointSets[k])
            return std::int32_t(k);
    return -1;
}

// Stops at the first bad table, so one message is logged. Tables read before it stay written,
// which is why the caller marks the whole stand failed.
bool viewer_tables_read(Ui& ui, ModelStand& stand)
{
    const LayoutTable* places = viewer_values(ui, kViewerPlaces, ModelStand::kPlaces * kViewerPlaceValues);
    if (places == nullptr)
        return false;
    for (std::size_t p = 0; p < ModelStand::kPlaces; ++p)
        for (std::size_t i = 0; i < kViewerPlaceValues; ++i)
            stand.places[p][i] = float(places->values[p * kViewerPlaceValues + i]);
    const LayoutTable* cameras = viewer_values(ui, kViewerCameras, ModelStand::kPlaces * kViewerCameraValues);
    if (cameras == nullptr)
        return false;
    // The direction is stored as read and normalised later in stand_light. Place 2 takes values
    // 27, 28 and 29.
    for (std::size_t p = 0; p < ModelStand::kPlaces; ++p)
        for (std::size_t i = 0; i < 3; ++i)
            stand.light_dirs[p][i] = float(cameras->values[p * kViewerCameraValues + kViewerLightColumn + i]);
    return read_model_viewer_floats(ui, "model_viewer_spread_a", stand.spread_a, 0) &&
           read_model_viewer_floats(ui, "model_viewer_spread_b", stand.spread_b, kViewerSpreadBStart) &&
           read_model_viewer_ints(ui, "model_viewer_fit_body", stand.fit_body) &&
           read_model_viewer_ints(ui, "model_viewer_fit_leg", stand.fit_leg) &&
           read_model_viewer_ints(ui, "model_viewer_fit_arm", stand.fit_arm) &&
           read_model_viewer_ints(ui, "model_viewer_fit_back", stand.fit_back);
}

bool viewer_places_read(Ui& ui, ModelStand& stand)
{
    const LayoutTable* part_places = ui_find_table(ui, kViewerFile, kViewerPartPlaces);
    const LayoutTable* points = ui_find_table(ui, kViewerFile, kViewerClassPoints);
    if (part_places == nullptr || points == nullptr || points->strings.size() < ModelStand::kPlaces) {
        std::fputs("model stand: no D_00242038 or D_00242648 (re-extract ui)\n", stderr);
        return false;
    }
    stand.part_places.clear();
    const std::vector<double>& v = part_places->values;
    // Only full rows are kept: 13 values give two rows and the last value is dropped. The row
    // count therefore varies, and model_stand_draw_parts checks fit_row against it.
    for (std::size_t at = 0; at + kViewerPartPlaceValues <= v.size(); at += kViewerPartPlaceValues) {
        std::array<float, 6>& row = stand.part_places.emplace_back();
        for (std::size_t i = 0; i < kViewerPartPlaceValues; ++i)
            row[i] = float(v[at + i]);
    }
    for (std::size_t p = 0; p < ModelStand::kPlaces; ++p)
        stand.class_point_sets[p] = viewer_point_set(points->strings[p]);
    return true;
}

// Once per run: what every load and draw of the stand reads from the packs.
bool viewer_stand_prepare(Ui& ui, ModelStand& stand)
{
    // This text is what gets logged when there is no pack library, because the null test then ends
    // the condition before a loader can replace it.
    std::string error = "no pack library";
    if (ui.packs == nullptr || !pack_load_manifest(ui.packs->core(), stand.manifest, error) ||
        !pack_load_fighter_table(ui.packs->core(), stand.fighters, error)) {
        SDL_Log("model stand: %s", error.c_str());
        return false;
    }
    texture_name_map_fill(stand.texture_names, stand.manifest, {kViewerTextureSet});
    // A missing battle pack only means no machine textures up front.
    if (const PackFile* battle = ui.packs->get(kViewerBattlePack, error); battle != nullptr) {
        if (ui.renderer != nullptr)
            scene_textures_preload(*ui.renderer, stand.textures, stand.texture_names, *battle);
        ui.packs->erase(kViewerBattlePack);
    }
    // The stand's own build row, empty for now. It must remain the last row:
    // model_stand_begin_load writes each request into builds.back() and the load plan uses the
    // last index.
    FighterBuild& own = stand.fighters.builds.emplace_back();
    own.body = -1;
    own.leg = -1;
    own.weapons[0] = own.weapons[1] = own.weapons[2] = own.weapons[3] = -1;
    own.colour = 0;
    own.sticker = -1;
    own.name.clear();
    return true;
}

// Truncated toward zero; a value beyond int32 takes the nearest end, NaN 0.
std::int32_t viewer_int(double value)
{
    // NaN is the one value unequal to itself. It has to be caught first, since both range tests
    // are false for it and converting it to an integer is undefined.
    if (!(value == value))
        return 0;
    if (value <= double(INT32_MIN))
        return INT32_MIN;
    if (value >= double(INT32_MAX))
        return INT32_MAX;
    return std::int32_t(value);
}

} // namespace

bool read_model_viewer_floats(Ui& ui, std::string_view table, std::array<float, 36>& out, std::size_t start)
{
    const LayoutTable* found = viewer_values(ui, table, start + out.size());
    if (found == nullptr)
        return false;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = float(found->values[start + i]);
    return true;
}

// The output is cleared after the check, so a failed read leaves the old values in place.
bool read_model_viewer_ints(Ui& ui, std::string_view table, std::vector<std::int32_t>& out)
{
    const LayoutTable* found = viewer_values(ui, table, 1);
    if (found == nullptr)
        return false;
    out.clear();
    for (const double value : found->values)
        out.push_back(viewer_int(value));
    return true;
}

void read_model_viewer_layout(Ui& ui, ModelStand& stand, unsigned int place)
{
    // The reset comes before the failed test, so even a failed stand drops the machine pointers
    // and slots of the previous screen.
    stand.build_changed = false;
    stand.machine = nullptr;
    stand.single_machine = nullptr;
    stand.single_kind = -1;
    stand.dragging = false;
    stand.highlighted = -1;
    stand.place = place < unsigned(ModelStand::kPlaces) ? std::int32_t(place) : 0;
    for (StandSlot& slot : stand.slots)
        slot = StandSlot{};
    stand.drag_rect = SpriteRect{340.0f, 96.0f, 640.0f, 330.0f, -1};
    if (stand.failed)
        return;

    // The tables are read again on every call that gets here, also when the stand is already
    // ready.
    if (!viewer_tables_read(ui, stand) || !viewer_places_read(ui, stand)) {
        stand.failed = true;
        return;
    }
    // Row columns are x, y, z, yaw and spin. They can be taken only after the tables are read, as
    // the first call has no rows before that.
    const std::array<float, 5>& row = stand.places[std::size_t(stand.place)];
    stand.machine_yaw = row[3];
    stand.spin = row[4];
    stand.machine_pos = {row[0], row[1], row[2]};
    // The manifest and fighter table must not be filled again here: a load still running on its
    // thread reads both through pointers.
    if (stand.ready)
        return;
    if (!viewer_stand_prepare(ui, stand)) {
        stand.failed = true;
        return;
    }
    // Set last, because loading and drawing test ready before they use the manifest, builds or
    // light tables.
    stand.ready = true;
}
