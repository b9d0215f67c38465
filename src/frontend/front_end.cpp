#include "frontend/front_end.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <SDL3/SDL_log.h>
#include <SDL3/SDL_timer.h>

#include "audio/audio_cue_calls.h"
#include "audio/music_streams.h"
#include "audio/sound_banks.h"
#include "frontend/dev_switches.h"
#include "frontend/exit_tables.h"
#include "frontend/menu_input.h"
#include "frontend/name_entry_keys.h"
#include "frontend/pad_watch.h"
#include "frontend/part_catalogue_from_ui.h"
#include "frontend/pc_config/options_overlay.h"
#include "frontend/pc_config/options_screen.h"
#include "frontend/pc_config/report_overlay.h"
#include "frontend/pc_config/report_screen_draw.h"
#include "frontend/player_name_text.h"
#include "frontend/screen_table.h"
#include "frontend/states_table.h"
#include "frontend/text_strings.h"
#include "frontend/versus/vs_area_select_screen.h"
#include "music/music_choice.h"
#include "music/songs.h"
#include "pc/seats/seat_table.h"
#include "render/perf_state.h"
#include "save/game_options.h"
#include "save/new_game_state.h"
#include "save/save_slots.h"
#include "story/compile_talk_script.h"
#include "story/game_text.h"
#include "story/talk_context.h"
#include "story/talk_run.h"
#include "story/talk_script.h"
#include "tables/part_catalogue.h"
#include "tables/story_operations.h"
#include "ui/layouts/ui_files.h"
#include "ui/stand/stand_load.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"
#include "ui/widgets/ui_fade.h"
#include "world/flow/rumble_entries.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kLastTrackPlayedBySkip = 201; // 202 marks a dynamic track
constexpr const char* kSoundBanks[] = {"sys", "battle", "battle_old", "battle_player"};
constexpr const char* kPlayerNameKey = "str.25bae0"; // the talks' {player}

constexpr std::int32_t id(StateId s)
{
    return state_number(s);
}

bool is_talk_state(std::int32_t state)
{
    return state >= id(StateId::kTalkFirst) && state <= id(StateId::kTalkLast);
}

const char* state_name(const FrontEnd& front_end, std::int32_t state)
{
    if (state < 0 || state >= kFrontEndStateCount)
        return "";
    return front_end.states[std::size_t(state)].name.c_str();
}

// The states the second-level and the overlay dispatchers own.
bool in_more_set(std::int32_t state)
{
    switch (state) {
    case 0:
    case 10:
    case 11:
    case 12:
    case 16:
    case 19:
    case 20:
    case 29:
    case 31:
    case 33:
    case 34:
    case 37:
    case 39:
    case 42:
        return true;
    default:
        return false;
    }
}

bool in_overlay_set(std::int32_t state)
{
    switch (state) {
    case 5:
    case 14:
    case 32:
    case 43:
    case 47:
        return true;
    default:
        return false;
    }
}

// States whose entry only notes where the screen came from.
bool notes_return_state(std::int32_t state)
{
    switch (state) {
    case 1:
    case 9:
    case 17:
    case 35:
    case 46:
        return true;
    default:
        return false;
    }
}

// States without a leave of their own.
bool has_no_leave(std::int32_t state)
{
    switch (state) {
    case 7:
    case 9:
    case 23:
    case 46:
    case 159:
        return true;
    default:
        return false;
    }
}

void free_talk_script(TalkScript& script)
{
    TalkScript released = std::exchange(script, TalkScript{});
    (void)released;
}

std::int32_t compile_and_fast_forward(FrontEnd& front_end, Ui& ui, std::int32_t state, std::string& error)
{
    (void)front_end;
    char name[16];
    std::snprintf(name, sizeof name, "talk_%02x", unsigned(state));
    TalkScript script;
    if (!compile_talk_script(script, ui.font, ui.data_folder, name, error))
        return kTalkNotCompiled;
    TalkContext context;
    context.atlas = &ui.font;
    context.catalogue = &ui.sheets;
    const std::int32_t steps = talk_skip_count(script, context, 0);
    free_talk_script(script);
    return steps;
}

void load_sound_banks(Ui& ui, const GameOptions& options)
{
    if (ui.audio == nullptr)
        return;
    for (int slot = 0; slot < 4; ++slot)
        audio_load_bank_slot(*ui.audio, slot, kSoundBanks[slot], 1.0f);
    audio_set_music_volume(*ui.audio, options.music_volume, 1.0f);
    audio_set_effects_volume(*ui.audio, options.effects_volume);
}

void enter_dispatch(FrontEnd& front_end, Ui& ui, std::int32_t state)
{
    if (notes_return_state(state)) {
        screen_head(front_end.screen).return_state = front_end.previous_state;
        return;
    }
    if (state == id(StateId::kDayAdvance))
        return; // the night's countdown lives in its screen's part, fresh at every entry
    if (state == id(StateId::kNewGame)) {
        front_end.entered = false;
        front_end.pending_state = id(StateId::kRecordsCheck);
        return;
    }
    if (front_end_enter_more(front_end, ui) || front_end_enter_overlay(front_end, ui))
        return;
    front_end_row(front_end, state).enter(front_end, ui);
}

} // namespace

std::string front_end_save_folder(const std::string& user_folder)
{
    // Set but empty is ".": a join with "" would start at the root.
    const char* dir = std::getenv("GRAVELSTORM_SAVE_DIR");
    return dir == nullptr ? save_folder(user_folder) : *dir == '\0' ? std::string(".") : std::string(dir);
}

FrontEnd::FrontEnd() : catalogue(std::make_unique<PartCatalogue>()), stand(model_stand_create())
{
}

FrontEnd::FrontEnd(FrontEnd&&) = default;
FrontEnd& FrontEnd::operator=(FrontEnd&&) = default;

FrontEnd::~FrontEnd()
{
    screen_record_release(screen);
}

const ScreenRow& front_end_row(const FrontEnd& front_end, std::int32_t state)
{
    const auto& rows = front_end.screens != nullptr ? *front_end.screens : screen_table();
    if (state < 0 || state >= kStateIdCount)
        state = id(StateId::kNone);
    return rows[std::size_t(state)];
}

bool front_end_begin(FrontEnd& front_end, Ui& ui, State& state, GameOptions& options, std::string& error)
{
    (void)state;
    front_end.game_options = &options;
    if (!states_table_read(front_end, ui, error))
        return false;
    if (!load_schedule_tables(front_end.schedule, ui.data_folder, error) ||
        !read_songs(front_end.jukebox, ui, error))
        return false;
    front_end.states[std::size_t(id(StateId::kPcConfig))].name = "pc_config";
    World* world = front_end.world;
    if (world != nullptr) {
        new_game_state(*world, front_end.schedule);
        music_state_begin(front_end.jukebox, world->story.songs, world->profile.music);
    }
    if (!load_roster_tables(front_end.roster, ui.data_folder, error))
        return false;
    if (world != nullptr) {
        world->roster = &front_end.roster;
        world->schedule = &front_end.schedule;
        rumble_contexts_reset(*world, front_end.schedule, front_end.roster);
    }
    save_slots_set_folder(front_end.saves, front_end_save_folder(front_end.user_folder));
    front_end.player_name = default_player_name(ui);
    front_end_copy_player_name(front_end);
    front_end.talk_context.atlas = &ui.font;
    front_end.talk_context.catalogue = &ui.sheets;
    front_end.talk_context.player_text = encode_game_text(ui.font, text_string_by_key(ui, kPlayerNameKey));
    if (!load_part_catalogue(*front_end.catalogue, ui, error))
        return false;
    front_end_name_pilot(front_end);
    apply_dev_overrides(front_end);
    ui_release_screen_packs(ui);
    load_sound_banks(ui, options);
    ui_begin_fade(ui, 0, 1.0f);
    front_end.pending_state = id(StateId::kVantorelLogo);
    return true;
}

void front_end_tick(FrontEnd& front_end, Ui& ui)
{
    const std::uint64_t start = perf_now_ns();
    ++front_end.update_count;
    ui.tick += 60 / ui.cadence;
    if (front_end.update_count == 1)
        start_talk_chain(front_end, ui);
    ui_set_screen(ui, front_end.state);
    if (front_end.pending_state >= 0) {
        const std::int32_t state = front_end.pending_state;
        front_end.pending_state = -1;
        enter_front_end_state(front_end, ui, state);
        ui_set_screen(ui, front_end.state);
    }
    front_end_follow_exit(front_end, ui);
    // The pad-missing box swallows input before the report overlay or the screen can see it.
    front_end_pad_watch(front_end, ui);
    report_screen_update(front_end, ui);
    options_overlay_tick(front_end, ui);
    if (front_end.entered && !front_end.update_held)
        dispatch_front_end_state(front_end, ui);
    pad_missing_show_front_end(front_end, ui);
    draw_report_screen(front_end, ui);
    front_end.update_held = false;
    load_slot(front_end, ui);
    ui_fade_step(ui);
    perf_add_span(kPerfSpanMenus, perf_now_ns() - start);
}

bool front_end_key_event(FrontEnd& front_end, Ui& ui, const SDL_Event& event)
{
    return report_screen_event(front_end, event) || key_to_name_letter(front_end, ui, event) ||
           options_key_event(front_end, ui, event);
}

void front_end_end(FrontEnd& front_end, Ui& ui)
{
    leave_front_end_state(front_end, ui);
    dump_story(front_end);
}

void enter_front_end_state(FrontEnd& front_end, Ui& ui, std::int32_t state)
{
    front_end.exit_index = -1;
    front_end.previous_state = front_end.state;
    front_end.state = state;
    std::printf("state 0x%x %s (update %d)\n", unsigned(state), state_name(front_end, state),
                int(front_end.update_count));
    if (state == id(StateId::kTitle) && !front_end.title_seen) {
        front_end.title_seen = true;
        SDL_Log("load: boot to the title in %.1f ms", double(SDL_GetTicksNS()) * 1e-6);
    }
    ui.pulse_base = ui.tick;
    ScreenRecord old = std::exchange(front_end.screen, front_end_row(front_end, state).fresh_record());
    screen_record_release(old);
    front_end.entered = true;
    front_end.update_held = true;
    enter_dispatch(front_end, ui, state);
}

void dispatch_front_end_state(FrontEnd& front_end, Ui& ui)
{
    if (front_end_update_more(front_end, ui) || front_end_update_overlay(front_end, ui))
        return;
    front_end_row(front_end, front_end.state).update(front_end, ui);
}

void leave_front_end_state(FrontEnd& front_end, Ui& ui)
{
    if (!front_end.entered)
        return;
    front_end.entered = false;
    // A stand load reads through the pack library: it ends before the screen's packs go.
    model_stand_wait(ui, *front_end.stand);
    ui_release_screen_packs(ui);
    if (front_end_leave_more(front_end, ui) || front_end_leave_overlay(front_end, ui))
        return;
    if (!has_no_leave(front_end.state))
        front_end_row(front_end, front_end.state).leave(front_end, ui);
}

bool front_end_enter_more(FrontEnd& front_end, Ui& ui)
{
    if (!in_more_set(front_end.state))
        return false;
    front_end_row(front_end, front_end.state).enter(front_end, ui);
    return true;
}

bool front_end_update_more(FrontEnd& front_end, Ui& ui)
{
    if (!in_more_set(front_end.state))
        return false;
    front_end_row(front_end, front_end.state).update(front_end, ui);
    return true;
}

bool front_end_leave_more(FrontEnd& front_end, Ui& ui)
{
    if (!in_more_set(front_end.state))
        return false;
    front_end_row(front_end, front_end.state).leave(front_end, ui);
    return true;
}

bool front_end_enter_overlay(FrontEnd& front_end, Ui& ui)
{
    if (!in_overlay_set(front_end.state))
        return false;
    front_end_row(front_end, front_end.state).enter(front_end, ui);
    return true;
}

bool front_end_update_overlay(FrontEnd& front_end, Ui& ui)
{
    if (!in_overlay_set(front_end.state))
        return false;
    front_end_row(front_end, front_end.state).update(front_end, ui);
    return true;
}

bool front_end_leave_overlay(FrontEnd& front_end, Ui& ui)
{
    if (!in_overlay_set(front_end.state))
        return false;
    front_end_row(front_end, front_end.state).leave(front_end, ui);
    return true;
}

void front_end_follow_exit(FrontEnd& front_end, Ui& ui)
{
    const std::int32_t exit_index = front_end.exit_index;
    if (exit_index < 0)
        return;
    const std::int32_t state = front_end.state;
    const std::int32_t next = exit_table_next(state, exit_index, front_end.help_caller_state);
    if (next == kExitIgnored)
        return;
    if (state == id(StateId::kAssemble) && exit_index == 2)
        front_end_name_garage(front_end);
    if (state == id(StateId::kOpeningMovie) && exit_index != 1)
        front_end_name_pilot(front_end);
    std::int32_t versus_next = next;
    vs_area_select_exit(front_end, state, exit_index, versus_next);
    front_end_enter_next(front_end, ui, next);
}

void front_end_enter_next(FrontEnd& front_end, Ui& ui, std::int32_t state)
{
    leave_front_end_state(front_end, ui);
    std::int32_t next = state;
    if (front_end.world != nullptr)
        next = next_event_for_state(front_end.world->story, front_end.schedule, front_end.state, next);
    next = skip_talk_states(front_end, ui, next);
    if (next < 0 || next >= kFrontEndStateCount || next == id(StateId::kNone)) {
        SDL_Log("front end: no state 0x%x to enter", unsigned(next));
        next = id(StateId::kTitleReturn);
    }
    front_end.exit_index = -1;
    ui.cadence = front_end.states[std::size_t(next)].cadence;
    front_end.pending_state = next;
}

std::int32_t skip_talk_states(FrontEnd& front_end, Ui& ui, std::int32_t state)
{
    std::int32_t music_row = -1;
    bool skipped = false;
    while ((front_end.skip_talk_chain || front_end.conversations_skipped) && is_talk_state(state)) {
        if (!trigger_enabled(front_end.schedule, state))
            break;
        std::string error;
        const TalkSkipRun run =
            front_end.talk_skip_run != nullptr ? front_end.talk_skip_run : compile_and_fast_forward;
        const std::int32_t steps = run(front_end, ui, state, error);
        if (steps == kTalkNotCompiled) {
            SDL_Log("talk: %s", error.c_str());
        } else {
            std::printf("state 0x%x %s skipped (%d frames unseen, update %d)\n", unsigned(state),
                        state_name(front_end, state), int(steps), int(front_end.update_count));
            if (steps == kTalkRunEndless)
                break;
        }
        const int row = trigger_index(front_end.schedule, state);
        if (row >= 0 && std::size_t(row) < front_end.schedule.triggers.size() &&
            front_end.schedule.triggers[std::size_t(row)].music >= 0)
            music_row = row;
        front_end.state = state;
        if (front_end.world != nullptr)
            state =
                next_event_for_state(front_end.world->story, front_end.schedule, state, id(StateId::kNone));
        else
            state = id(StateId::kNone);
        skipped = true;
    }
    front_end.skip_talk_chain = false;
    if (skipped) {
        if (music_row >= 0 && ui.audio != nullptr) {
            const TriggerRow& row = front_end.schedule.triggers[std::size_t(music_row)];
            if (row.music <= kLastTrackPlayedBySkip)
                music_play(*ui.audio, row.music, true, float(row.volume) / 100.0f, 0.0f);
        }
        ui.fade_phase = kFadeCovered;
        ui.fade_time = 0.0f;
    }
    return state;
}

bool talk_state_would_follow(const FrontEnd& front_end)
{
    if (front_end.world == nullptr)
        return false;
    StoryProgress story = front_end.world->story;
    const std::int32_t next =
        next_event_for_state(story, front_end.schedule, front_end.state, id(StateId::kNone));
    return is_talk_state(next) && trigger_enabled(front_end.schedule, next);
}

void front_end_release(FrontEnd& front_end)
{
    FrontEnd released = std::move(front_end);
    front_end = FrontEnd{};
    screen_record_release(released.screen);
}

bool ui_fade_active(const Ui& ui)
{
    return ui.fade_phase != 0;
}
