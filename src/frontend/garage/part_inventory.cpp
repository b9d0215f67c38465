/*
 * Keeps the lists of owned parts and the build being edited in step. inventory_build_lists fills
 * the lists from the owned slots, inventory_mark_sides then adds each part's place from the saved
 * builds, and build_assign_slots derives the edited build from the entries of its garage.
 * inventory_pick_part changes entries first and derives the build again, and
 * inventory_store_owners writes the garages back to the owned slots. For bodies to options the
 * entries therefore decide what is mounted, while colour and sticker live in the build itself.
 */
#include "frontend/garage/part_inventory.h"

#include <string_view>

#include "frontend/garage/garage_status.h"
#include "tables/part_stats.h"
#include "tables/tune_curve.h"

namespace {

// A part or machine of this class matches every class, so it never blocks a fit or decides a
// machine's class.
constexpr std::int32_t kInventoryAnyClass = 7;
constexpr std::int32_t kInventoryNoRowClass = 8; // counts as any
constexpr std::int32_t kInventoryNoColor = 0;
constexpr std::int32_t kInventoryMaxSocketsFree = 10;
// Colour ids start at 1 because 0 stands for no colour; sticker ids are listed from 0.
constexpr std::int32_t kInventoryFirstColorListed = 1;
constexpr std::int32_t kInventoryLastColorListed = 56;
constexpr std::int32_t kInventoryLastStickerListed = 204;
constexpr std::int32_t kInventoryFirstColourlessClass = 3;
constexpr std::int32_t kInventoryLastColourlessClass = 6;
constexpr std::int32_t kInventoryOwnedBit = 1;

bool inventory_is_slot(std::int32_t reference)
{
    return reference >= 0 && reference < kOwnedPartSlotCount;
}

bool inventory_any_class(std::int32_t c)
{
    return c == kInventoryAnyClass || c == kInventoryNoRowClass;
}

bool inventory_is_weapon_kind(std::int32_t kind)
{
    return kind == kPartArmWeapon || kind == kPartBackWeapon;
}

const OwnedPart* inventory_slot_at(std::span<const OwnedPart> slots, std::int32_t reference)
{
    // The span is checked as well as the fixed slot count, so a shorter span gives null instead of
    // a read past its end.
    return inventory_is_slot(reference) && std::size_t(reference) < slots.size()
               ? &slots[std::size_t(reference)]
               : nullptr;
}

std::string_view inventory_sort_name(const PartListEntry& e)
{
    // An entry without a catalogue row sorts as an empty name, ahead of the named ones in
    // ascending order.
    return e.row ? std::string_view(e.row->name_sjis) : std::string_view();
}

// std::char_traits<char> compares as unsigned bytes, a prefix first.
bool inventory_out_of_order(const PartListEntry& a, const PartListEntry& b, std::int32_t key, bool direction)
{
    if (key == 0) {
        const int c = inventory_sort_name(a).compare(inventory_sort_name(b));
        return direction ? c > 0 : c < 0;
    }
    // The same direction runs the opposite way for prices: true gives names ascending but the
    // dearest part first. Equal entries are never out of order.
    return direction ? b.price > a.price : a.price > b.price;
}

void inventory_add_entry(PartList& list, const PartListEntry& entry)
{
    // A full list drops further entries without a signal to the caller.
    if (list.entries.size() < PartList::kMaxEntries)
        list.entries.push_back(entry);
}

// Paint has no owned slot, so the slot field holds the colour or sticker id itself. That is why
// paint entries are compared with the build's colour and sticker by slot.
void inventory_add_paint(const PartCatalogue& catalogue, PartList& list, std::int32_t kind, std::int32_t id)
{
    PartListEntry e;
    e.slot = e.part = id;
    e.machine_class = kInventoryAnyClass;
    e.row = catalogue_row(catalogue, kind, id);
    e.price = part_price(catalogue, kind, id, 0);
    inventory_add_entry(list, e);
}

// The sockets a body row has at a tune, truncated; 0 without a row.
std::int32_t inventory_body_row_sockets(const PartCatalogue& catalogue, std::int32_t part, std::int32_t tune)
{
    const BodyRow* row = catalogue_body(catalogue, part);
    return row ? std::int32_t(part_curve_value(row->sockets, tune)) : 0;
}

// An option takes at least one socket, even when its row says 0 or is not found.
std::int32_t inventory_option_need(const PartCatalogue& catalogue, std::int32_t part)
{
    const OptionRow* row = catalogue_option(catalogue, part);
    return row && row->sockets > 1 ? row->sockets : 1;
}

std::int32_t inventory_first_free_option(const GarageBuild& build)
{
    for (std::int32_t p = 0; p < GarageBuild::kOptions; ++p) {
        if (!inventory_is_slot(build.option[std::size_t(p)]))
            return p;
    }
    return -1;
}

// Takes every option off one machine and leaves those of other machines alone. The count is added
// to what dropped already holds; null means the caller doesn't want it.
void inventory_take_options_off(PartList& options, std::int32_t garage, std::int32_t* dropped)
{
    for (PartListEntry& o : options.entries) {
        if (o.garage == garage) {
            o.garage = -1;
            o.side = 0;
            if (dropped)
                ++*dropped;
        }
    }
}

std::int16_t inventory_slot_value(std::int32_t value)
{
    return std::int16_t(value);
}

// Setting the value a place already holds empties it: 5 onto 5 gives -1, 7 onto 5 gives 7.
void inventory_toggle(std::int16_t& place, std::int32_t value)
{
    place = place == value ? std::int16_t(-1) : inventory_slot_value(value);
}

} // namespace

void build_clear(GarageBuild& build)
{
    build = empty_garage_build();
}

void inventory_build_lists(const PartCatalogue& catalogue, const Garages& garages, PartLists& lists)
{
    for (PartList& list : lists)
        list = PartList{};
    for (std::int32_t i = 0; i < kOwnedPartSlotCount; ++i) {
        const OwnedPart& owned = garages.owned[std::size_t(i)];
        // The kind is used as a list index below, so a slot with a kind outside body to option
        // must be skipped along with the empty ones.
        if (owned.part == -1 || owned.kind < kPartBody || owned.kind > kPartOption)
            continue;
        PartListEntry e;
        // Keeps the index of the owned slot, since sorting moves entries and their position in the
        // list says nothing about it.
        e.slot = i;
        e.part = owned.part;
        e.tune = owned.tune;
        // Every negative garage becomes -1, because later tests compare with exactly -1 to find an
        // unmounted part.
        e.garage = owned.garage >= 0 ? owned.garage : -1;
        e.machine_class = part_class_of(catalogue, owned.kind, owned.part);
        e.row = catalogue_row(catalogue, owned.kind, owned.part);
        e.price = part_price(catalogue, owned.kind, owned.part, owned.tune);
        inventory_add_entry(lists[std::size_t(owned.kind)], e);
    }
    for (std::size_t k = kPartBody; k <= kPartOption; ++k)
        part_list_sort_by_name(lists[k]);
    for (std::int32_t id = kInventoryFirstColorListed; id <= kInventoryLastColorListed; ++id) {
        if (garages.colors_owned[std::size_t(id)] & kInventoryOwnedBit)
            inventory_add_paint(catalogue, lists[kPartColor], kPartColor, id);
    }
    part_list_sort_by_name(lists[kPartColor]);
    for (std::int32_t id = 0; id <= kInventoryLastStickerListed; ++id) {
        if (garages.stickers_owned[std::size_t(id)] & kInventoryOwnedBit)
            inventory_add_paint(catalogue, lists[kPartSticker], kPartSticker, id);
    }
    part_list_sort_by_name(lists[kPartSticker]);
}

// Needs lists already filled, as it only updates entries. For weapons the side is 0 or 1; for
// options it is the position among the build's option places.
void inventory_mark_sides(const Garages& garages, PartLists& lists)
{
    for (const GarageBuild& b : garages.builds) {
        for (PartListEntry& e : lists[kPartArmWeapon].entries) {
            // Side 1 is tested first, so a slot named in both arms of a build ends up on side 1.
            if (e.slot == b.arm[1])
                e.side = 1;
            else if (e.slot == b.arm[0])
                e.side = 0;
        }
        for (PartListEntry& e : lists[kPartBackWeapon].entries) {
            if (e.slot == b.back[1])
                e.side = 1;
            else if (e.slot == b.back[0])
                e.side = 0;
        }
        for (std::int32_t p = 0; p < GarageBuild::kOptions; ++p) {
            const std::int16_t option = b.option[std::size_t(p)];
            if (option == -1)
                continue;
            for (PartListEntry& e : lists[kPartOption].entries) {
                if (e.slot == option)
                    e.side = p;
            }
        }
    }
}

void part_list_sort(PartList& list, std::int32_t key, bool direction)
{
    // Stored before the early return, so part_list_sort_toggle knows the last key and direction
    // even for an empty list.
    list.sort_key = key;
    list.sort_direction = direction ? 1 : 0;
    std::vector<PartListEntry>& e = list.entries;
    const std::size_t n = e.size();
    if (n < 2)
        return;
    // After each outer pass, position i holds the entry that belongs there. Swaps over a distance
    // can reorder equal entries: B1, B2, A becomes A, B2, B1.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (inventory_out_of_order(e[i], e[j], key, direction))
                std::swap(e[i], e[j]);
        }
    }
}

void part_list_sort_by_name(PartList& list)
{
    part_list_sort(list, 0, true);
}

void part_list_sort_toggle(PartList& list, std::int32_t key)
{
    // Every key other than 0 counts as price. Choosing the current key again flips the direction;
    // changing the key starts at true.
    const bool on_key = key == 0 ? list.sort_key == 0 : list.sort_key != 0;
    part_list_sort(list, key, on_key ? list.sort_direction == 0 : true);
}

// With 12 sockets on the body and options using 4, the cap of 10 leaves 6. No body, or a body
// without a row, counts as 0 sockets, so no option fits.
std::int32_t build_free_sockets(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                                const BuildEditor& editor)
{
    std::int32_t sockets = 0;
    if (const OwnedPart* body = inventory_slot_at(slots, editor.build.body)) {
        if (catalogue_body(catalogue, body->part)) {
            sockets = inventory_body_row_sockets(catalogue, body->part, body->tune);
            if (sockets > kInventoryMaxSocketsFree)
                sockets = kInventoryMaxSocketsFree;
        }
    }
    const std::int32_t free = sockets - build_option_sockets(catalogue, slots, editor.build);
    // Options can need more than the capped count, and callers get 0 then, not a negative number.
    return free < 0 ? 0 : free;
}

bool part_fits_build(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                     const BuildEditor& editor, const PartListEntry& entry)
{
    if (!inventory_any_class(editor.machine_class) && !inventory_any_class(entry.machine_class) &&
        entry.machine_class != editor.machine_class)
        return false;
    // A part already on this machine fits, except a weapon mounted on the other side. The range
    // test leaves out the case where both garages are -1 and the side has no meaning.
    if (entry.garage == editor.garage) {
        const bool placed_weapon =
            inventory_is_weapon_kind(editor.kind) && entry.garage >= 0 && entry.garage < Garages::kBuilds;
        return !(placed_weapon && entry.side != editor.side);
    }
    // An option on another machine stays there, as every other part does: one part, one
    // machine.
    if (entry.garage != -1)
        return false;
    if (editor.kind == kPartOption)
        return build_free_sockets(catalogue, slots, editor) >= inventory_option_need(catalogue, entry.part);
    return true;
}

// Paint is matched by id against the build, other parts by garage. For weapons the mark tells the
// side the entry is mounted on, not the side being edited.
std::int32_t part_equip_mark(const BuildEditor& editor, const PartListEntry& entry)
{
    constexpr std::int32_t kOn = 0;
    constexpr std::int32_t kSideA = 1;
    constexpr std::int32_t kSideB = 2;
    constexpr std::int32_t kOff = 3;
    switch (editor.kind) {
    case kPartColor:
        return entry.slot == editor.build.color ? kOn : kOff;
    case kPartSticker:
        return entry.slot == editor.build.sticker ? kOn : kOff;
    default:
        break;
    }
    if (entry.garage != editor.garage)
        return kOff;
    if (inventory_is_weapon_kind(editor.kind))
        return entry.side == 1 ? kSideB : kSideA;
    return kOn;
}

// The class comes from the mounted parts, so the build's slots must be filled first. Each later
// part with a class of its own overrides the earlier ones: body 2 with a leg of class 7 stays 2.
void build_mark_class(const PartCatalogue& catalogue, std::span<const OwnedPart> slots, BuildEditor& editor)
{
    GarageBuild& b = editor.build;
    std::int32_t result = kInventoryAnyClass;
    if (const OwnedPart* body = inventory_slot_at(slots, b.body)) {
        const std::int32_t c = part_class_of(catalogue, kPartBody, body->part);
        if (!inventory_any_class(c))
            result = c;
    }
    const auto consider = [&](std::int32_t kind, std::int32_t reference) {
        if (const OwnedPart* part = inventory_slot_at(slots, reference)) {
            const std::int32_t c = part_class_of(catalogue, kind, part->part);
            if (!inventory_any_class(c))
                result = c;
        }
    };
    consider(kPartLeg, b.leg);
    consider(kPartArmWeapon, b.arm[0]);
    consider(kPartArmWeapon, b.arm[1]);
    consider(kPartBackWeapon, b.back[0]);
    consider(kPartBackWeapon, b.back[1]);
    consider(kPartChip, b.chip);
    for (std::int16_t option : b.option)
        consider(kPartOption, option);
    // Machines of classes 3 to 6 carry no colour, so one set before this call is lost.
    if (result >= kInventoryFirstColourlessClass && result <= kInventoryLastColourlessClass)
        b.color = kInventoryNoColor;
    editor.machine_class = result;
}

void build_assign_slots(const PartCatalogue& catalogue, const Garages& garages, BuildEditor& editor)
{
    GarageBuild& b = editor.build;
    // Colour and sticker are left as they are: no list entry of an owned slot could bring them
    // back.
    b.body = b.leg = b.chip = -1;
    b.arm.fill(-1);
    b.back.fill(-1);
    b.option.fill(-1);
    // A damaged save can put two parts in one place: the lowest owned slot takes it, so the
    // build doesn't change when a list is sorted.
    const auto take = [](std::int16_t& place, std::int16_t slot) {
        if (place == -1 || slot < place)
            place = slot;
    };
    // Garage -1 means no machine. Without this test every unmounted part, also marked -1, would
    // match and be put into the build.
    if (editor.garage != -1) {
        for (std::size_t k = kPartBody; k <= kPartOption; ++k) {
            for (const PartListEntry& e : editor.lists[k].entries) {
                if (e.garage != editor.garage)
                    continue;
                const std::int16_t slot = inventory_slot_value(e.slot);
                switch (k) {
                case kPartBody:
                    take(b.body, slot);
                    break;
                case kPartLeg:
                    take(b.leg, slot);
                    break;
                case kPartArmWeapon:
                    take(b.arm[e.side == 1 ? 1 : 0], slot);
                    break;
                case kPartBackWeapon:
                    take(b.back[e.side == 1 ? 1 : 0], slot);
                    break;
                case kPartChip:
                    take(b.chip, slot);
                    break;
                default:
                    // The side is the index into the option places here, so an entry without a
                    // valid position is passed over.
                    if (e.side >= 0 && e.side < GarageBuild::kOptions)
                        take(b.option[std::size_t(e.side)], slot);
                    break;
                }
            }
        }
    }
    editor.status = garage_mark_if_owned(catalogue, garages, editor.garage);
    // Reads the slots filled above, so it has to come after them.
    build_mark_class(catalogue, garages.owned, editor);
}

// Picking a mounted part takes it off; picking another mounts it in place of the old one. Both
// outputs are reset before the first return. For weapons, changed and not the result tells whether
// something moved.
bool inventory_pick_part(const PartCatalogue& catalogue, const Garages& garages, BuildEditor& editor,
                         bool& changed, std::int32_t& dropped)
{
    changed = false;
    dropped = 0;
    if (editor.kind < kPartBody || editor.kind > kPartSticker)
        return false;
    const std::int32_t kind = editor.kind;
    PartList& list = editor.lists[std::size_t(kind)];
    // Added in 64 bits, so a large top and row cannot overflow before the range check.
    const std::int64_t index = std::int64_t(editor.top) + editor.row;
    if (index < 0 || index >= std::int64_t(list.entries.size()))
        return false;
    PartListEntry& e = list.entries[std::size_t(index)];
    GarageBuild& b = editor.build;
    const std::span<const OwnedPart> slots(garages.owned);
    bool result = true;

    if (inventory_is_weapon_kind(kind)) {
        if (e.garage == editor.garage && e.side == editor.side) {
            e.garage = -1;
            changed = true;
        } else if (part_fits_build(catalogue, slots, editor, e)) {
            // One side holds one weapon, so the weapon there comes off first. The picked entry
            // can't be hit by this loop, as the branch above has taken that case.
            for (PartListEntry& other : list.entries) {
                if (other.garage == editor.garage && other.side == editor.side) {
                    other.garage = -1;
                    other.side = -1;
                }
            }
            e.garage = editor.garage;
            e.side = editor.side;
            changed = true;
        }
    } else if (kind == kPartColor && e.slot == b.color) {
        b.color = kInventoryNoColor;
        e.garage = -1;
        changed = true;
    } else if (kind == kPartSticker && e.slot == b.sticker) {
        b.sticker = GarageBuild::kStartSticker;
        e.garage = -1;
        changed = true;
    } else if (kind != kPartColor && kind != kPartSticker && e.garage == editor.garage) {
        e.garage = -1;
        changed = true;
        // Options sit in the body's sockets, so they leave with it. These are not counted in
        // dropped.
        if (kind == kPartBody)
            inventory_take_options_off(editor.lists[kPartOption], editor.garage, nullptr);
    } else if (!part_fits_build(catalogue, slots, editor, e)) {
        result = false;
    } else if (kind == kPartOption) {
        e.garage = editor.garage;
        // The build still shows the options from before this pick; build_assign_slots later uses
        // the position as the index.
        const std::int32_t position = inventory_first_free_option(b);
        if (position >= 0)
            e.side = position;
        changed = true;
    } else {
        for (PartListEntry& other : list.entries) {
            if (other.garage == editor.garage)
                other.garage = -1;
        }
        e.garage = editor.garage;
        if (kind == kPartBody) {
            const std::int32_t used = build_option_sockets(catalogue, slots, b);
            // If the options use 4 sockets and the new body has 3, all of them come off and are
            // counted, not just one. With 4 they stay.
            if (inventory_body_row_sockets(catalogue, e.part, e.tune) < used)
                inventory_take_options_off(editor.lists[kPartOption], editor.garage, &dropped);
        } else if (kind == kPartColor) {
            // Written straight into the build, since build_assign_slots doesn't derive paint. The
            // highest listed ids, 56 and 204, fit in a byte.
            b.color = std::uint8_t(e.slot);
        } else if (kind == kPartSticker) {
            b.sticker = std::uint8_t(e.slot);
        }
        changed = true;
    }
    // Runs even when the part was refused; only the range checks at the top return without it.
    build_assign_slots(catalogue, garages, editor);
    return result;
}

void inventory_store_owners(const PartLists& lists, std::span<OwnedPart> slots)
{
    // Stops at options on purpose: a paint entry's slot is an id and would change the garage of an
    // unrelated owned part.
    for (std::size_t k = kPartBody; k <= kPartOption; ++k) {
        for (const PartListEntry& e : lists[k].entries) {
            if (inventory_is_slot(e.slot) && std::size_t(e.slot) < slots.size())
                slots[std::size_t(e.slot)].garage = std::int8_t(e.garage);
        }
    }
}

// Changes only the build, without checking class, sockets or lists. Giving the value already in
// place takes it off.
void build_set_slot(GarageBuild& build, std::int32_t kind, std::int32_t value, bool side)
{
    switch (kind) {
    case kPartBody:
        inventory_toggle(build.body, value);
        break;
    case kPartLeg:
        inventory_toggle(build.leg, value);
        break;
    case kPartChip:
        inventory_toggle(build.chip, value);
        break;
    case kPartArmWeapon:
        inventory_toggle(build.arm[side ? 1 : 0], value);
        break;
    case kPartBackWeapon:
        inventory_toggle(build.back[side ? 1 : 0], value);
        break;
    case kPartOption: {
        // All places are searched for the value before one is filled, so an option isn't put in
        // twice. When every place is taken, nothing changes.
        for (std::int16_t& option : build.option) {
            if (option == value) {
                option = -1;
                return;
            }
        }
        for (std::int16_t& option : build.option) {
            if (!inventory_is_slot(option)) {
                option = inventory_slot_value(value);
                return;
            }
        }
        break;
    }
    case kPartColor:
        build.color = build.color == value ? std::uint8_t(kInventoryNoColor) : std::uint8_t(value);
        break;
    case kPartSticker:
        build.sticker =
            build.sticker == std::uint8_t(value) ? GarageBuild::kStartSticker : std::uint8_t(value);
        break;
    default:
        break;
    }
}

// Looks through the saved builds, so paint chosen in an editor counts only once its build is
// stored there. Kinds other than colour and sticker give false.
bool garage_uses_paint(const Garages& garages, std::int32_t kind, std::int32_t id)
{
    for (const GarageBuild& b : garages.builds) {
        if ((kind == kPartColor && b.color == id) || (kind == kPartSticker && b.sticker == id))
            return true;
    }
    return false;
}
