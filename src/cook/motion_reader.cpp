#include "cook/motion_reader.h"

#include <utility>
#include <vector>

#include "cook/cook_numbers.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

using bsexp::SexpRef;

namespace {

bool headed_by(SexpRef node, std::string_view word)
{
    return bsexp::sexp_is_list(node) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(node), word);
}

enum class Lists { skipped, read_as_zero };

// The elements of a number list other than its head word.
template <typename Visit>
void for_each_number(SexpRef list, std::string_view word, Lists lists, Visit visit)
{
    for (SexpRef element = bsexp::sexp_first_child(list); bsexp::sexp_node_valid(element);
         element = bsexp::sexp_next_sibling(element)) {
        if (bsexp::sexp_symbol_equals(element, word) ||
            (lists == Lists::skipped && bsexp::sexp_is_list(element))) {
            continue;
        }
        visit(element);
    }
}

void read_channel_group(SexpRef track, std::string_view key, MotionChannel (&curves)[3])
{
    const SexpRef group = bsexp::sexp_find_list(track, key);
    if (!bsexp::sexp_node_valid(group)) {
        return;
    }
    SexpRef curve = bsexp::sexp_nth_child(group, 1);
    for (MotionChannel& out : curves) {
        read_motion_curve(curve, out);
        curve = bsexp::sexp_next_sibling(curve);
    }
}

MotionTrack track_of(SexpRef list)
{
    MotionTrack track;
    track.flags = cook_uint(bsexp::sexp_nth_child(bsexp::sexp_find_list(list, "flags"), 1));
    track.null = bsexp::sexp_node_valid(bsexp::sexp_find_list(list, "null")) ? 1 : 0;
    read_channel_group(list, "rotate", track.rotate);
    read_channel_group(list, "translate", track.translate);
    read_channel_group(list, "steps", track.steps);
    return track;
}

void read_clip(SexpRef clip, MotionSet& set)
{
    const std::uint32_t id = cook_uint(bsexp::sexp_nth_child(clip, 1));
    if (id > kMotionClipIdLimit) {
        return;
    }
    std::vector<MotionTrack> tracks;
    for (SexpRef child = bsexp::sexp_first_child(clip); bsexp::sexp_node_valid(child);
         child = bsexp::sexp_next_sibling(child)) {
        if (headed_by(child, "track")) {
            tracks.push_back(track_of(child));
        }
    }
    if (set.clips.size() < std::size_t{id} + 1) {
        set.clips.resize(std::size_t{id} + 1);
    }
    set.clips[id] = std::move(tracks);
}

} // namespace

void read_motion_curve(SexpRef node, MotionChannel& curve)
{
    if (!headed_by(node, "curve")) {
        return;
    }
    curve.present = 1;
    curve.kind = cook_uint(bsexp::sexp_nth_child(node, 1));
    const SexpRef times = bsexp::sexp_find_list(node, "times");
    const SexpRef values = bsexp::sexp_find_list(node, "values");
    curve.times.reserve(curve.times.size() + bsexp::sexp_child_count(times));
    curve.values.reserve(curve.values.size() + bsexp::sexp_child_count(values));
    // Times keep their low 16 bits, as the payload stores them.
    for_each_number(times, "times", Lists::skipped,
                    [&](SexpRef time) { curve.times.push_back(static_cast<std::uint16_t>(cook_int(time))); });
    for_each_number(values, "values", Lists::skipped,
                    [&](SexpRef value) { curve.values.push_back(cook_float(value)); });
}

bool cook_motion_clips(const std::string& path, MotionSet& set, std::string& error)
{
    bsexp::SexpDocument doc;
    if (!bsexp::read_sexp_file(path, doc, error)) {
        return false;
    }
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
