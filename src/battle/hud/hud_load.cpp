/*
 * Brings the HUD to the state a fight starts from. hud_load is the entry: until it has once
 * succeeded it reads the layout files into a temporary HudTables, copies them into the fixed
 * arrays of HudLayout and reads the identity tables. On every call that gets past this it puts the
 * texture sets in use, primes the fighters, resets the per-fight and bark fields and reads the
 * bark table again. The World must already hold the fight's fighters, because the starting gauge
 * values are taken from them.
 */
#include "battle/hud/hud_load.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include <SDL3/SDL_log.h>

#include "battle/hud/barks_table_load.h"
#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_fighter_values.h"
#include "battle/hud/identity_tables_read.h"
#include "battle/hud/layout_table_read.h"
#include "battle/hud/truncate_toward_zero.h"
#include "packs/pack_library.h"
#include "ui/sprites/ui_textures.h"
#include "ui/ui.h"
#include "world/world.h"

namespace hud {

namespace {

// The texture sets the HUD draws from, put in use at every fight start.
constexpr std::int32_t kHudTextureSets[] = {1649, 1650, 1651};

// Both file reads are handed the same two lists, so a table is looked up by name and not by file.
// The lists go away when hud_tables_load returns, which is why copy_layout copies everything out.
struct HudTables {
    std::vector<std::string> names;
    std::vector<HudLayoutTable> tables;

    const HudLayoutTable* find(std::string_view name) const { return hud_find_table(names, tables, name); }
};

template <std::size_t N>
void copy_rows(const HudTables& read, std::string_view name, HudLayoutRows<N>& out)
{
    if (const HudLayoutTable* table = read.find(name)) {
        // Rows past N are dropped, and places past the end of a short table keep what they had: 20
        // rows for 18 places copy 18, while 10 rows leave the last 8 alone.
        const std::size_t n = std::min(table->rows.size(), N);
        std::copy_n(table->rows.begin(), n, out.begin());
    }
}

void copy_weapon_rows(const HudTables& read, HudLayout& layout)
{
    const HudLayoutTable* table = read.find("hud_weapon_layouts");
    if (table == nullptr)
        return;
    const std::size_t n = std::min(table->rows.size(), kWeaponLayoutGroups * kWeaponLayoutRows);
    // Row 23 goes to group 1, place 1. The cap on n keeps the group index below
    // kWeaponLayoutGroups.
    for (std::size_t k = 0; k < n; ++k)
        layout.weapon_layouts[k / kWeaponLayoutRows][k % kWeaponLayoutRows] = table->rows[k];
}

template <std::size_t N>
void copy_ints(const HudTables& read, std::string_view name, std::array<std::int32_t, N>& out)
{
    if (const HudLayoutTable* table = read.find(name)) {
        // The same clipping as in copy_rows, but on the table's number list, with each double
        // converted on its way to an integer.
        const std::size_t n = std::min(table->values.size(), N);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = truncate_toward_zero(table->values[i]);
    }
}

template <std::size_t N>
void copy_floats(const HudTables& read, std::string_view name, std::array<float, N>& out)
{
    if (const HudLayoutTable* table = read.find(name)) {
        const std::size_t n = std::min(table->values.size(), N);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = nearest_float(table->values[i]);
    }
}

// Group k takes values W k to W k + W - 1 where the table has them all; a trailing part
// group is ignored.
template <std::size_t W, std::size_t N, typename T, typename Convert>
void copy_groups(const std::vector<double>& values, std::array<std::array<T, W>, N>& out, Convert convert)
{
    // The size test asks for the whole group before any of it is read: with W 2 and 5 values,
    // groups 0 and 1 are filled, and group 2 would need 6, so the loop ends.
    for (std::size_t k = 0; k < N && values.size() >= W * (k + 1); ++k) {
        for (std::size_t j = 0; j < W; ++j)
            out[k][j] = convert(values[W * k + j]);
    }
}

template <std::size_t N>
void copy_cell_pairs(const HudTables& read, std::string_view name, std::array<CellPair, N>& out)
{
    if (const HudLayoutTable* table = read.find(name))
        copy_groups(table->values, out, truncate_toward_zero);
}

void copy_cloak_arrows(const HudTables& read, HudLayout& layout)
{
    if (const HudLayoutTable* table = read.find("hud_cloak_arrows"))
        copy_groups(table->values, layout.cloak_arrows, nearest_float);
}

void copy_vs_empty_views(const HudTables& read, HudLayout& layout)
{
    // Each absent table is named, and one alone is not used.
    const HudLayoutTable* xs = read.find("vs_empty_view_x");
    const HudLayoutTable* ys = read.find("vs_empty_view_y");
    if (xs == nullptr || ys == nullptr)
        return;
    std::vector<double> sequence = xs->values;
    sequence.insert(sequence.end(), ys->values.begin(), ys->values.end());
    copy_groups(sequence, layout.vs_empty_view, nearest_float);
}

void copy_layout(const HudTables& read, HudLayout& layout)
{
    copy_rows(read, "hud_layout_1p", layout.layout_1p);
    copy_rows(read, "hud_layout_2p", layout.layout_2p);
    copy_rows(read, "hud_layout_4p", layout.layout_4p);
    copy_weapon_rows(read, layout);
    copy_rows(read, "hud_vs_marks_1view", layout.vs_marks_1view);
    copy_rows(read, "hud_vs_marks_2view", layout.vs_marks_2view);
    copy_ints(read, "hud_ammo_digits_1view_left", layout.ammo_digits_1view_left);
    copy_ints(read, "hud_ammo_digits_1view_right", layout.ammo_digits_1view_right);
    copy_ints(read, "hud_ammo_digits_left", layout.ammo_digits_left);
    copy_ints(read, "hud_ammo_digits_4view_right", layout.ammo_digits_4view_right);
    copy_ints(read, "hud_ammo_digits_2view_right", layout.ammo_digits_2view_right);
    copy_cell_pairs(read, "hud_meter_walk_cells", layout.meter_walk_cells);
    copy_cell_pairs(read, "hud_meter_bar_cells", layout.meter_bar_cells);
    copy_cell_pairs(read, "hud_meter_speed_cells", layout.meter_speed_cells);
    copy_cell_pairs(read, "hud_meter_jump_cells", layout.meter_jump_cells);
    copy_cloak_arrows(read, layout);
    copy_floats(read, "hud_view_switch_dx", layout.view_switch_dx);
    copy_floats(read, "hud_view_switch_dworld", layout.view_switch_dworld);
    // This table's content is in sprites rather than rows, so copy_rows would find nothing; the
    // list is taken whole, without a cap.
    if (const HudLayoutTable* table = read.find("battle_sprites"))
        layout.battle_sprites = table->sprites;
    copy_vs_empty_views(read, layout);
}

void fighters_prime(HudState& hud, const World& world)
{
    // Primes every slot, whatever fighter it holds, so nothing of the last fight stays in any of
    // them.
    for (int slot = 0; slot < kHudFighterSlots; ++slot) {
        const FighterSlot& fighter = world.fighters[slot];
        HudFighter& shown = hud.fighters[std::size_t(slot)];
        // Must come before the assignments below, which it would otherwise wipe. It also drops old
        // readout lines, lock boxes and timers.
        shown = HudFighter{};
        // Shown and target start equal, with timer and span at 0, so the gauge starts at the
        // fighter's value instead of climbing from 0. Points are treated the same way.
        shown.durability_shown = shown.durability_target = hud_durability(fighter);
        shown.points_shown = shown.points_target = hud_points(fighter);
        for (int k = 0; k < kHudWeaponSlots; ++k)
            shown.weapon_shown[std::size_t(k)] = hud_weapon_ammo(fighter, k);
        // Taken from the fighter, so that the heading does not start from 0 when the fighter's
        // value is something else.
        shown.heading = hud_heading_value(fighter);
    }
}

// The countdown, fade, banner, versus and quit-box fields as a fight starts them.
void fight_fields_reset(HudState& hud)
{
    hud.tick = 0;
    for (auto& states : hud.lock_states)
        states[0] = states[1] = 0;
    hud.countdown = 0;
    hud.fade_mode = 0;
    hud.fade = 0.0f;
    hud.fade_prev = 0.0f;
    // -1 stands for no slot, since 0 is a real fighter slot.
    hud.banner_slot = -1;
    hud.banner_timer = 0;
    hud.vs_active = false;
    hud.vs_slot_shown.fill(true);
    hud.vs_phase = 0;
    hud.vs_marks_clock = 0.0f;
    hud.vs_mark_index = 0;
    hud.quit_box_open = false;
    hud.quit_box_choice = 1;
    // The text and its built flag are reset together, so that the flag never vouches for an
    // emptied box.
    hud.quit_box = TextBlock{};
    hud.quit_box_built = false;
}

// Leaves bark.barks alone; hud_load deals with the table itself right after this.
void bark_state_reset(BarkState& bark)
{
    bark.bark_active = false;
    bark.bark_choice.fill(kNoBarkChoice);
    // A press or a held combo of the last fight is not this one's.
    bark.talk_advance = false;
    bark.hud_skip = false;
}

} // namespace

bool hud_tables_load(HudState& hud, Ui& ui, std::string& error)
{
    HudTables read;
    // The second file is not read once the first has failed, so error belongs to the read that
    // failed. Nothing is copied into hud.layout unless both succeed.
    if (!layout_table_read(ui, "ui/layouts/hud.sexp", read.names, read.tables, error) ||
        !layout_table_read(ui, "ui/layouts/battle.sexp", read.names, read.tables, error))
        return false;
    copy_layout(read, hud.layout);
    // If this fails the layout is already filled, but tables_loaded stays false, so the next
    // hud_load reads everything again.
    return identity_tables_read(hud, ui, error);
}

bool hud_load(HudState& hud, Ui& ui, const World& world, std::string& error)
{
    // A failure returns before any per-fight state is touched, so the fighters and fields keep
    // their earlier values. The flag is set after success alone, which lets a later fight try
    // again.
    if (!hud.tables_loaded) {
        if (!hud_tables_load(hud, ui, error))
            return false;
        hud.tables_loaded = true;
    }
    for (const std::int32_t set : kHudTextureSets)
        ui_use_texture_set(ui, set, -1);
    fighters_prime(hud, world);
    fight_fields_reset(hud);
    bark_state_reset(hud.bark);
    // Without its bark table the fight runs without barks.
    const bool barks_read = ui.packs != nullptr && barks_table_load(hud.bark.barks, ui.packs->core(), error);
    if (!barks_read) {
        if (ui.packs == nullptr) {
            // Without a library no load ran, so the table of an earlier fight is emptied here and
            // the message is written by hand.
            hud.bark.barks = BarkTable{};
            error = "tables/barks.sexp: no pack library";
        }
        SDL_Log("hud: %s", error.c_str());
        // The caller gets true, so the message is logged and then cleared rather than left behind
        // as if the load had failed.
        error.clear();
    }
    return true;
}

} // namespace hud
