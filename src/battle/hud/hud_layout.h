/*
 * Holds the placement data of the HUD in fixed-size arrays, plus one sprite list that can grow.
 * The array sizes are also the limits the loader copies up to, so a table that is too long is cut
 * and one that is too short leaves its last places at zero. Code that draws can therefore index up
 * to these constants without knowing how much was read.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/hud/hud_layout_row.h"
#include "ui/layouts/layout_sprite.h"

namespace hud {

inline constexpr std::size_t kHudLayoutRows = 18;
// The weapon table is one flat list of up to 5 * 22 = 110 rows, so changing kWeaponLayoutRows also
// changes which group a row lands in.
inline constexpr std::size_t kWeaponLayoutGroups = 5;
inline constexpr std::size_t kWeaponLayoutRows = 22;
inline constexpr std::size_t kVsMarkRows = 3;
inline constexpr std::size_t kAmmoDigits = 8;
inline constexpr std::size_t kMeterWalkCells = 15;
inline constexpr std::size_t kMeterBarCells = 7;
inline constexpr std::size_t kMeterSpeedCells = 7;
inline constexpr std::size_t kMeterJumpCells = 12;
inline constexpr std::size_t kCloakArrows = 4;
inline constexpr std::size_t kViewSwitchSteps = 4;
inline constexpr std::size_t kVsEmptyViews = 4;

template <std::size_t N>
using HudLayoutRows = std::array<HudLayoutRow, N>;
using CellPair = std::array<std::int32_t, 2>;

// A plain HudLayoutRow starts with sprite -1, scale 1 and blend 257, the reader's defaults, so the
// rows must be filled explicitly to be zero.
template <std::size_t N>
constexpr HudLayoutRows<N> empty_hud_layout_rows()
{
    HudLayoutRows<N> rows;
    rows.fill(kEmptyHudLayoutRow);
    return rows;
}

// The HUD's screen layout, copied from its layout tables once per HUD. A place no table
// has filled stays zero.
struct HudLayout {
    // hud_layout_table picks one of these three by view_layout, and callers use the same row index
    // in each, so their rows must stay in the same order.
    HudLayoutRows<kHudLayoutRows> layout_1p = empty_hud_layout_rows<kHudLayoutRows>();
    HudLayoutRows<kHudLayoutRows> layout_2p = empty_hud_layout_rows<kHudLayoutRows>();
    HudLayoutRows<kHudLayoutRows> layout_4p = empty_hud_layout_rows<kHudLayoutRows>();
    // Row k of its table is group k / 22, place k % 22.
    std::array<HudLayoutRows<kWeaponLayoutRows>, kWeaponLayoutGroups> weapon_layouts = {
        empty_hud_layout_rows<kWeaponLayoutRows>(), empty_hud_layout_rows<kWeaponLayoutRows>(),
        empty_hud_layout_rows<kWeaponLayoutRows>(), empty_hud_layout_rows<kWeaponLayoutRows>(),
        empty_hud_layout_rows<kWeaponLayoutRows>()};
    HudLayoutRows<kVsMarkRows> vs_marks_1view = empty_hud_layout_rows<kVsMarkRows>();
    HudLayoutRows<kVsMarkRows> vs_marks_2view = empty_hud_layout_rows<kVsMarkRows>();
    std::array<std::int32_t, kAmmoDigits> ammo_digits_1view_left{};
    std::array<std::int32_t, kAmmoDigits> ammo_digits_1view_right{};
    std::array<std::int32_t, kAmmoDigits> ammo_digits_left{};
    std::array<std::int32_t, kAmmoDigits> ammo_digits_4view_right{};
    std::array<std::int32_t, kAmmoDigits> ammo_digits_2view_right{};
    // In the cell tables, pair k comes from values 2k and 2k + 1 of a flat list.
    std::array<CellPair, kMeterWalkCells> meter_walk_cells{};
    std::array<CellPair, kMeterBarCells> meter_bar_cells{};
    std::array<CellPair, kMeterSpeedCells> meter_speed_cells{};
    std::array<CellPair, kMeterJumpCells> meter_jump_cells{};
    // Arrow k comes from values 3k to 3k + 2; an incomplete last arrow stays zero.
    std::array<std::array<float, 3>, kCloakArrows> cloak_arrows{};
    std::array<float, kViewSwitchSteps> view_switch_dx{};
    std::array<float, kViewSwitchSteps> view_switch_dworld{};
    // The one member without a fixed size: it takes the table's whole list and is empty if there
    // is none, so check its size before indexing.
    std::vector<LayoutSprite> battle_sprites;
    // Four (x, y) screen positions.
    std::array<std::array<float, 2>, kVsEmptyViews> vs_empty_view{};
};

} // namespace hud
