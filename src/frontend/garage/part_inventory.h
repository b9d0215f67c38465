#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "frontend/garage/build_editor.h"
#include "frontend/garage/part_list.h"
#include "tables/part_catalogue.h"
#include "world/game_state/garages.h"

// The owned-part lists of the garage and the shops, and the rules that put a machine
// together from them. A slot reference counts only when it is 0..254; anything else,
// negatives included, is none. Everything here leaves the build mirroring the lists.

using PartLists = std::array<PartList, kPartListKinds>;

// The empty build: every part place and name code -1, colour 0, sticker 205.
void build_clear(GarageBuild& build);

// Rebuilds the eight lists from the owned parts and the owned colours and stickers, each
// sorted by name A to Z; callers follow it with inventory_mark_sides.
void inventory_build_lists(const PartCatalogue& catalogue, const Garages& garages, PartLists& lists);
// Gives the weapons and options the ten builds use their side or option position.
void inventory_mark_sides(const Garages& garages, PartLists& lists);

// The exchange sort of the lists, by name (key 0) or by price (any other key); the key and
// direction are stored, also for lists too short to sort.
void part_list_sort(PartList& list, std::int32_t key, bool direction);
void part_list_sort_by_name(PartList& list);
// The sort buttons of the shop screens: direction 1 on a new key, the old one flipped when the
// list is already on that key.
void part_list_sort_toggle(PartList& list, std::int32_t key);

// The option sockets the editor's build has left: the body's sockets (at most 10) less what
// its options take, never below 0.
std::int32_t build_free_sockets(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                                const BuildEditor& editor);
// Whether the entry of the editor's current list can go onto the machine.
bool part_fits_build(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                     const BuildEditor& editor, const PartListEntry& entry);
// How a list row is marked: 0 on this machine (weapons: 1 side A, 2 side B), 3 not.
std::int32_t part_equip_mark(const BuildEditor& editor, const PartListEntry& entry);
// The machine's class from its parts; classes 3..6 lose the colour.
void build_mark_class(const PartCatalogue& catalogue, std::span<const OwnedPart> slots, BuildEditor& editor);
// Refills the build's part places from the lists, then its status and class.
void build_assign_slots(const PartCatalogue& catalogue, const Garages& garages, BuildEditor& editor);
// Puts on or takes off the entry under the cursor. False when the cursor is off the list or
// the part doesn't fit; changed says whether any list moved, dropped how many options came off
// for a body with too few sockets.
bool inventory_pick_part(const PartCatalogue& catalogue, const Garages& garages, BuildEditor& editor,
                         bool& changed, std::int32_t& dropped);
// Writes the lists' owners of bodies to options into the owned-part slots' garage bytes.
void inventory_store_owners(const PartLists& lists, std::span<OwnedPart> slots);
// Toggles one part place of a build: a value already there comes off, else it goes on.
void build_set_slot(GarageBuild& build, std::int32_t kind, std::int32_t value, bool side);
// Whether any of the ten builds wears colour (kind 6) or sticker (kind 7) id.
bool garage_uses_paint(const Garages& garages, std::int32_t kind, std::int32_t id);
