/*
 * Turns one parsed block list into a WeaponBlock by walking its children and choosing on each
 * child list's head symbol. Stream items pass through point_of and clip items through channel_of,
 * and both are appended in list order. Repeated lists therefore add to the vectors, while a later
 * frames or clip list replaces the earlier numbers.
 */
#include "cook/readers/weapon_block_reader.h"

#include "cook/readers/cook_numbers.h"
#include "cook/readers/motion_reader.h"
#include "sexp/sexp_tree.h"

using bsexp::SexpRef;

namespace {

// Elements from the third on of a stream or clip list.
template <typename Visit>
void for_each_item(SexpRef list, Visit visit)
{
    // Child 0 is the head symbol and child 1 the stream number or clip id, so items begin at child
    // 2.
    for (SexpRef item = bsexp::sexp_nth_child(list, 2); bsexp::sexp_node_valid(item);
         item = bsexp::sexp_next_sibling(item)) {
        visit(item);
    }
}

void read_curve_triple(SexpRef group, MotionChannel (&curves)[3])
{
    SexpRef curve = bsexp::sexp_nth_child(group, 1);
    for (MotionChannel& out : curves) {
        read_motion_curve(curve, out);
        curve = bsexp::sexp_next_sibling(curve);
    }
}

WeaponClipTrack channel_of(SexpRef element)
{
    WeaponClipTrack track;
    if (!bsexp::sexp_is_list(element)) {
        return track; // node -1, channel 0, six empty curves
    }
    track.node = cook_int(bsexp::sexp_nth_child(element, 1));
    track.channel = cook_uint(bsexp::sexp_nth_child(element, 2));
    // Element 3, the scale curves, is not carried.
    read_curve_triple(bsexp::sexp_nth_child(element, 4), track.first);
    read_curve_triple(bsexp::sexp_nth_child(element, 5), track.second);
    return track;
}

FighterPoint point_of(SexpRef element)
{
    FighterPoint point;
    // A point has no head symbol: three axes come first, then the node. (1 2 3 7) gives point {1,
    // 2, 3} and node 7.
    SexpRef value = bsexp::sexp_first_child(element);
    for (float& axis : point.point) {
        axis = cook_float(value);
        value = bsexp::sexp_next_sibling(value);
    }
    point.node = cook_int(value);
    return point;
}

} // namespace

void read_weapon_block(SexpRef list, WeaponBlock& block)
{
    // The asset is a plain child, not a list, so the loop below passes over it.
    block.asset = cook_int(bsexp::sexp_nth_child(list, 1));
    for (SexpRef part = bsexp::sexp_first_child(list); bsexp::sexp_node_valid(part);
         part = bsexp::sexp_next_sibling(part)) {
        if (!bsexp::sexp_is_list(part)) {
            continue;
        }
        const SexpRef head = bsexp::sexp_first_child(part);
        if (bsexp::sexp_symbol_equals(head, "stream")) {
            const std::uint32_t k = cook_uint(bsexp::sexp_nth_child(part, 1));
            // Must come before streams[k] is indexed; an unknown stream number drops that whole
            // list and the walk goes on.
            if (k >= kWeaponStreamCount) {
                continue;
            }
            for_each_item(part, [&](SexpRef item) { block.streams[k].push_back(point_of(item)); });
        } else if (bsexp::sexp_symbol_equals(head, "frames")) {
            block.frames_present = 1;
            block.open = cook_int(bsexp::sexp_nth_child(part, 1));
            block.close = cook_int(bsexp::sexp_nth_child(part, 2));
        } else if (bsexp::sexp_symbol_equals(head, "clip")) {
            block.clip_present = 1;
            block.clip = cook_int(bsexp::sexp_nth_child(part, 1));
            for_each_item(part, [&](SexpRef item) { block.clip_tracks.push_back(channel_of(item)); });
        }
    }
}
