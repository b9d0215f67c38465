/*
 * Plays a talk script when the battle state asks for one by id. The ids are mapped to script names
 * by a file that is read once, at first need, and kept in the Ui. A request is recognised by its
 * sequence number; its script is looked up, compiled and then run a step per call until it ends.
 * The number is then copied to scene_text_done, which also happens at once when a request has no
 * script or its script fails to compile.
 */
#include "frontend/scene_text.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include <SDL3/SDL_log.h>

#include "frontend/front_end.h"
#include "pc/pads/pad_state.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"
#include "story/compile_talk_script.h"
#include "story/talk_op.h"
#include "story/talk_run.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "world/world.h"

namespace {

constexpr std::uint32_t kDataRefChildren = 2;
constexpr std::int32_t kSceneTextSoundBank = 0;

// Ids are written in any base C reads: 0x hexadecimal, a leading 0 octal, else decimal.
std::int32_t auto_base_id(std::string_view text)
{
    // strtol needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    // 0x10 gives 16 and 010 gives 8; text without digits gives 0. Going through the unsigned type
    // keeps the low 32 bits, so where long has 64 bits 0xFFFFFFFF becomes -1.
    return std::int32_t(std::uint32_t(std::strtol(copy.c_str(), nullptr, 0)));
}

void add_used_by(std::map<std::int32_t, std::string>& scripts, bsexp::SexpRef used_by,
                 const std::string& name)
{
    // Child 0 is the used-by symbol itself, so the references start at 1. Those not of the form
    // (data id) are passed over.
    for (bsexp::SexpRef ref = bsexp::sexp_nth_child(used_by, 1); bsexp::sexp_node_valid(ref);
         ref = bsexp::sexp_next_sibling(ref)) {
        if (bsexp::sexp_child_count(ref) != kDataRefChildren ||
            !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(ref), "data"))
            continue;
        // An id named twice keeps the script that was read last.
        scripts[auto_base_id(bsexp::sexp_node_text(bsexp::sexp_nth_child(ref, 1)))] = name;
    }
}

} // namespace

// Adds to the map without clearing it. A form such as (script intro (used-by (data 0x10) (data
// 17))) maps both 16 and 17 to intro; other top forms are skipped.
void scene_text_table_add(std::map<std::int32_t, std::string>& scripts, const bsexp::SexpDocument& doc)
{
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_is_list(form) || bsexp::sexp_child_count(form) < 2 ||
            !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "script"))
            continue;
        const std::string name(bsexp::sexp_node_text(bsexp::sexp_nth_child(form, 1)));
        for (bsexp::SexpRef child = bsexp::sexp_nth_child(form, 2); bsexp::sexp_node_valid(child);
             child = bsexp::sexp_next_sibling(child)) {
            if (bsexp::sexp_is_list(child) &&
                bsexp::sexp_symbol_equals(bsexp::sexp_first_child(child), "used-by"))
                add_used_by(scripts, child, name);
        }
    }
}

const std::map<std::int32_t, std::string>& scene_text_table_load(Ui& ui)
{
    SceneTextTable& table = ui.scene_texts;
    if (!table.loaded) {
        // Set before the read, so a file that fails is logged once and not tried again; the table
        // then stays empty.
        table.loaded = true;
        bsexp::SexpDocument doc;
        std::string error;
        if (bsexp::read_sexp_file(ui.data_folder + kSceneTextFile, doc, error))
            scene_text_table_add(table.scripts, doc);
        else
            SDL_Log("scene text: %s", error.c_str());
    }
    return table.scripts;
}

std::vector<std::int32_t> scene_text_all(Ui& ui)
{
    std::vector<std::int32_t> ids;
    // The map's order makes the ids ascending and without duplicates.
    for (const auto& [id, name] : scene_text_table_load(ui))
        ids.push_back(id);
    return ids;
}

void scene_text_use_sets(Ui& ui, const TalkScript& talk)
{
    const TextureSets& sets = ui.sheets.texture_sets;
    for (const TalkOp& op : talk.ops) {
        if (op.type != kTalkOpSprite || op.texture < 0 || std::size_t(op.texture) >= sets.size())
            continue;
        // The op's texture is a position in the container, not a key: 2 means the third set, whose
        // key is what texture_set_use takes. The test above keeps the position inside the
        // container.
        texture_set_use(ui.textures_in_use, ui.sheets, std::next(sets.begin(), op.texture)->first, -1);
    }
}

void scene_text_show(FrontEnd& front_end, Ui& ui)
{
    World* world = front_end.world;
    if (world == nullptr)
        return;
    const BattleState& request = world->battle_state;
    // Both are needed: the sequence tells a new request from one already taken, and one that is
    // not pending is left unseen, so it can still be taken later.
    if (request.scene_text_sequence != front_end.scene_text_seen && request.scene_text_pending != 0) {
        front_end.scene_text_seen = request.scene_text_sequence;
        // A new request cuts off the text that is running, even if its own script turns out to be
        // missing.
        front_end.scene_text_running = false;
        const auto& table = scene_text_table_load(ui);
        const auto found = table.find(request.scene_text_code);
        std::printf("scene text 0x%x: %s (update %d)\n", unsigned(request.scene_text_code),
                    found == table.end() ? "none" : found->second.c_str(), int(front_end.update_count));
        std::string error;
        if (found == table.end()) {
            front_end.scene_text_done = front_end.scene_text_seen;
        } else if (!compile_talk_script(front_end.scene_text_talk, ui.font, ui.data_folder, found->second,
                                        error)) {
            // A damaged text or script file fails every scene text the same way: said once.
            if (!ui.scene_texts.failure_told)
                SDL_Log("scene text: %s", error.c_str());
            ui.scene_texts.failure_told = true;
            front_end.scene_text_done = front_end.scene_text_seen;
        } else {
            scene_text_use_sets(ui, front_end.scene_text_talk);
            talk_reset(front_end.scene_text_player, kSceneTextTalkFlags, std::uint32_t(ui.tick + 1));
            // The new script gets its first step in this same call, unless the pause is open.
            front_end.scene_text_running = true;
        }
    }
    // The pause holds the running script where it is, while new requests are still taken above.
    if (!front_end.scene_text_running || front_end.pause_open)
        return;
    const TalkInput input{std::uint8_t(ui_accept_pressed(ui, nullptr) ? 1 : 0),
                          std::uint8_t(pad_held_reset_combo(ui.pads[0]) ? 1 : 0)};
    TalkContext& context = front_end.talk_context;
    context.atlas = &ui.font;
    context.catalogue = &ui.sheets;
    // The clock counts from the pulse base: tick 500 with a base of 480 gives 20. The context is
    // filled anew before each step.
    context.clock = ui.tick - ui.pulse_base;
    context.cadence = ui.cadence;
    std::vector<std::uint32_t> sounds;
    // A false result means the script has ended. Sounds gathered in that last step are still
    // played below.
    if (!talk_run(front_end.scene_text_player, front_end.scene_text_talk, context, input, ui.draw_list,
                  sounds)) {
        front_end.scene_text_running = false;
        front_end.scene_text_done = front_end.scene_text_seen;
    }
    for (const std::uint32_t sound : sounds)
        ui_play_sound(ui, kSceneTextSoundBank, std::int32_t(sound));
}
