/*
 * Fills an empty or missing folder with a small made-up data set: textures, box models, motion,
 * collision, tables, UI layouts, text, scripts and sounds. make_sample_data checks the folder,
 * then passes one SampleWriter through the steps, which hand it files and, for most of them, a
 * manifest line that names them. The pieces refer to each other by asset ids, texture keys and
 * folder names, so a number changed in one place has to change wherever it is repeated. The seed
 * feeds the noise pictures, the motion text and the game tables. Write errors are looked at once,
 * when the writer finishes at the end.
 */
#include "make_sample_data/sample_data.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "make_sample_data/sample_garage.h"
#include "make_sample_data/sample_models.h"
#include "make_sample_data/sample_pictures.h"
#include "make_sample_data/sample_road_layouts.h"
#include "make_sample_data/sample_sounds.h"
#include "make_sample_data/sample_tables.h"
#include "make_sample_data/sample_text.h"
#include "make_sample_data/sample_ui.h"
#include "make_sample_data/sample_writer.h"
#include "sexp/sexp_quote.h"

namespace {

// One picture of a texture set. The size and alpha also choose the pattern that texture_set draws;
// the pixels are made as RGBA whatever the format says.
struct SamplePicture {
    // Kept as a bare pointer, like format, so the text has to outlive the picture; the callers
    // pass string literals.
    const char* file;
    int width;
    int height;
    const char* format; // what the disc picture would have been
    std::uint8_t alpha;
};

// The id padded to four digits, then the name: 100 and "yard" give "0100_yard". Folder and file
// names are built with it, and model_set's callers repeat its result by hand for the texture
// folder.
std::string stem(std::int32_t asset, const char* name)
{
    // Room enough for any 32-bit id: the longest, -2147483648 with its underscore, takes 13 bytes
    // with the final zero.
    char text[16];
    std::snprintf(text, sizeof text, "%04d_", asset);
    return text + std::string(name);
}

// first_slot: the key of the set's first texture when the Ui puts it in use; -1 names none.
void texture_set(SampleWriter& out, std::int32_t asset, const char* name,
                 const std::vector<SamplePicture>& pictures, std::uint32_t seed, std::int32_t first_slot = -1)
{
    // The set's folder serves twice: as the manifest's dir clause and as the prefix of each
    // picture's path, so the two can't drift apart.
    const std::string dir = "textures/" + stem(asset, name);
    std::string line = "(texture-set (asset " + std::to_string(asset) + ") (source " +
                       bsexp::sexp_quote_string("sample/" + std::string(name) + ".bin+0x0") + ") (dir " +
                       bsexp::sexp_quote_string(dir) + ")";
    // The pictures take consecutive keys from first_slot: a set of two pictures at 602 writes
    // (slots 602 2) and holds keys 602 and 603. The next set has to start at 604 or later.
    if (first_slot >= 0) {
        line += " (slots " + std::to_string(first_slot) + " " + std::to_string(pictures.size()) + ")";
    }
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const SamplePicture& p = pictures[k];
        // Small means at most 4096 pixels, so a 64 by 64 picture still counts and a 128 by 128 one
        // doesn't.
        const bool small = p.width * p.height <= 64 * 64;
        // The first picture is a gradient whatever its alpha, and so is a large opaque one. Of the
        // rest, a small opaque one is noise and a translucent one is bars: in the yard set 00.png
        // is a gradient, while 01.png and 02.png, with alpha 128 and 64, are bars. Adding k to the
        // seed gives each noise picture of a set its own pattern.
        const std::vector<std::uint8_t> rgba =
            k == 0 || (!small && p.alpha == 255)
                ? gradient_picture(p.width, p.height, p.alpha)
                : (p.alpha == 255 ? noise_picture(p.width, p.height, seed + static_cast<std::uint32_t>(k))
                                  : bars_picture(p.width, p.height, 200, 40, 40, p.alpha));
        out.picture(dir + "/" + p.file, p.width, p.height, rgba);
        line += "\n  (texture (index " + std::to_string(k) + ") (file " + bsexp::sexp_quote_string(p.file) +
                ") (size " + std::to_string(p.width) + " " + std::to_string(p.height) + ") (format " +
                p.format + ") (disc-levels 1))";
    }
    // The last bracket closes the set around its texture clauses, so the whole set is one manifest
    // entry.
    out.manifest_line(line + ")");
}

// Writes a box model as a .gltf with its .bin and enters it in the manifest. The texture set is
// given twice, as the id for the manifest and as the folder name for the model's picture path;
// both have to mean the same set, and that set needs a 00.png.
void model_set(SampleWriter& out, std::int32_t asset, const char* folder, const char* name,
               std::int32_t textures, const char* texture_dir, const float (&half)[3])
{
    const std::string base = "models/" + std::string(folder) + "/" + stem(asset, name);
    // The picture path is relative to the .gltf, which lies two folders deep in models/<folder>,
    // so two steps up reach the data folder. The .bin is named without a folder because it lies
    // beside the .gltf, and the name has to equal the one written below.
    const SampleModel model = box_model(asset, half, "../../textures/" + std::string(texture_dir) + "/00.png",
                                        stem(asset, name) + ".bin");
    out.text(base + ".gltf", model.gltf);
    out.bytes(base + ".bin", model.bin);
    out.manifest_line("(model-set (asset " + std::to_string(asset) + ") (source " +
                      bsexp::sexp_quote_string("sample/" + std::string(name) + ".bin+0x0") +
                      ") (slots 0 1) (texture-set " + std::to_string(textures) + ") (file " +
                      bsexp::sexp_quote_string(base + ".gltf") + "))");
}

// Writes one table file and its manifest line. The name goes in without quotes, so it has to be a
// single bare word such as stage-scene.
void table(SampleWriter& out, const char* name, const char* file, const std::string& body)
{
    out.text(file, body);
    out.manifest_line(std::string("(table (name ") + name + ") (file " + bsexp::sexp_quote_string(file) +
                      "))");
}

// Texture keys of the talk's sets, clear of the start sets' and the cast positions'.
constexpr std::int32_t kTalkKeys = 600;
// Used both by the bark's image entry and by the texture set written for it, which have to name
// the same asset.
constexpr std::int32_t kBarkSet = 1690;
// Both portrait images name this one key and differ only in their asset.
constexpr std::int32_t kPortraitKey = 534;

// An image that shows a picture of a texture set instead of a file of its own: slot is the texture
// key and asset the set. The width and height fill both the rect and the sheet clause, so the
// image covers its whole sheet.
struct TalkImage {
    int id;
    int slot;
    int asset;
    int width;
    int height;
};
// The keys have to match the first slots given to the sets further down. Set 1602 starts at
// kTalkKeys + 2 = 602, so id 22 shows its first picture and id 23, at 603, its second; the bark's
// set starts at 604. The sheet sizes aren't the files' pixel sizes: id 22 has a 640 by 480 sheet
// over a 64 by 48 picture.
constexpr TalkImage kTalkImages[] = {
    {22, kTalkKeys + 2, 1602, 640, 480},
    {23, kTalkKeys + 3, 1602, 640, 184},
    {kSamplePortraitImages, kPortraitKey, kSamplePortraitSets, 192, 256},
    {kSamplePortraitImages + 1, kPortraitKey, kSamplePortraitSets + 1, 192, 256},
    {kSampleBarkSprite, kTalkKeys + 4, kBarkSet, 64, 64},
};

// Lets a run go ahead only where there is nothing to mix with or overwrite. A path that names a
// plain file is refused with the same error as a folder with something in it.
bool folder_is_empty_or_missing(const std::string& folder, std::string& error)
{
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        return true;
    }
    // The order matters: is_empty is asked only once the path is known to be a folder. The error
    // code keeps these calls from throwing, and a folder that can't be read is refused.
    if (!std::filesystem::is_directory(folder, ec) || !std::filesystem::is_empty(folder, ec) || ec) {
        error = "sample data: " + folder + " is not an empty folder; nothing was written";
        return false;
    }
    return true;
}

} // namespace

// Returns false with the error set when the folder is refused or the writer fails; the summary is
// set only on success. The folder is checked before the writer exists, so a refusal leaves the
// disk as it was.
bool make_sample_data(const SampleDataOptions& options, std::string& summary, std::string& error)
{
    if (!folder_is_empty_or_missing(options.folder, error)) {
        return false;
    }
    // The same ids go to the sets, the models and the scene and fighter tables, so the tables name
    // assets that are written here.
    const SampleIds ids;
    SampleWriter out(options.folder);
    const std::uint32_t seed = options.seed;

    texture_set(
        out, ids.stage_textures, "yard",
        {{"00.png", 64, 64, "DXT1", 255}, {"01.png", 32, 32, "DXT5", 128}, {"02.png", 16, 8, "DXT5", 64}},
        seed);
    // This one set dresses the bodies, the arm, the object sets and the effect models. They name
    // its folder as the literal "0101_body", which has to stay equal to stem() of this id and
    // name.
    texture_set(out, ids.body_textures, "body", {{"00.png", 16, 16, "P8", 255}}, seed);
    texture_set(out, ids.leg_textures, "legs", {{"00.png", 32, 32, "DXT1", 255}}, seed);
    // These go in by file name alone, with no asset id and no manifest line.
    for (const char* name : {"bump_light", "yurayuraTest", "wave02", "muteki01"}) {
        out.picture(std::string("textures/systemdata/") + name + ".png", 16, 16,
                    gradient_picture(16, 16, 255));
    }

    model_set(out, ids.stage_model, "stages", "yard", ids.stage_textures, "0100_yard",
              {float(kSampleFloorHalf), 1.0f, float(kSampleFloorHalf)});
    for (int k = 0; k < 2; ++k) {
        // The two bodies differ in their middle half size, 1.0 for the first and 1.25 for the
        // second, so they can be told apart by shape.
        model_set(out, ids.body_models[k], "mechs", k == 0 ? "body_a" : "body_b", ids.body_textures,
                  "0101_body", {1.0f, 1.0f + 0.25f * k, 1.0f});
        model_set(out, ids.leg_models[k], "mechs", k == 0 ? "legs_a" : "legs_b", ids.leg_textures,
                  "0102_legs", {0.75f, 1.5f, 0.75f});
    }
    model_set(out, ids.arm_model, "mechs", "arm_a", ids.body_textures, "0101_body", {0.25f, 0.25f, 0.5f});
    // Paired with ids.object_sets by index, so the order of the names decides which asset gets
    // which file name.
    const char* const object_names[] = {"props", "supply_craft", "sky_craft", "stage_objects"};
    for (int k = 0; k < 4; ++k)
        model_set(out, ids.object_sets[k], "objects", object_names[k], ids.body_textures, "0101_body",
                  {1.0f, 1.0f, 1.0f});
    // The effects' model sets besides the fixed set, and their texture sets.
    for (const std::int32_t id : {194, 195, 197, 206, 185, 216}) {
        // The id ends up in the file name twice: 194 gives models/effects/0194_fx_194.gltf.
        const std::string name = "fx_" + std::to_string(id);
        model_set(out, id, "effects", name.c_str(), ids.body_textures, "0101_body", {0.5f, 0.5f, 0.5f});
    }
    for (const std::int32_t id : {1566, 1573, 1567, 1572, 1574, 1583, 1556, 1590}) {
        const std::string name = "fx_" + std::to_string(id);
        texture_set(out, id, name.c_str(), {{"00.png", 16, 16, "DXT1", 255}}, seed);
    }
    for (const std::int32_t motion : {ids.leg_motion, ids.body_motion}) {
        const std::string file = "motion/" + stem(motion, "sample") + ".sexp";
        // Both motion sets get the same seed, and the asset id is passed along with it.
        out.text(file, motion_set_text(motion, seed));
        out.manifest_line("(motion-set (asset " + std::to_string(motion) +
                          ") (source \"sample/motion.bin+0x0\") (slots " +
                          std::to_string(kSampleMotionSlots) + ") (clips 1) (file " +
                          bsexp::sexp_quote_string(file) + "))");
    }
    const std::string grid = "collision/" + stem(ids.collision, "yard") + ".sexp";
    out.text(grid, collision_grid_text(ids.collision));
    // The triangle and floor counts are written by hand and have to agree with the grid that
    // collision_grid_text makes.
    out.manifest_line("(collision-grid (asset " + std::to_string(ids.collision) +
                      ") (source \"sample/yard.bin+0x0\") (triangles 2) (floor 2) (file " +
                      bsexp::sexp_quote_string(grid) + "))");

    table(out, "stage-scene", "tables/stage_scene.sexp", stage_scene_text(ids));
    table(out, "sv-graphs", "tables/sv_graphs.sexp", sv_graphs_text());
    table(out, "fighter-assets", "tables/fighter_assets.sexp", fighter_assets_text(ids));
    // The table's manifest name is its file name up to the first dot, so these names keep the
    // file's spelling, unlike the three above, which have hyphens where their files have
    // underscores.
    for (const auto& [file, body] : game_tables(seed)) {
        const std::string name = file.substr(0, file.find('.'));
        table(out, name.c_str(), ("tables/" + file).c_str(), body);
    }

    // The route-graph loader looks for this name in the pack of stage 0.
    const std::string route = "nav/1687_b00_shinjuku.sexp";
    // The asset id 1687 stands in the file name, the graph's text and the manifest line, and has
    // to be the same in all three.
    out.text(route, route_graph_text(1687));
    out.manifest_line(
        "(nav-graph (asset 1687) (source \"sample/route.bin+0x0\") (nodes 2) (selectors 0) (file " +
        bsexp::sexp_quote_string(route) + "))");

    // Bulk for load tests: each step adds one set of 15 pictures with 5,206,016 pixels in all,
    // about 20.8 MB as raw RGBA. A scale of 0 adds nothing.
    for (int s = 0; s < options.scale; ++s) {
        std::vector<SamplePicture> pictures;
        static const char* const kFiles[] = {"00.png", "01.png", "02.png", "03.png", "04.png",
                                             "05.png", "06.png", "07.png", "08.png", "09.png",
                                             "10.png", "11.png", "12.png", "13.png", "14.png"};
        // The sides grow by 64, from 64 to 896, and the last picture jumps to 1024. Pictures 0, 3,
        // 6, 9 and 12 are translucent; of these the first is still a gradient and the others are
        // bars.
        for (int k = 0; k < 15; ++k) {
            const int side = k == 14 ? 1024 : 64 * (k + 1);
            pictures.push_back({kFiles[k], side, side, k % 3 == 0 ? "DXT5" : "DXT1",
                                k % 3 == 0 ? std::uint8_t(160) : std::uint8_t(255)});
        }
        char name[32];
        // Two digits are a minimum: 7 gives scale_07 and 123 gives scale_123.
        std::snprintf(name, sizeof name, "scale_%02d", s);
        texture_set(out, 1000 + s, name, pictures, seed);
    }

    out.picture("ui/images/common/cursor.png", 16, 16, bars_picture(16, 16, 255, 220, 0, 255));
    out.picture("ui/images/garage/back.png", 64, 32, gradient_picture(64, 32, 255));
    out.picture("ui/images/free/noise.png", 32, 32, noise_picture(32, 32, seed));
    // Gathers the entries of every image below and is written once, after the talk images, so a
    // new image has to be added before that point.
    std::string images = ";; ui images: made-up sample pictures\n"
                         "(standard-image (file \"common/cursor.png\") (screens title))\n"
                         "(image (file \"garage/back.png\") (screens garage))\n"
                         "(image (file \"free/noise.png\"))\n";
    // Label pictures the PC options screen's lettering is cut from: two thin labels of
    // four letters, the ten digits, and one button of four letters with its lit picture.
    struct Label {
        int id;
        int letters;
        bool yellow;
    };
    std::vector<Label> labels = {{1618, 4, false}, {1620, 4, false}, {2108, 4, true}, {2109, 4, true}};
    // Digit n has the id 3734 + n, so 0 to 9 take 3734 to 3743, with one character in each
    // picture.
    for (int digit = 0; digit < 10; ++digit) {
        labels.push_back({3734 + digit, 1, false});
    }
    for (const Label& label : labels) {
        int width = 0, height = 0;
        // label_picture decides the size and fills in width and height, so it has to run before
        // the picture is written with them.
        const std::vector<std::uint8_t> rgba = label_picture(label.letters, label.yellow, width, height);
        const std::string file = "labels/" + std::to_string(label.id) + ".png";
        out.picture("ui/images/" + file, width, height, rgba);
        images +=
            "(image (id " + std::to_string(label.id) + ") (file " + bsexp::sexp_quote_string(file) + "))\n";
    }
    // The fight HUD's gauge pictures, placed by its view layouts (see hud_layout_text).
    const std::pair<int, int> gauges[] = {{kSampleHudFrameSprite, kSampleHudFrameWidth},
                                          {kSampleHudBarSprite, kSampleHudBarWidth}};
    for (const auto& [id, width] : gauges) {
        const std::string file = "hud/" + std::to_string(id) + ".png";
        out.picture("ui/images/" + file, width, kSampleHudGaugeHeight,
                    gradient_picture(width, kSampleHudGaugeHeight, 255));
        images += "(image (id " + std::to_string(id) + ") (file " + bsexp::sexp_quote_string(file) +
                  ") (rect 0 0 " + std::to_string(width) + " " + std::to_string(kSampleHudGaugeHeight) +
                  "))\n";
    }
    // The file names come from the shared table and already hold their folder below ui/images, so
    // the same text serves the path and the entry.
    for (const SamplePauseImage& image : kSamplePauseImages) {
        out.picture(std::string("ui/images/") + image.file, image.width, image.height,
                    solid_picture(image.width, image.height, image.r, image.g, image.b, 255));
        images += "(image (id " + std::to_string(image.id) + ") (file " +
                  bsexp::sexp_quote_string(image.file) + ") (rect 0 0 " + std::to_string(image.width) + " " +
                  std::to_string(image.height) + "))\n";
    }
    // The road screens' pictures, flat colours told apart by their ids.
    for (const SampleFlatImage& image : kSampleRoadImages) {
        // The colour is worked out from the id alone, so whoever knows the id can work out the
        // expected colour again.
        const FlatColour colour = flat_image_colour(image.id);
        const std::string file = "flat/" + std::to_string(image.id) + ".png";
        out.picture("ui/images/" + file, image.width, image.height,
                    solid_picture(image.width, image.height, colour.r, colour.g, colour.b, 255));
        images += "(image (id " + std::to_string(image.id) + ") (file " + bsexp::sexp_quote_string(file) +
                  ") (rect 0 0 " + std::to_string(image.width) + " " + std::to_string(image.height) + "))\n";
    }
    // The talk box's frame pictures (style 0) and the talk's portraits and bark picture: sheet
    // images on texture keys that the talk puts in use from their sets.
    for (const TalkImage& image : kTalkImages) {
        // No file clause and no picture here: the pixels are those of the texture set named by
        // asset, written further down.
        images += "(image (id " + std::to_string(image.id) + ") (slot " + std::to_string(image.slot) +
                  ") (asset " + std::to_string(image.asset) + ") (rect 0 0 " + std::to_string(image.width) +
                  " " + std::to_string(image.height) + ") (sheet " + std::to_string(image.width) + " " +
                  std::to_string(image.height) + "))\n";
    }
    out.text("ui/images.sexp", images);
    // The texture sets every menu screen draws from, put in use when the menus load; the
    // first holds the font picture, at the key text is drawn from.
    const std::string font_set = "textures/" + stem(kSampleFontSet, "menu_font");
    // Written out by hand because texture_set draws only its own patterns, while this set needs
    // the font's glyphs. Its slots clause claims the single key kSampleFontKey.
    out.picture(font_set + "/00.png", kSampleFontWidth, kSampleFontHeight, font_picture());
    out.manifest_line("(texture-set (asset " + std::to_string(kSampleFontSet) +
                      ") (source \"sample/menu_font.bin+0x0\") (dir " + bsexp::sexp_quote_string(font_set) +
                      ") (slots " + std::to_string(kSampleFontKey) +
                      " 1)\n  (texture (index 0) (file \"00.png\") (size " +
                      std::to_string(kSampleFontWidth) + " " + std::to_string(kSampleFontHeight) +
                      ") (format DXT5) (disc-levels 1)))");
    // The three menu sets follow the font's key one by one. Each holds one picture; a second
    // picture in any but the last would take the next set's key.
    texture_set(out, 1685, "menu_common", {{"00.png", 32, 32, "DXT5", 255}}, seed, kSampleFontKey + 1);
    texture_set(out, 1636, "menu_frame", {{"00.png", 16, 16, "DXT1", 255}}, seed, kSampleFontKey + 2);
    texture_set(out, 1637, "menu_marks", {{"00.png", 16, 16, "DXT5", 128}}, seed, kSampleFontKey + 3);
    out.text("ui/layouts/portraits.sexp", portraits_layout_text());
    // What a talk box marks: the common and portrait sets, style 0's frame, the cast's
    // portraits (entered where their cast position puts them) and the bark's picture.
    texture_set(out, 1680, "talk_common", {{"00.png", 16, 16, "DXT5", 255}}, seed, kTalkKeys);
    texture_set(out, 1601, "talk_portraits", {{"00.png", 16, 16, "DXT5", 255}}, seed, kTalkKeys + 1);
    // The only talk set here with two pictures: it fills keys 602 and 603, which is why the bark's
    // set starts at kTalkKeys + 4.
    texture_set(out, 1602, "talk_box_0", {{"00.png", 64, 48, "DXT1", 255}, {"01.png", 64, 16, "DXT5", 160}},
                seed, kTalkKeys + 2);
    // The portrait sets get no first slot, so their manifest lines have no slots clause; their key
    // stands in the image entries instead.
    for (int actor = 0; actor < kSamplePortraitActors; ++actor) {
        const std::string name = "portrait_" + std::to_string(actor);
        texture_set(out, kSamplePortraitSets + actor, name.c_str(), {{"00.png", 24, 32, "DXT5", 255}},
                    seed + static_cast<std::uint32_t>(actor));
    }
    texture_set(out, kBarkSet, "bark_picture", {{"00.png", 16, 16, "DXT1", 255}}, seed, kTalkKeys + 4);
    // The sets the name entry, the club, the schedule and the area select put in use as they
    // open.
    texture_set(out, 1659, "name_entry_set", {{"00.png", 16, 16, "DXT1", 255}}, seed, kTalkKeys + 5);
    // From the name entry on, each set takes the next single key: 605 for the name entry, 606
    // here, up to 609 for the job set.
    texture_set(out, 1643, "club_set", {{"00.png", 16, 16, "DXT1", 255}}, seed, kTalkKeys + 6);
    texture_set(out, 1667, "schedule_set", {{"00.png", 16, 16, "DXT1", 255}}, seed, kTalkKeys + 7);
    texture_set(out, 1639, "area_set", {{"00.png", 16, 16, "DXT1", 255}}, seed, kTalkKeys + 8);
    texture_set(out, 1640, "job_set", {{"00.png", 16, 16, "DXT1", 255}}, seed, kTalkKeys + 9);
    // The sets the rest of the road's screens put in use: the logo, the title, the hangar, the
    // fight's three, the result, the replay, the garage menu, the load screen and the system
    // menu.
    const std::pair<std::int32_t, const char*> road_sets[] = {
        {1653, "logo_set"},        {1673, "title_set"},   {1654, "hangar_set"}, {1649, "fight_set_0"},
        {1650, "fight_set_1"},     {1651, "fight_set_2"}, {1664, "result_set"}, {1663, "replay_set"},
        {1652, "garage_menu_set"}, {1665, "save_set"},    {1672, "system_set"}};
    // The row decides the key, from 610 for the logo to 620 for the system menu, so a row put in
    // the middle moves the keys of all rows after it.
    for (std::size_t k = 0; k < std::size(road_sets); ++k)
        texture_set(out, road_sets[k].first, road_sets[k].second, {{"00.png", 16, 16, "DXT1", 255}}, seed,
                    kTalkKeys + 10 + std::int32_t(k));
    // One screen layout and one timeline, as the UI family writes them.
    const std::string layout = "ui/layouts/title.sexp";
    out.text(layout, title_layout_text());
    // The tables count is a constant kept apart from the layout's text; a table added to the text
    // needs the constant changed as well. The same holds for the layouts below.
    out.manifest_line("(ui-layouts (screen title) (file " + bsexp::sexp_quote_string(layout) + ") (tables " +
                      std::to_string(kSampleTitleTables) + "))");
    const std::string shop_layout = "ui/layouts/wild_machines.sexp";
    out.text(shop_layout, wild_machines_layout_text());
    out.manifest_line("(ui-layouts (screen wild_machines) (file " + bsexp::sexp_quote_string(shop_layout) +
                      ") (tables " + std::to_string(kSampleWildMachinesTables) + "))");
    // The fight HUD's two layout files, the garage screens' two, the story road's screens'
    // and the number fonts'.
    struct LayoutFile {
        // Serves as both the file name and the unquoted screen name in the manifest, so it has to
        // be one bare word.
        const char* screen;
        std::string text;
        int tables;
    };
    const LayoutFile layouts[] = {
        {"hud", hud_layout_text(), kSampleHudTables},
        {"battle", battle_layout_text(), kSampleBattleTables},
        {"garage", garage_layout_text(), kSampleGarageTables},
        {"stock_module", stock_module_layout_text(), kSampleStockTables},
        {"name_entry", name_entry_layout_text(), kSampleNameEntryTables},
        {"club_wired", club_layout_text(), kSampleClubTables},
        {"schedule", schedule_layout_text(), kSampleScheduleTables},
        {"area_select", area_select_layout_text(), kSampleAreaSelectTables},
        {"job", job_layout_text(), kSampleJobTables},
        {"result", result_layout_text(), kSampleResultTables},
        {"replay", replay_layout_text(), kSampleReplayTables},
        {"hangar", hangar_layout_text(), kSampleHangarTables},
        {"save", save_layout_text(), kSampleSaveTables},
        {"system", system_layout_text(), kSampleSystemTables},
        {"model_viewer", model_viewer_layout_text(), kSampleModelViewerTables},
        {"attract", attract_layout_text(), kSampleAttractTables},
        {"pause", pause_layout_text(), kSamplePauseTables},
        {"font", font_layout_text(), kSampleFontLayoutTables},
    };
    // Inside this loop layout is a row of the array and hides the title's path of the same name
    // above.
    for (const LayoutFile& layout : layouts) {
        const std::string file = std::string("ui/layouts/") + layout.screen + ".sexp";
        out.text(file, layout.text);
        out.manifest_line(std::string("(ui-layouts (screen ") + layout.screen + ") (file " +
                          bsexp::sexp_quote_string(file) + ") (tables " + std::to_string(layout.tables) +
                          "))");
    }
    // Taken as std::string so that the literal before it can be joined with +, which two plain
    // char pointers don't allow.
    for (const std::string name : {"level_meter_a", "level_meter_b"}) {
        const std::string timeline = "ui/timelines/" + name + ".sexp";
        out.text(timeline, timeline_text(name));
        out.manifest_line("(ui-timeline (name " + name + ") (file " + bsexp::sexp_quote_string(timeline) +
                          "))");
    }
    // The font picture and its map, and one file of event text lines, as the text family writes them.
    out.picture("text/font.png", kSampleFontWidth, kSampleFontHeight, font_picture());
    // The map belongs to the same font_picture that the menu font set holds, so its glyph
    // positions fit both copies.
    out.text("text/font.sexp", font_map_text());
    out.manifest_line("(font (asset 1684) (source \"sample/font.bin+0x0\") (file \"text/font.png\") (map "
                      "\"text/font.sexp\") (glyphs " +
                      std::to_string(kSampleFontGlyphs) + "))");
    out.text("text/talk.sexp", talk_lines_text());
    // The line count comes from a constant and has to match the text written just above, as do the
    // bark and string counts below.
    out.manifest_line("(text-lines (group talk) (file \"text/talk.sexp\") (lines " +
                      std::to_string(kSampleTalkLines) + "))");
    out.text("text/bark.sexp", bark_lines_text());
    out.manifest_line("(text-lines (group bark) (file \"text/bark.sexp\") (lines " +
                      std::to_string(kSampleBarkLines) + "))");
    out.text("text/strings.sexp", strings_text());
    out.manifest_line("(text-strings (file \"text/strings.sexp\") (strings " +
                      std::to_string(kSampleStrings) + "))");
    // The scripts of talk state 0x30 and of one bark, as the scripts family writes them.
    out.text("scripts/talk_30.sexp", talk_scripts_text());
    out.manifest_line("(scripts (file \"scripts/talk_30.sexp\") (scripts 1))");
    out.text("scripts/bark.sexp", bark_scripts_text());
    out.manifest_line("(scripts (file \"scripts/bark.sexp\") (scripts 1))");
    // One sound-effect bank of two tones, in the form the audio family writes.
    std::string bank =
        ";; sample.bin, SE bank 0: made up by make_sample_data\n"
        "(se-bank (name \"sample\") (bank 0) (asset 1500) (source \"sample/se.bin+0x0\") (volume 1) "
        "(cues 2)";
    const double tones[2] = {440.0, 660.0};
    // Cue 0 is a flat sound and cue 1 a 3D one, since the index is also written as is3d. The
    // leading 0 in the file name gives 00.wav and 01.wav and suits one-digit cues only.
    for (int cue = 0; cue < 2; ++cue) {
        const std::string file = "audio/se/sample/0" + std::to_string(cue) + ".wav";
        // The rate and length are repeated as text below: 4410 frames at 22050 a second last 0.200
        // s. Changing one here means changing the frames, rate and seconds there.
        const std::vector<std::int16_t> samples = tone_samples(22050, 4410, tones[cue], 0.5);
        out.bytes(file, tone_wav(22050, samples));
        bank += "\n  (cue (index " + std::to_string(cue) + ") (file " + bsexp::sexp_quote_string(file) +
                ") (rate 22050) (channels 1) (frames 4410) (seconds 0.200)\n"
                "    (is3d " +
                std::to_string(cue) +
                ") (voices 2) (format xbox-ima-adpcm) (disc-bytes 2520) (riff-size standard) " +
                level_clause(samples) + ")";
    }
    // The bracket closes the bank, which stays open while the cues are added.
    out.text("audio/se/sample.sexp", bank + ")\n");
    out.manifest_line(
        "(se-bank (asset 1500) (source \"sample/se.bin+0x0\") (bank 0) (table \"audio/se/sample.sexp\") "
        "(dir \"audio/se/sample\"))");

    // The seat-driven fighters' fight bank: only the cannon's muzzle cue has a tone, so a
    // fight is heard from its first shot on.
    std::string fight_bank =
        ";; battle_player: made up by make_sample_data\n(se-bank (name \"battle_player\")";
    // Every cue index gets an entry, with or without a sound, so the numbering has no gaps; a
    // silent cue has just its index and voices.
    for (int cue = 0; cue < kSampleFightBankCues; ++cue) {
        fight_bank += "\n  (cue (index " + std::to_string(cue) + ") (voices 4)";
        if (cue == kSampleShotCue) {
            const std::string file = "audio/se/battle_player/" + std::to_string(cue) + ".wav";
            // Half as long as the tones above: 2205 frames at 22050 a second make the 0.100 s
            // written below.
            const std::vector<std::int16_t> samples = tone_samples(22050, 2205, 550.0, 0.5);
            out.bytes(file, tone_wav(22050, samples));
            fight_bank += " (file " + bsexp::sexp_quote_string(file) +
                          ") (rate 22050) (channels 1) (frames 2205) (seconds 0.100) (is3d 1) " +
                          level_clause(samples);
        }
        fight_bank += ")";
    }
    out.text("audio/se/battle_player.sexp", fight_bank + ")\n");
    // Takes the same writer, so it has to come before finish().
    write_sample_menu_sounds(out);

    // The calls above aren't checked one by one; a failure in the writer comes to light here, and
    // its message goes to the caller unchanged.
    if (!out.finish()) {
        error = out.error();
        return false;
    }
    summary = "sample data: " + std::to_string(out.files()) + " files in " + options.folder;
    return true;
}
