/*
 * Reads the first top form of a motion file into a MotionSet. cook_motion_clips takes the asset
 * number and the slot list, then hands each clip form to read_clip, which builds its tracks; a
 * track's channel groups go down to read_motion_curve, which appends times and values. Missing or
 * foreign nodes are passed over rather than reported, so only a failed file read returns false.
 * Words are compared straight in the document's buffers, so the document must live until the last
 * node is read.
 */
#include "cook/motion_reader.h"

#include <utility>
#include <vector>

#include "cook/cook_numbers.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

using bsexp::SexpRef;

namespace {

// sexp_symbol_equals without the library call for the bytes: a motion file tests
// several head words against each of its thousands of curves.
bool motion_word_is(SexpRef node, std::string_view word)
{
    if (!bsexp::sexp_node_valid(node)) {
        return false;
    }
    const bsexp::SexpNode& n = node.storage->nodes[node.index];
    // The length test comes before any byte is read, so "clip" does not match "clips".
    if (n.kind != bsexp::kSexpAtom || n.text_length != word.size()) {
        return false;
    }
    const bool in_unescaped = n.storage == bsexp::kSexpInUnescaped;
    const std::size_t size = in_unescaped ? node.storage->unescaped.size() : node.storage->text.size();
    // The offset is checked first so that the unsigned subtraction cannot wrap. With 10 bytes,
    // offset 8 and length 3, 10 - 8 leaves 2, too few, and the node does not match.
    if (n.text_offset > size || size - n.text_offset < n.text_length) {
        return false;
    }
    const char* bytes =
        (in_unescaped ? node.storage->unescaped.data() : node.storage->text.data()) + n.text_offset;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (bytes[i] != word[i]) {
            return false;
        }
    }
    return true;
}

bool headed_by(SexpRef node, std::string_view word)
{
    return bsexp::sexp_is_list(node) && motion_word_is(bsexp::sexp_first_child(node), word);
}

enum class Lists { skipped, read_as_zero };

// The elements of a number list other than its head word.
template <typename Visit>
void for_each_number(SexpRef list, std::string_view word, Lists lists, Visit visit)
{
    for (SexpRef element = bsexp::sexp_first_child(list); bsexp::sexp_node_valid(element);
         element = bsexp::sexp_next_sibling(element)) {
        // The head is known by its text, not its place, so an element equal to word is passed over
        // wherever it stands.
        if (motion_word_is(element, word) || (lists == Lists::skipped && bsexp::sexp_is_list(element))) {
            continue;
        }
        visit(element);
    }
}

// The first child list of each key, found in one pass over the children after the
// head, as sexp_find_list finds them one at a time.
template <std::size_t N>
void find_lists(SexpRef list, const std::string_view (&keys)[N], SexpRef (&found)[N])
{
    for (SexpRef& f : found) {
        f = SexpRef{list.storage, bsexp::kNoNode};
    }
    // Counts the keys still open, so the walk stops at the last one found instead of visiting the
    // remaining children.
    std::size_t missing = N;
    for (SexpRef child = bsexp::sexp_second_child(list); missing > 0 && bsexp::sexp_node_valid(child);
         child = bsexp::sexp_next_sibling(child)) {
        if (!bsexp::sexp_is_list(child)) {
            continue;
        }
        const SexpRef head = bsexp::sexp_first_child(child);
        for (std::size_t k = 0; k < N; ++k) {
            // Only an open slot is filled, so of two lists with the same head the first wins.
            if (found[k].index == bsexp::kNoNode && motion_word_is(head, keys[k])) {
                found[k] = child;
                --missing;
                break;
            }
        }
    }
}

// Curves go by position: the three children after the head fill entries 0, 1 and 2. A child that
// is not a curve leaves its entry as it was and still uses up its place.
void read_channel_group(SexpRef group, MotionChannel (&curves)[3])
{
    if (!bsexp::sexp_node_valid(group)) {
        return;
    }
    SexpRef curve = bsexp::sexp_nth_child(group, 1);
    for (MotionChannel& out : curves) {
        read_motion_curve(curve, out);
        curve = bsexp::sexp_next_sibling(curve);
    }
}

void read_track(SexpRef list, MotionTrack& track)
{
    // found follows the order of kKeys, so the indexes below must change with it: found[2] is the
    // rotate list.
    static constexpr std::string_view kKeys[] = {"flags", "null", "rotate", "translate", "steps"};
    SexpRef found[std::size(kKeys)];
    find_lists(list, kKeys, found);
    track.flags = cook_uint(bsexp::sexp_nth_child(found[0], 1));
    track.null = bsexp::sexp_node_valid(found[1]) ? 1 : 0;
    read_channel_group(found[2], track.rotate);
    read_channel_group(found[3], track.translate);
    read_channel_group(found[4], track.steps);
}

// Stores a clip's tracks at the index its id gives: id 5 in an empty set makes six entries, 0 to 4
// without tracks. A later clip with the same id replaces the earlier one.
void read_clip(SexpRef clip, MotionSet& set)
{
    const std::uint32_t id = cook_uint(bsexp::sexp_nth_child(clip, 1));
    // The id becomes a vector index, so this limit also bounds how far the resize below can grow
    // the set.
    if (id > kMotionClipIdLimit) {
        return;
    }
    std::vector<MotionTrack> tracks;
    tracks.reserve(bsexp::sexp_child_count(clip));
    for (SexpRef child = bsexp::sexp_first_child(clip); bsexp::sexp_node_valid(child);
         child = bsexp::sexp_next_sibling(child)) {
        if (headed_by(child, "track")) {
            read_track(child, tracks.emplace_back());
        }
    }
    // The vector only grows: a low id after a high one must not cut off clips already stored.
    if (set.clips.size() < std::size_t{id} + 1) {
        set.clips.resize(std::size_t{id} + 1);
    }
    set.clips[id] = std::move(tracks);
}

} // namespace

// A node that is not a curve leaves the channel untouched. present is set as soon as the head
// matches, even if the times or values list is absent. Both lists are appended, so a channel read
// into twice would hold both runs.
void read_motion_curve(SexpRef node, MotionChannel& curve)
{
    if (!headed_by(node, "curve")) {
        return;
    }
    curve.present = 1;
    curve.kind = cook_uint(bsexp::sexp_nth_child(node, 1));
    static constexpr std::string_view kKeys[] = {"times", "values"};
    SexpRef found[std::size(kKeys)];
    find_lists(node, kKeys, found);
    curve.times.reserve(curve.times.size() + bsexp::sexp_child_count(found[0]));
    curve.values.reserve(curve.values.size() + bsexp::sexp_child_count(found[1]));
    // Times keep their low 16 bits, as the payload stores them.
    cook_append_low16(found[0], "times", curve.times);
    cook_append_floats(found[1], "values", curve.values);
}

bool cook_motion_clips(const std::string& path, MotionSet& set, std::string& error)
{
    bsexp::SexpDocument doc;
    if (!bsexp::read_sexp_file(path, doc, error)) {
        return false;
    }
    // Only the first top form counts; later ones are ignored. Without an asset number the set gets
    // -1.
    const SexpRef form = bsexp::sexp_top_form(doc, 0);
    set.asset = bsexp::sexp_int_by_key(form, "asset").value_or(-1);
    for_each_number(bsexp::sexp_find_list(form, "slot-clips"), "slot-clips", Lists::read_as_zero,
                    [&](SexpRef slot) { set.slot_clips.push_back(cook_int(slot)); });
    for (SexpRef child = bsexp::sexp_first_child(form); bsexp::sexp_node_valid(child);
         child = bsexp::sexp_next_sibling(child)) {
        if (headed_by(child, "clip")) {
            read_clip(child, set);
        }
    }
    return true;
}
