/*
 * Builds the text of the sample folder's tables in memory; no file is read or written. Most
 * functions return one table as a string, and front_end_start_tables and game_tables pair such
 * strings with file names, the second filling its gaps from the first. No mutable state is shared,
 * but rows refer to each other by id across functions, so builds, graph addresses, states,
 * tournaments and rules have to change together. Only motion_set_text and game_tables vary with a
 * seed.
 */
#include "make_sample_data/sample_tables.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "make_sample_data/sample_garage.h"
#include "make_sample_data/sample_sounds.h"

namespace {

std::string g9(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(static_cast<float>(value)));
    return text;
}

// Breaks the line before the first value and before each 32nd after it. The leading break matters:
// some headings in collision_grid_text end in a ; comment, which would otherwise swallow the
// numbers. An empty vector gives an empty string.
std::string index_runs(const std::vector<int>& values)
{
    std::string out;
    for (std::size_t k = 0; k < values.size(); ++k) {
        out += k % 32 == 0 ? "\n    " : " ";
        out += std::to_string(values[k]);
    }
    return out;
}

// The versus fight's stock machines are builds 1081 to 1083, so the builds tables run that
// far; past the first two sample builds the rows repeat them. A story fight's own machine is
// the build after the fighter table's rows, numbered as the loadout after the last, so the
// table has a row for every loadout, the garage's machine included.
constexpr int kSampleBuildRows = kSampleGarageMachine;

// Starts at row 2, since fighter_assets_text writes rows 0 and 1 itself, and includes the garage's
// machine as the last. The repeats copy the first number too, so row 1082 begins with 0 and row
// 1083 with 1; only its place in the list tells a row from its copies.
std::string fighter_build_rows()
{
    std::string out;
    for (int row = 2; row <= kSampleGarageMachine; ++row) {
        out += row % 2 == 0 ? "  (0 0 0 (weapons 0 -1 -1 -1) 0 -1 \"Sample One\")\n"
                            : "  (1 1 1 (weapons 0 -1 -1 -1) 1 -1 \"Sample Two\")\n";
    }
    return out;
}

// Pairs parts the way the builds table does: even ids take body 0 on legs 0, odd ids body 1 on
// legs 1, each with weapon 0 on arm A. Change both alternations together. The loop stops one short
// of kSampleGarageMachine because the last row takes that id, so the ids have no gap or duplicate.
std::string gantrek_rows()
{
    std::string out;
    for (int row = 0; row < kSampleBuildRows; ++row) {
        out += "(gantrek (id " + std::to_string(row) + ")" +
               (row % 2 == 0 ? " (body 0 0) (leg 0 0) (weapon (arm_a 0 0)))\n"
                             : " (body 1 0) (leg 1 0) (weapon (arm_a 0 0)))\n");
    }
    // The garage's machine, past the fighters' builds: with its chip it is complete.
    return out + "(gantrek (id " + std::to_string(kSampleGarageMachine) +
           ") (body 0 0) (leg 0 0) (chip 0 0) (weapon (arm_a 0 0)))\n";
}

// The parts shop's stock. A day without a schedule row reads row 0 of every list, so row
// 0 holds ids that every tab's table has; rows 1 to 7 are one tab each (body, leg, arm,
// back, option, colour, sticker). Chips and machines likewise, with a negative id ending
// the chips and skipped among the machines.
std::string shop_stock_rows()
{
    // The machine row has its negative id between machines 0 and 1, so a reader that stopped there
    // instead of skipping it would miss machine 1. Rows 6 and 7 name ids from colors.sexp and
    // stickers.sexp.
    return ";; shop_stock: made-up stock of the parts shop\n"
           "(parts (id 0) (items (0 0) (1 0)))\n"
           "(parts (id 1) (items (0 0) (1 0) (-1 0)))\n"
           "(parts (id 2) (items (1 0) (0 0)))\n"
           "(parts (id 3) (items (0 0)))\n"
           "(parts (id 4) (items (0 0)))\n"
           "(parts (id 5) (items (0 0)))\n"
           "(parts (id 6) (items (1 0) (2 0)))\n"
           "(parts (id 7) (items (0 0) (1 0)))\n"
           "(chip (id 0) (items (0 0) (0 10) (-1 0)))\n"
           "(gantrek (id 0) (items (0 0) (-1 0) (1 0)))\n";
}

} // namespace

// Only selector 0, the first stage by day, is filled in. The other seven still get a row, with -1
// for model and collision and both lists empty. By the header's formula selector 5 is stage 2 at
// night, 2 * 2 + 1.
std::string stage_scene_text(const SampleIds& ids)
{
    std::string out = ";; stage_scene: per stage selector (stage * 2 + night), made-up sample data.\n"
                      ";; Positions are in the port frame.\n"
                      "(lod-distances (mid 120) (far 200))\n";
    for (int selector = 0; selector < 8; ++selector) {
        const bool used = selector == 0;
        out += "(stage (selector " + std::to_string(selector) + ") (name \"" +
               (used ? std::string("Sample yard day") : "unused " + std::to_string(selector)) + "\")\n";
        out += "  (model-set " + std::to_string(used ? ids.stage_model : -1) + ")  ; sample\n";
        out += "  (collision " + std::to_string(used ? ids.collision : -1) + ")  ; sample\n";
        out += "  (entry-points  ; sample\n";
        if (used) {
            // The points face half a turn apart; -3.14159274 is minus pi as a float in nine
            // digits. They lie within the floor of collision_grid_text, which reaches 32 each way,
            // and match the ends of the curves in route_graph_text.
            out += "    (point -20 0 -0 (yaw -0))\n    (point 20 0 -0 (yaw -3.14159274))\n";
        }
        out += "  )\n  (objects  ; sample\n";
        if (used) {
            out += "    (object (model " + std::to_string(ids.stage_model) +
                   ") (layer 2) (submit 1) (animate 0) (lods 0 0 0) (zones 1 0 0 0 0))\n";
        }
        out += "  ))\n";
    }
    return out;
}

// Node ids are addresses, not indices, as the extraction writes them.
std::string sv_graphs_text()
{
    // The root at 0x2000 has two children, set out to x 0.5 and -0.5. Nodes are joined by address
    // alone, so a changed address must change in the parent's child list too, and the root's also
    // in the leg-graphs row of fighter_assets_text.
    return ";; sv_graphs: made-up articulation graph nodes, port frame; see\n"
           ";; make_sample_data; roots by class are in fighter_assets.sexp\n"
           "(node 0x2000 (type 0) (flags 0x0) (track 0)\n"
           "  (translate 0 1 0) (rotate 0 0 0)\n"
           "  (matrix 0) (spheres -1) (remap -1) (f34 0)\n"
           "  (children 0x2040 0x2080))\n"
           "(node 0x2040 (type 1) (flags 0x40) (track 1)\n"
           "  (translate 0.5 0.5 0) (rotate 0 0 0)\n"
           "  (matrix 1) (spheres -1) (remap -1) (f34 0)\n"
           "  (children weapon))\n"
           "(node 0x2080 (type 1) (flags 0x0) (track 2)\n"
           "  (translate -0.5 0.5 0) (rotate 0 0 0)\n"
           "  (matrix 2) (spheres -1) (remap -1) (f34 0)\n"
           "  (children))\n";
}

// Lists such as the models are read by position, entry 0 for class 0, so a class without an asset
// is written as -1 or 0 and not left out. Both builds carry weapon 0 on arm A and nothing else, so
// the lists of the other three slots need only one such entry.
std::string fighter_assets_text(const SampleIds& ids)
{
    const std::string b0 = std::to_string(ids.body_models[0]), b1 = std::to_string(ids.body_models[1]);
    const std::string l0 = std::to_string(ids.leg_models[0]), l1 = std::to_string(ids.leg_models[1]);
    const std::string lm = std::to_string(ids.leg_motion), bm = std::to_string(ids.body_motion);
    const std::string block = std::to_string(ids.weapon_block);
    std::string out =
        ";; fighter_assets: made-up asset ids and tables of two builds (repeated) on two leg classes.\n"
        ";; Weapon slots: 0 arm A, 1 arm B, 2 back A, 3 back B.\n";
    out += "(body-models " + b0 + " " + b1 + ")  ; by body class\n";
    out += "(body-sticker-models -1 -1)\n";
    out += "(leg-models " + l0 + " " + l1 + ")  ; by leg class\n";
    out += "(arm-a-models " + std::to_string(ids.arm_model) +
           ")\n(arm-b-models -1)\n(back-a-models -1)\n(back-b-models -1)\n";
    out += "(arm-a-blocks " + block + ")\n(arm-b-blocks 0)\n(back-a-blocks 0)\n(back-b-blocks 0)\n";
    out += "(leg-graphs 0x2000 0x2000)\n(arm-a-graphs 0x0)\n(arm-b-graphs 0x0)\n";
    // The game reads one leg motion per leg class, all 21 of them.
    out += "(leg-motions";
    for (int leg = 0; leg < 21; ++leg) {
        out += " " + lm;
    }
    out += ")\n(body-motions " + bm + " " + bm + ")\n";
    out += "(arm-a-motions -1 -1 -1 -1)\n(arm-b-motions -1 -1 -1 -1)\n(arm-motion-class 0)\n";
    out += "(part-paints  ; ids by colour, by leg class\n  (leg 0 " + std::to_string(ids.leg_textures) +
           ")\n  (leg 1)\n)\n";
    out += "(motion-timing  ; [leg class][slot]: enabled phase-a phase-b phase-end, ticks\n";
    for (int leg = 0; leg < 2; ++leg) {
        out += "  (leg " + std::to_string(leg) + "\n    (1 0 15 30)\n    (0 0 0 0))\n";
    }
    out += ")\n(leg-radius  ; [leg class]: two floats, the second is used\n  (0 1 1.5)\n  (1 1 2)\n)\n";
    out += "(leg-root-motion  ; [leg class]: walk run, 0 none\n  (0 0.5 1)\n  (1 0.25 0.75)\n)\n";
    out += "(leg-attachments  ; (leg n asset (a.x a.y a.z selector b.x b.y b.z) x 14), port frame\n";
    for (int leg = 0; leg < 2; ++leg) {
        out += "  (leg " + std::to_string(leg) + " -1";
        for (int a = 0; a < 14; ++a) {
            // Attachment 5, for example, is (1.25 1 -0.625 2 0 0 0), the selector being 5 % 3. The
            // minus is applied to the int a, so attachment 0 prints 0 and not -0.
            out +=
                "\n    (" + g9(a * 0.25) + " 1 " + g9(-a * 0.125) + " " + std::to_string(a % 3) + " 0 0 0)";
        }
        out += ")\n";
    }
    // The same muzzle point, 0 0.25 1.5 on node 0, is written again as stream 0 of the weapon
    // block below; keep the two equal.
    out += ")\n(weapon-muzzles  ; attach stream 0: (asset (x y z node) ...), port frame\n  (" + block +
           " (0 0.25 1.5 0))\n)\n";
    out += "(weapon-blocks  ; (block asset (points n) (stream k ...) x 4 [(frames ...)] [(clip ...)])\n"
           "  (block " +
           block +
           " (points 1)\n    (stream 0 (0 0.25 1.5 0))\n    (stream 1)\n    (stream 2)\n    (stream 3)\n"
           "    (frames 0 9)\n"
           "    (clip 0\n"
           "      (channel 1 0x3f (scale (none) (none) (none)) (rotate (curve 0x4000 (times 0 30) (values 0 "
           "0.5)) (curve 0x0 (times) (values 0)) (curve 0x0 (times) (values 0))) (translate (curve 0x0 "
           "(times) (values 0)) (curve 0x4000 (times 0 15 30) (values 0 0.25 0)) (curve 0x0 (times) (values "
           "0))))))\n)\n";
    out += "(body-classes  ; by body record\n  (0 0 \"Sample body A\")\n  (1 1 \"Sample body B\")\n)\n";
    out += "(leg-classes  ; by leg record\n  (0 0 \"Sample legs A\")\n  (1 1 \"Sample legs B\")\n)\n";
    out += "(arm-classes  ; by arm record\n  (0 0 \"Sample arm\")\n)\n";
    out += "(back-classes  ; by back record, -1 none\n  (0 -1 \"\")\n)\n";
    // Rows 0 and 1 are written here and fighter_build_rows goes on from row 2 with copies of these
    // two lines, so an edit to either belongs there as well.
    out += "(builds  ; (row body leg (weapons a b c d) colour sticker name)\n"
           "  (0 0 0 (weapons 0 -1 -1 -1) 0 -1 \"Sample One\")\n"
           "  (1 1 1 (weapons 0 -1 -1 -1) 1 -1 \"Sample Two\")\n" +
           fighter_build_rows() + ")\n";
    return out;
}

// Marks the cells the floor touches, then writes them with the triangles and refs. A cell holds
// the index in refs where its run starts. All marked cells share the one run 0, 1, -1, so a 0
// stands for both triangles and -1 for an empty cell.
std::string collision_grid_text(std::int32_t asset)
{
    // A floor of two triangles at y 0 over the whole yard, so the fighters stand wherever they
    // walk on it and shots meet it. It is bucketed into the cells and columns it lies in, with
    // one more all round since the segment lookups land up to a cell off, and into both layers
    // whose boundary it lies on.
    std::vector<int> cells(4096, -1), floor_cells(1024, -1);
    const int middle = kSampleGridCells / 2 * kSampleGridCellXz;
    // The grid's middle is 16 * 4 = 64 units from its corner, so first is (64 - 32) / 4 - 1 = 7
    // and last is (64 + 32) / 4 = 24, one cell beyond the floor's 8 to 23 on each side. A
    // kSampleFloorHalf above 60 would push these out of 0 to 31, and the writes below out of their
    // rows.
    const int first = (middle - kSampleFloorHalf) / kSampleGridCellXz - 1;
    const int last = (middle + kSampleFloorHalf) / kSampleGridCellXz;
    for (int x = first; x <= last; ++x) {
        for (int z = first; z <= last; ++z) {
            // These are layers 1 and 2. With layers 8 high about the origin, they span -8 to 0 and
            // 0 to 8, and meet at the floor's height.
            for (int y = kSampleGridLayers / 2 - 1; y <= kSampleGridLayers / 2; ++y)
                cells[(x * kSampleGridLayers + y) * kSampleGridCells + z] = 0;
            // z runs fastest in both tables, as the headings in the text say: column (7, 7) is
            // floor cell 7 * 32 + 7 = 231, and its cell in layer 1 is (7 * 4 + 1) * 32 + 7 = 935.
            floor_cells[x * kSampleGridCells + z] = 0;
        }
    }
    const std::string a = std::to_string(asset);
    const std::string h = std::to_string(kSampleFloorHalf);
    // The triangles share the diagonal from x 32, z -32 to x -32, z 32, and so cover the square
    // once. The minus signs are put in front of h as text, so kSampleFloorHalf has to be positive.
    const std::string triangles = "\n    (-" + h + " 0 -" + h + " " + h + " 0 -" + h + " -" + h + " 0 " + h +
                                  " 0 1 0 1001)\n    (" + h + " 0 -" + h + " " + h + " 0 " + h + " -" + h +
                                  " 0 " + h + " 0 1 0 1001)";
    // Dimensions and cell sizes are literals here, as are the vector sizes above (32 * 4 * 32 =
    // 4096 and 32 * 32 = 1024), so a change to the grid constants has to be repeated in both
    // places. The floor lists hold the same triangles in the same order, which lets the same refs
    // serve them.
    return ";; collision grid " + a + " (made up), see make_sample_data\n(collision-grid (asset " + a +
           ")\n  (dims 32 4 32) (cell 4 8 4)\n  (centre-original 0 0 0)  ; the grid's own frame: z not "
           "negated\n"
           "  (surface-bits 0x1 0x2 0x4 0x8 0x10 0x20 0x40 0x80 0x100 0x200 0x400)  ; by type % 1000\n"
           "  (triangles  ; v0 v1 v2 normal (port frame), type" +
           triangles + ")\n  (cells  ; first ref of each [x][y][z] cell, -1 none" + index_runs(cells) +
           ")\n  (refs  ; triangle indices, each cell's run ended by -1" + index_runs({0, 1, -1}) +
           ")\n  (floor-triangles" + triangles + ")\n  (floor-cells  ; [x][z]" + index_runs(floor_cells) +
           ")\n  (floor-refs" + index_runs({0, 1, -1}) + "))\n";
}

// The seed changes one rotation value and nothing else, from 0.05 to 0.11 in steps of 0.01. Seed 9
// leaves 2 and writes 0.0700000003; seeds that differ by a multiple of 7 give the same text.
std::string motion_set_text(std::int32_t asset, std::uint32_t seed)
{
    const std::string sway = g9(0.05 + (seed % 7) * 0.01);
    const std::string a = std::to_string(asset);
    std::string slot_clips;
    // Clip 0 is the only clip written, so each slot has to name it. The list's length and the
    // slots count in the text come from the same constant and stay in step.
    for (int k = 0; k < kSampleMotionSlots; ++k)
        slot_clips += " 0";
    return ";; motion set " + a + " (made up), port frame, see make_sample_data\n(motion-set (asset " + a +
           ") (slots " + std::to_string(kSampleMotionSlots) + ") (tracks 2)\n  (slot-clips" + slot_clips +
           ")\n  (clip 0\n"
           "    (track 0 (flags 0x7e0)\n"
           "      (rotate\n        (curve 0x4000 (times 0 30) (values 0 " +
           sway +
           " 0))\n        (curve 0x0 (times) (values 0))\n        (curve 0x0 (times) (values 0)))\n"
           "      (translate\n        (curve 0x0 (times) (values 0))\n"
           "        (curve 0x4000 (times 0 15 30) (values 0 0.25 0 0))\n        (curve 0x0 (times) (values "
           "0))))\n"
           "    (track 1 (flags 0x0) (null))))\n";
}

// The states table: one row per front-end state, named as the front end knows them;
// menus at 60 updates a second, the fights at 30.
std::string states_text()
{
    // The position is the state id, so a name put in the middle would shift all after it. The
    // tests below count on 6, 42 and 47 being battle, free_play and test_drive, and on 21 and 40
    // being title and title_return; trigger row 0 counts on 22, name_entry, and 8, club_wired.
    static const char* const kNames[] = {
        "adjust",        "attract_demo",  "attract_movie",  "area_select",    "assemble",     "replay",
        "battle",        "unused_battle", "club_wired",     "records_check",  "ending_data",  "ending",
        "secret_movies", "garage",        "hangar",         "wild_machines",  "key_config",   "save_load",
        "logo",          "pepper_talk",   "sonic_amp",      "title",          "name_entry",   "net_lobby",
        "day_advance",   "opening_movie", "options",        "plus_tech",      "new_game",     "record",
        "result",        "save_menu",     "schedule",       "media_playlist", "dealer",       "sound_config",
        "spec_gantrek",  "credits",       "stock_module",   "system",         "title_return", "town_map",
        "free_play",     "keep_sv",       "vs_area_select", "sound_logo",     "save_files",   "test_drive",
    };
    std::string text = ";; states: made-up state rows\n(boot (id 158))\n";
    char row[192];
    for (int id = 0; id <= 160; ++id) {
        std::string name;
        if (id < 48)
            name = kNames[id];
        else if (id <= 157) {
            char talk[16];
            // A talk is named by its state id in hex: 48 gives talk_30, the name of the script in
            // sample_text.cpp, and 157 gives talk_9d.
            std::snprintf(talk, sizeof talk, "talk_%02x", unsigned(id));
            name = talk;
        } else
            name = id == 158 ? "vantorel_logo" : id == 159 ? "none" : "pc_config";
        // The fights may pause, also when a pad is lost; only the title and its return
        // (which hand the music over to each other) have music of their own.
        const bool fight = id == 6 || id == 42 || id == 47;
        const int music = id == 21 || id == 40 ? kSampleTitleTrack : -1;
        // One flag sets three fields, so a fight gets 30, 1 and 1 and any other state 60, 0 and 0.
        // A longer name or field must still fit the 192 bytes, since snprintf cuts off the end of
        // the row, closing brackets first.
        std::snprintf(
            row, sizeof row,
            "(state (id %d) (name \"%s\") (cadence %d) (pause_allowed %d) (restart 0x28) (music %d) "
            "(pad_pause %d))\n",
            id, name.c_str(), fight ? 30 : 60, fight ? 1 : 0, music, fight ? 1 : 0);
        text += row;
    }
    return text;
}

// The songs table: 81 made-up songs without waves.
std::string songs_text()
{
    std::string text = ";; music: made-up songs\n";
    for (int id = 0; id < 81; ++id)
        text += "(song (id " + std::to_string(id) + ") (wave -1) (title \"Song " + std::to_string(id) +
                "\") (artist \"Sample\"))\n";
    return text;
}

// Each tournament has opponent 0 as its fixed opponent, so opponents.sexp must keep that row. All
// eight pools are -1, in step with the empty opponent_pools.sexp.
std::string road_tournaments_text()
{
    std::string text =
        ";; tournaments: made up by make_sample_data; the road's first three have a rule each\n";
    for (int id = 0; id < kSampleTournaments; ++id) {
        // The test on id keeps the index inside the three entries of kSampleRoadRules. Tournaments
        // 0, 1 and 2 get rules 0, 22 and 23, and those from 3 on rule 5, which admits no machine
        // of the player's.
        const int rule = id < 3 ? kSampleRoadRules[id] : 5;
        char row[256];
        std::snprintf(
            row, sizeof row,
            "(tournament (id %d) (name \"CUP %d\") (rule %d) (night %d) (level_min 0) (level_max 9)\n"
            "  (regular_quota 1) (max_opponents 1) (fixed_opponent 0) (reserve_pool -1)\n"
            "  (pools -1 -1 -1 -1 -1 -1 -1 -1))\n",
            id, id, rule, id == 1 ? 1 : 0);
        text += row;
    }
    return text;
}

std::string road_rules_text()
{
    // Rule 0, the road's first tournament's, admits an armed machine of body class 0 on any
    // legs within their load, or a rental; the others admit no machine of the player's.
    std::string text = ";; tournament rules: made up by make_sample_data\n";
    // There has to be a row for each rule that road_tournaments_text names; the highest is 23, so
    // 24 rows just reach it. Body 1 has class 1, so the odd builds do not meet rule 0.
    for (int id = 0; id < kSampleRules; ++id)
        text += "(rule (id " + std::to_string(id) + ") (name \"RULE " + std::to_string(id) +
                "\") (subtitle \"\") (entry_fee " + std::to_string(kSampleEntryFee) +
                ") (weight_min 0) (weight_max 99999) " +
                (id == 0 ? "(body_class 0) (leg_classes 8 -1 -1 -1) (extra 2))\n"
                         : "(body_class -1) (leg_classes -1 -1 -1 -1) (extra 0))\n");
    return text;
}

std::string road_triggers_text()
{
    // The numbers are state ids from states_text: 0x16 is 22, name_entry, 0x8 is club_wired, and
    // the state it starts, 0x30, is 48, talk_30. The later rows use 0x9f, which is 159, the state
    // named none.
    std::string text = ";; event_triggers: made up by make_sample_data\n"
                       "(trigger (id 0) (state 0x30) (src 0x16) (dst 0x8) (prereq_first 0) (prereq_last 0)\n"
                       "  (repeat 0) (predicate -1) (tournament -1) (stage -1) (rule -1) (night -1)\n"
                       "  (enabled 1) (background 0) (cast 0 1 -1 -1 -1 -1) (music -1) (volume 1.0))\n";
    // No source or destination state: the rest never match a step.
    for (int id = 1; id < kSampleTriggers; ++id)
        text += "(trigger (id " + std::to_string(id) +
                ") (state 0x9f) (src -1) (dst -1) (prereq_first 0) (prereq_last 0)\n"
                "  (repeat 1) (predicate 75) (tournament 56) (stage 4) (rule 28) (night 2)\n"
                "  (enabled 1) (background 6) (cast -1 -1 -1 -1 -1 -1) (music -1) (volume 1.0))\n";
    return text;
}

std::string road_barks_text()
{
    std::string text =
        ";; barks: made up by make_sample_data; anyone may say each kind, no request is kept\n";
    for (const char* rule : {"speaker-rule", "chance-human", "chance-fixed-opponent", "chance-ai"}) {
        text += "(" + std::string(rule);
        for (int kind = 0; kind < kSampleBarkKinds; ++kind)
            text += " 0";
        text += ")\n";
    }
    return text + "(ranker-defeat-scripts 0x0 0x0 0x0)\n";
}

std::string road_days_text()
{
    // The shops' rows of a day are left to their defaults, as the shop tests rely on them.
    std::string text = ";; day schedule: made up by make_sample_data; tournament d on day d in slot d, for\n"
                       ";; the first three days\n";
    for (int day = 0; day < kSampleDays; ++day) {
        // The fourth slot is the chips shop's stock row: row 0, every day.
        int slots[4] = {-1, -1, -1, 0};
        // Only slots 0 to 2 can be written here, so the shop's slot keeps its 0. Day 1 becomes -1
        // 1 -1 0, and day 3 and later -1 -1 -1 0.
        if (day < 3)
            slots[day] = day;
        char row[256];
        std::snprintf(row, sizeof row, "(day (id %d) (tournament %d %d %d %d))\n", day, slots[0], slots[1],
                      slots[2], slots[3]);
        text += row;
    }
    return text;
}

// A table without sample rows still gets an entry with a ; comment as its text, so its name is in
// the list. Opponent 0 refers to pilot 0, so those two rows belong together.
std::vector<std::pair<std::string, std::string>> front_end_start_tables()
{
    return {
        {"states.sexp", states_text()},
        {"music.sexp", songs_text()},
        {"event_triggers.sexp", ";; no event triggers in the sample\n"},
        {"tournaments.sexp", ";; no tournaments in the sample\n"},
        {"tournament_rules.sexp", ";; no tournament rules in the sample\n"},
        {"day_schedule.sexp", ";; no schedule in the sample\n"},
        {"opponent_pools.sexp", ";; no opponent pools in the sample\n"},
        {"tournament_groups.sexp", ";; no tournament groups in the sample\n"},
        {"teams.sexp", ";; no teams in the sample\n"},
        {"identities.sexp", ";; no identities in the sample\n"},
        {"colors.sexp", ";; colors: made-up paints of the parts shop\n"
                        "(color (id 0) (name \"Plain\") (price 0))\n"
                        "(color (id 1) (name \"Rust\") (price 300))\n"
                        "(color (id 2) (name \"Sand\") (price 450))\n"},
        {"stickers.sexp", ";; stickers: made-up stickers of the parts shop\n"
                          "(sticker (id 0) (name \"Star\") (price 200))\n"
                          "(sticker (id 1) (name \"Bolt\") (price 350))\n"},
        {"shop_stock.sexp", shop_stock_rows()},
        {"opponents.sexp", "(opponent (id 0) (pilot 0) (loadout 1) (ai_profile 2) (level 3))\n"},
        {"pilots.sexp", "(pilot (id 0) (team 5))\n"},
        {"gantreks.sexp", gantrek_rows()},
        {"bodies.sexp", "(body (id 0) (body_class 0) (weight (curve 10 0 0 0 -1)))\n"},
        {"legs.sexp", "(leg (id 0) (geometry 0) (weight (curve 20 0 0 0 -1)))\n"},
        {"arm_weapons.sexp", "(weapon (id 0) (weight (curve 5 0 0 0 -1)))\n"},
        {"back_weapons.sexp", "(weapon (id 0) (weight (curve 6 0 0 0 -1)))\n"},
        {"chips.sexp", "(chip (id 0) (weight (curve 1 0 0 0 -1)))\n"},
        {"options.sexp", "(option (id 0) (weight 0.5))\n"},
    };
}

std::vector<std::pair<std::string, std::string>> game_tables(std::uint32_t seed)
{
    std::string ai;
    for (int id = 0; id < 42; ++id) {
        ai += "(ai_transition_probs_normal (id " + std::to_string(id) + ") (thresholds 1 2 3 4 5))\n";
        ai += "(ai_transition_probs_alternate (id " + std::to_string(id) + ") (thresholds 5 4 3 2 1))\n";
    }
    for (int id = 0; id < 12; ++id) {
        ai += "(ai_selection_profiles (id " + std::to_string(id) + ") (cells";
        for (int c = 0; c < 25; ++c) {
            // The remainder keeps each cell within the 42 transition ids written above: profile 11
            // starts at 33, reaches 41 at cell 8 and goes on from 0 at cell 9.
            ai += " " + std::to_string((id * 3 + c) % 42);
        }
        ai += "))\n";
    }
    for (int id = 0; id < 20; ++id) {
        ai += "(ai_stat_bands (id " + std::to_string(id) + ") (boost " + std::to_string(1 + id % 3) +
              ") (dodge 1))\n";
    }
    // One row for each value of a signed byte, 256 in all, negative levels included.
    for (int level = -128; level < 128; ++level) {
        ai += "(ai_level_timing_profiles (level " + std::to_string(level) + ") (timers 30 30 30 30 30 30))\n";
    }
    ai += "(ai_transition_result_map (states 0 2 6 12 14))\n(ai_search_move_weights (weights 5 3))\n";
    std::string rand = ";; rand_table: made-up random values\n(rand-table";
    // Unsigned arithmetic wraps modulo 2 to the 32nd, so overflow is defined and a seed gives the
    // same table each time. With seed 0 the state starts at 7.
    std::uint32_t state = seed * 2246822519u + 7;
    for (int k = 0; k < 0x7ff; ++k) {
        state = state * 1664525u + 1013904223u;
        // Keeps the top 15 bits, so values run from 0 to 32767. The low bits are dropped because
        // in a generator of this kind they repeat after a short period.
        rand += (k % 16 == 0 ? "\n  " : " ") + std::to_string(state >> 17);
    }
    rand += ")\n";
    std::vector<std::pair<std::string, std::string>> tables = {
        {"bodies.sexp",
         "(body (id 0) (body_class 0) (weight (curve 10 0 0 0 -1)) (durability (curve 3000 0 0 0 -1)))\n"
         "(body (id 1) (body_class 1) (weight (curve 12 0 0 0 -1)) (durability (curve 3500 0 0 0 -1)))\n"},
        // Either pair of legs carries any sample machine.
        {"legs.sexp",
         "(leg (id 0) (geometry 0) (weight (curve 20 0 0 0 -1)) (durability (curve 500 0 0 0 -1))\n"
         "  (capacity (curve 100 0 0 0 -1)))\n"
         "(leg (id 1) (geometry 1) (weight (curve 24 0 0 0 -1)) (durability (curve 600 0 0 0 -1))\n"
         "  (capacity (curve 100 0 0 0 -1)))\n"},
        // A plain cannon on Sample One's arm A: one straight shot a pull, its muzzle cue the
        // ordinary one, no shot look.
        {"arm_weapons.sexp",
         "(weapon (id 0) (geometry 0) (weight (curve 5 0 0 0 -1)) (behavior 0) (delivery 0)\n"
         "  (muzzle_fx 0) (shot_model 255) (refire_frames 10) (shot_life 40) (shot_speed 2)\n"
         "  (beam_length 2) (shots_min 1) (damage_min 20) (resource_min 30))\n"},
        {"back_weapons.sexp", "(weapon (id 0) (weight (curve 6 0 0 0 -1)))\n"},
        {"chips.sexp", "(chip (id 0) (weight (curve 1 0 0 0 -1)))\n"},
        {"options.sexp", "(option (id 0) (weight 0.5))\n"},
        {"gantreks.sexp", gantrek_rows()},
        {"stage_lighting.sexp",
         "(lighting (selector 0) (fog (kind 1) (colour 0x304050) (start 20) (end 400))\n"
         "  (light (direction 0.5 -1 0.25) (colour 0xffffff) (diffuse 1) (ambient 0.3))\n"
         // Missing, the gamma levels read as 0 and would turn every lit colour white.
         "  (tint 255 255 255 255) (gamma (low 0 0 0) (high 255 255 255)))\n"},
        {"stage_props.sexp",
         "(stage-props (selector 0) (placements (prop (model 1))))\n"
         "(asset-sets (props 350 350 350 350 350 350 350 350) (craft 351 351) (sky 352 352))\n"
         "(route (address 0x100) (segment (0 0 0) (1 0 0) (2 0 0) (3 0 0)))\n"},
        {"tournaments.sexp", road_tournaments_text()},
        {"tournament_rules.sexp", road_rules_text()},
        {"day_schedule.sexp", road_days_text()},
        // Beating the road's first tournament's fixed opponent wins the first trophy.
        {"trophies.sexp", ";; trophies: made up by make_sample_data\n(trophy-map (0 0))\n"},
        {"event_triggers.sexp", road_triggers_text()},
        {"barks.sexp", road_barks_text()},

        {"scene_cameras.sexp", "(scene 0 (camera (duration 10)))\n"},
        {"camera_rails.sexp", "(rails 0 (points (0 5 -20) (10 5 -20)) (zones (0 2)))\n"},
        {"ai.sexp", ai},
        {"opponents.sexp", "(opponent (id 0) (pilot 0) (loadout 1) (ai_profile 2) (level 3))\n"},
        {"pilots.sexp", "(pilot (id 0) (team 5))\n"},
        {"identities.sexp", ";; no identities in the sample\n"},
        {"reaction_profiles.sexp", ";; no reaction profiles in the sample\n"},
        {"rand_table.sexp", rand},
        {"effects.sexp", ";; effects: made-up particle effects, the least a fight loads\n"
                         "(particle (id 0) (life 1) (scale 0.5) (color 1 1 1 1) (scale_curve (0 1) (1 2)))\n"
                         "(effect (id 61) (name \"spark\") (emitter 0x2 0))\n"
                         "(effect-set (id 78) (effects 61))\n"},
    };
    // Adds only the files this list does not have yet: states, music, opponent pools, tournament
    // groups, teams, colours, stickers and shop stock. For the other names the entry above wins.
    // The name is compared before the pair is moved, as it could not be relied on afterwards.
    for (auto& start : front_end_start_tables()) {
        const bool present = std::any_of(tables.begin(), tables.end(),
                                         [&](const auto& table) { return table.first == start.first; });
        if (!present)
            tables.push_back(std::move(start));
    }
    return tables;
}

// A curve of one segment takes 3 * 1 + 1 = 4 points. Node 0 runs straight from x -20 to 20 and
// node 1 returns through control points at z -5, so each ends where the other starts. Links hold
// node indices, not the id bytes.
std::string route_graph_text(std::int32_t asset)
{
    const std::string a = std::to_string(asset);
    return ";; ENPT route graph " + a +
           " (made up), see make_sample_data\n"
           ";; node: table index, the id bytes (+0, +1), kind (+2), links as node indices,\n"
           ";; the spline's segment count and its points (start, then control, control, end a\n"
           ";; segment), port frame\n"
           "(enpt (asset " +
           a +
           ") (selectors 0) (nodes 2)\n"
           "  (node (index 0) (id 0 0) (kind 1)\n    (links 1)\n    (segments 1)\n"
           "    (points\n      -20 0 0  -10 0 0  10 0 0\n      20 0 0))\n"
           "  (node (index 1) (id 1 0) (kind 1)\n    (links 0)\n    (segments 1)\n"
           "    (points\n      20 0 0  10 0 -5  -10 0 -5\n      -20 0 0)))\n";
}
