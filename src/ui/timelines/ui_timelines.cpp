/*
 * Parses timeline files from the packs into the Ui's map and hands out pointers to the entries. A
 * lookup that misses reads the file and then searches the map again. Parsing goes from the
 * timeline form to its parts and frames, and from a frame to its place commands, with defaults for
 * missing values. The pointers survive a reread because a std::map doesn't move its entries and an
 * existing entry is assigned to, not replaced.
 */
#include "ui/timelines/ui_timelines.h"

#include <cstdio>
#include <string>

#include <SDL3/SDL_log.h>

#include "packs/pack_sexp_entry.h"
#include "sexp/sexp_number_text.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_uint_value.h"
#include "sexp/sexp_values.h"
#include "ui/layouts/ui_files.h"
#include "ui/ui.h"

namespace {

using bsexp::SexpRef;

constexpr std::int32_t kTimelineDefaultFps = 60;

// Calls visit on every child of a list that is itself a list.
template <typename Visit>
void timeline_each_list(SexpRef list, Visit visit)
{
    for (SexpRef c = bsexp::sexp_first_child(list); bsexp::sexp_node_valid(c);
         c = bsexp::sexp_next_sibling(c)) {
        if (bsexp::sexp_is_list(c))
            visit(c);
    }
}

// The values after a key one by one; a missing value keeps its default.
void timeline_read_floats(SexpRef command, std::string_view key, std::array<float, 4>& out)
{
    // Values fill from the front: a color of 1 0.5 sets alpha and red and leaves green and blue at
    // the 1 the place began with.
    const SexpRef list = bsexp::sexp_find_list(command, key);
    for (std::uint32_t i = 0; i < out.size(); ++i) {
        const SexpRef value = bsexp::sexp_nth_value(list, i);
        if (bsexp::sexp_node_valid(value))
            out[i] = leading_float(bsexp::sexp_node_text(value));
    }
}

TimelinePlace timeline_read_place(SexpRef command)
{
    TimelinePlace place;
    place.depth = bsexp::sexp_int_by_key(command, "depth").value_or(0);
    // An absent move becomes 0, which makes the player load the part's sprite and position anew.
    place.move = bsexp::sexp_int_by_key(command, "move").value_or(0);
    timeline_read_floats(command, "matrix", place.matrix);
    place.x = bsexp::sexp_float_by_key(command, "x").value_or(0.0f);
    place.y = bsexp::sexp_float_by_key(command, "y").value_or(0.0f);
    timeline_read_floats(command, "color", place.color);
    return place;
}

TimelineFrame timeline_read_frame(SexpRef form)
{
    TimelineFrame frame;
    timeline_each_list(form, [&](SexpRef command) {
        // Counted before the head is looked at, so unknown commands count too. The player sizes
        // its slots from frame 0's count, so moving this into the branches would change the number
        // of slots.
        ++frame.command_count;
        const SexpRef head = bsexp::sexp_first_child(command);
        if (bsexp::sexp_symbol_equals(head, "background")) {
            frame.has_background = true;
            frame.background = bsexp::sexp_uint_value(bsexp::sexp_nth_value(command, 0));
        } else if (bsexp::sexp_symbol_equals(head, "place")) {
            frame.places.push_back(timeline_read_place(command));
        }
    });
    return frame;
}

Timeline timeline_read_form(SexpRef form)
{
    Timeline timeline;
    timeline.fps = bsexp::sexp_int_by_key(form, "fps").value_or(kTimelineDefaultFps);
    timeline_each_list(bsexp::sexp_find_list(form, "parts"), [&](SexpRef part) {
        // Both lists grow by one for each part, whatever is missing, so an index means the same
        // part in both. When two parts share a depth, the player's search by depth finds only the
        // first.
        timeline.sprites.push_back(bsexp::sexp_int_by_key(part, "sprite").value_or(-1));
        timeline.depths.push_back(bsexp::sexp_int_by_key(part, "depth").value_or(0));
    });
    // Frames are kept in file order, which is the order they play in. The parts list is visited
    // here as well and dropped by the head test.
    timeline_each_list(form, [&](SexpRef child) {
        if (bsexp::sexp_symbol_equals(bsexp::sexp_first_child(child), "frame"))
            timeline.frames.push_back(timeline_read_frame(child));
    });
    return timeline;
}

} // namespace

void ui_read_timelines(Ui& ui, std::string_view name)
{
    const std::string path = "ui/timelines/" + std::string(name) + ".sexp";
    std::string error;
    // ui_pack_for prints its own line when no pack holds the file or it can't be opened.
    const PackFile* pack = ui_pack_for(ui, path, error);
    if (pack == nullptr)
        return;
    bsexp::SexpDocument doc;
    // Returning here leaves a timeline cached earlier under this name as it was.
    if (!pack_load_sexp_entry(*pack, path, doc, error)) {
        SDL_Log("ui: %s", error.c_str());
        return;
    }
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_is_list(form) ||
            !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "timeline"))
            continue;
        // Assigned in place: players keep pointing at the entry.
        const auto found = ui.timelines.find(name);
        // emplace does nothing when the key exists, so a second form or a reread has to assign.
        // The entry's address stays the same, but its frames and parts are replaced, so references
        // into those must not be held across a read.
        if (found == ui.timelines.end())
            ui.timelines.emplace(std::string(name), timeline_read_form(form));
        else
            found->second = timeline_read_form(form);
    }
}

const Timeline* ui_timeline(Ui& ui, std::string_view name)
{
    if (const auto found = ui.timelines.find(name); found != ui.timelines.end())
        return &found->second;
    ui_read_timelines(ui, name);
    // The read reports no result, so the map is asked again: the name is still missing if the file
    // failed to load or held no timeline form.
    const auto found = ui.timelines.find(name);
    return found == ui.timelines.end() ? nullptr : &found->second;
}
