/*
 * Parses one motion file and turns its first top-level form into clips of tracks, each track
 * holding three groups of up to three curves. The asset number and slot clips are read through
 * SexpRef lookups; the clips are then walked by node index through one CookNodeSource, passed down
 * from clip to track to channel group to curve. Lookups that find nothing carry an index that
 * names no node, and the helpers further down are handed it as it is. Clips land in the set at the
 * position given by their id, so file order matters only when an id repeats.
 */
#include "cook/readers/motion_reader.h"

#include <utility>
#include <vector>

#include "cook/readers/cook_node_numbers.h"
#include "cook/readers/cook_node_source.h"
#include "cook/readers/cook_numbers.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

using bsexp::SexpRef;

namespace {

// The first child list of each key, found in one pass over the children after the
// head, as sexp_find_list finds them one at a time.
template <std::size_t N>
void find_lists(const CookNodeSource& source, std::uint32_t list, const std::string_view (&keys)[N],
                std::uint32_t (&found)[N])
{
    // kNoNode marks a key as not found yet, and is what the caller sees for a key the list lacks.
    for (std::uint32_t& f : found) {
        f = bsexp::kNoNode;
    }
    std::size_t missing = N;
    // Starts after the head word and stops early once every key has its list; otherwise the index
    // test ends the walk after the last sibling.
    for (std::uint32_t child = source.next(source.first_child(list)); missing > 0 && child < source.count;
         child = source.nodes[child].next_sibling) {
        if (source.nodes[child].kind != bsexp::kSexpList) {
            continue;
        }
        const std::uint32_t head = source.nodes[child].first_child;
        for (std::size_t k = 0; k < N; ++k) {
            // The kNoNode test makes the first list of a key win: with two (times ...) lists the
            // second is passed over, and missing is not lowered twice.
            if (found[k] == bsexp::kNoNode && source.is_word(head, keys[k])) {
                found[k] = child;
                --missing;
                break;
            }
        }
    }
}

void read_curve_at(const CookNodeSource& source, std::uint32_t node, MotionChannel& curve)
{
    if (!source.headed_by(node, "curve")) {
        return;
    }
    curve.present = 1;
    const std::uint32_t kind = source.next(source.nodes[node].first_child);
    curve.kind = static_cast<std::uint32_t>(cook_int_at(source, kind));
    static constexpr std::string_view kKeys[] = {"times", "values"};
    std::uint32_t found[std::size(kKeys)];
    find_lists(source, node, kKeys, found);
    // The head word is never read, so the children after it bound each list.
    const std::uint32_t times = source.child_count(found[0]);
    const std::uint32_t values = source.child_count(found[1]);
    // A count of 0 must not reach the subtraction: with an empty curve, 0 + 0 - 1 wraps to the
    // largest size and reserve would throw. A list (times 0 10 20) counts 4 children and reserves
    // 3.
    if (times > 1) {
        curve.times.reserve(curve.times.size() + times - 1);
    }
    if (values > 1) {
        curve.values.reserve(curve.values.size() + values - 1);
    }
    // Times keep their low 16 bits, as the payload stores them.
    cook_append_low16_at(source, found[0], "times", curve.times);
    cook_append_floats_at(source, found[1], "values", curve.values);
}

void read_channel_group(const CookNodeSource& source, std::uint32_t group, MotionChannel (&curves)[3])
{
    if (!source.valid(group)) {
        return;
    }
    // Curves are matched by position after the head word. A child that is not a curve list still
    // uses up its position, so (rotate (curve ...) x (curve ...)) fills channels 0 and 2 and
    // leaves 1 untouched.
    std::uint32_t curve = source.nth_child(group, 1);
    for (MotionChannel& out : curves) {
        read_curve_at(source, curve, out);
        curve = source.next(curve);
    }
}

void read_track(const CookNodeSource& source, std::uint32_t list, MotionTrack& track)
{
    static constexpr std::string_view kKeys[] = {"flags", "null", "rotate", "translate", "steps"};
    std::uint32_t found[std::size(kKeys)];
    find_lists(source, list, kKeys, found);
    track.flags = static_cast<std::uint32_t>(cook_int_at(source, source.nth_child(found[0], 1)));
    // Presence alone sets this; whatever the null list holds is not looked at.
    track.null = source.valid(found[1]) ? 1 : 0;
    read_channel_group(source, found[2], track.rotate);
    read_channel_group(source, found[3], track.translate);
    read_channel_group(source, found[4], track.steps);
}

void read_clip(const CookNodeSource& source, std::uint32_t clip, MotionSet& set)
{
    const auto id = static_cast<std::uint32_t>(cook_int_at(source, source.nth_child(clip, 1)));
    // The cast to unsigned lets one test cover both ends: -1 becomes 4294967295 and is dropped
    // with the ids that are too large, while 4096 itself is kept.
    if (id > kMotionClipIdLimit) {
        return;
    }
    std::vector<MotionTrack> tracks;
    // The child count includes the head and the id, so it is an upper bound on the tracks and the
    // vector does not reallocate while they are added.
    tracks.reserve(source.child_count(clip));
    for (std::uint32_t child = source.first_child(clip); child < source.count;
         child = source.nodes[child].next_sibling) {
        if (source.headed_by(child, "track")) {
            read_track(source, child, tracks.emplace_back());
        }
    }
    // The list only grows, and ids in between get empty track lists: clip 5 in an empty set makes
    // six entries, 0 to 4 empty. A repeated id replaces the earlier clip's tracks whole, even with
    // none.
    if (set.clips.size() < std::size_t{id} + 1) {
        set.clips.resize(std::size_t{id} + 1);
    }
    set.clips[id] = std::move(tracks);
}

} // namespace

void read_motion_curve(SexpRef node, MotionChannel& curve)
{
    if (node.storage != nullptr) {
        read_curve_at(CookNodeSource(*node.storage), node.index, curve);
    }
}

bool cook_motion_clips(const std::string& path, MotionSet& set, std::string& error)
{
    bsexp::SexpDocument doc;
    if (!bsexp::read_sexp_file(path, doc, error)) {
        return false;
    }
    const SexpRef form = bsexp::sexp_top_form(doc, 0);
    set.asset = bsexp::sexp_int_by_key(form, "asset").value_or(-1);
    const SexpRef slots = bsexp::sexp_find_list(form, "slot-clips");
    for (SexpRef element = bsexp::sexp_first_child(slots); bsexp::sexp_node_valid(element);
         element = bsexp::sexp_next_sibling(element)) {
        // Nested lists read as zero; only the bare word is skipped.
        if (!bsexp::sexp_symbol_equals(element, "slot-clips")) {
            set.slot_clips.push_back(cook_int(element));
        }
    }
    // Without storage there are no nodes to walk, which counts as a file without clips, not as a
    // failure.
    if (form.storage == nullptr) {
        return true;
    }
    const CookNodeSource source(*form.storage);
    for (std::uint32_t child = source.first_child(form.index); child < source.count;
         child = source.nodes[child].next_sibling) {
        if (source.headed_by(child, "clip")) {
            read_clip(source, child, set);
        }
    }
    return true;
}
