/*
 * Plays one talk on its own, either in an SDL window with sound or as a fixed run of updates saved
 * to a PNG. run_talk_tool loads the data first, then picks the mode by whether a capture path is
 * set. Both modes call tool_begin once and then tool_update for each step, which refills the
 * shared draws and events lists in TalkToolData; the canvas is built from draws and the textures
 * the box has in use. The window mode turns elapsed time into fixed steps, while the capture mode
 * just counts updates.
 */
#include "story/tool/talk_tool.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_cue_calls.h"
#include "audio/music_streams.h"
#include "audio/sound_banks.h"
#include "pc/settings/launch_options.h"
#include "sexp/sexp.h"
#include "story/compile_talk_script.h"
#include "story/font_atlas.h"
#include "story/game_text.h"
#include "story/image_catalogue.h"
#include "story/talk_box.h"
#include "story/talk_canvas.h"
#include "story/talk_context.h"
#include "story/talk_op.h"
#include "story/talk_script.h"
#include "story/textures_in_use.h"
#include "tables/schedule_tables.h"

namespace {

constexpr const char* kToolStringsFile = "/text/strings.sexp";
constexpr std::string_view kToolPlayerNameKey = "str.25bae0";
constexpr std::uint32_t kToolBackground = 0xff000000u;
constexpr std::int32_t kToolCaptureScale = 2;
constexpr std::int32_t kToolMaxSongs = 201;
constexpr int kToolWindowWidth = 1280;
constexpr int kToolWindowHeight = 960;
constexpr int kToolMaxUpdates = 8;
constexpr double kToolStep = 1.0 / 60.0;
constexpr Sint16 kToolTriggerHeld = 16000;

// What one run of the tool holds, released at its end.
struct TalkToolData {
    ScheduleTables tables;
    FontAtlas atlas;
    ImageCatalogue catalogue;
    TalkScript script;
    // Points at atlas and catalogue above, so this struct must stay where it was loaded.
    TalkContext context;
    TalkBoxTrigger trigger;
    bool has_trigger = false;
    std::uint32_t flags = 0;
    TalkBox box;
    std::vector<SpriteQuad> draws;
    std::vector<std::uint32_t> events;
    TalkCanvas canvas;
};

// The pilot's name the talks show: nothing is said when the strings are missing.
GameText tool_player_text(const std::string& data_dir, const FontAtlas& atlas)
{
    bsexp::SexpDocument doc;
    std::string error;
    if (!bsexp::read_sexp_file(data_dir + kToolStringsFile, doc, error))
        return GameText{kGameTextEnd};
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        // A usable form has a head, a key and a text; the first one whose key matches wins.
        if (!bsexp::sexp_is_list(form) || bsexp::sexp_child_count(form) < 3)
            continue;
        if (bsexp::sexp_node_text(bsexp::sexp_nth_child(form, 1)) == kToolPlayerNameKey)
            return encode_game_text(atlas, bsexp::sexp_node_text(bsexp::sexp_nth_child(form, 2)));
    }
    return GameText{kGameTextEnd};
}

// Fills data in dependency order: the script needs the atlas to encode its texts. The chain stops
// at the first loader that fails, and the error text is printed. A missing trigger row isn't an
// error; has_trigger stays false.
bool tool_load(TalkToolData& data, const LaunchOptions& options)
{
    std::string error;
    if (!load_schedule_tables(data.tables, options.data_dir, error) ||
        !read_font_atlas(data.atlas, options.data_dir, error) ||
        !read_image_sheets(data.catalogue, options.data_dir, error) ||
        !compile_talk_script(data.script, data.atlas, options.data_dir, options.talk_name, error)) {
        std::fprintf(stderr, "talk: %s\n", error.c_str());
        return false;
    }
    // State -1 means the script names none. A found row is checked against both the fixed row
    // count and the table's real size before it is indexed.
    if (data.script.state >= 0) {
        const int row = trigger_index(data.tables, data.script.state);
        if (row >= 0 && row < kTriggerRows && static_cast<std::size_t>(row) < data.tables.triggers.size()) {
            data.trigger = talk_box_trigger_of(data.tables.triggers[static_cast<std::size_t>(row)]);
            data.has_trigger = true;
        }
    }
    data.flags = talk_tool_player_flags(data.script.name);
    data.context.atlas = &data.atlas;
    data.context.catalogue = &data.catalogue;
    data.context.actor_slot.fill(0);
    data.context.player_text = tool_player_text(options.data_dir, data.atlas);
    return true;
}

// A talk without a trigger row gets the sets of the pictures its sprite ops show.
void tool_begin(TalkToolData& data, std::uint32_t seed)
{
    // Without a trigger the box gets null here, and the loop below enters the texture sets itself.
    talk_box_begin(data.box, data.has_trigger ? &data.trigger : nullptr, data.catalogue, data.context,
                   data.flags, seed);
    if (data.has_trigger)
        return;
    for (const TalkOp& op : data.script.ops) {
        if (op.type != kTalkOpSprite || op.sprite < 0 ||
            static_cast<std::size_t>(op.sprite) >= data.catalogue.images.size())
            continue;
        // -1 places the set at its own first index. A set shown by several ops is entered again
        // with the same paths, and an asset without a set changes nothing.
        texture_set_use(data.box.in_use, data.catalogue,
                        data.catalogue.images[static_cast<std::size_t>(op.sprite)].asset, -1);
    }
}

// Both lists are emptied first, so output from the update before doesn't pile up in them.
void tool_update(TalkToolData& data, TalkInput input)
{
    data.draws.clear();
    data.events.clear();
    talk_box_update(data.box, data.script, data.context, input, data.draws, data.events);
}

// Runs options.frames updates without a window, then saves the picture of the last one. The fixed
// seed gives each run the same start.
int tool_capture(TalkToolData& data, const LaunchOptions& options)
{
    tool_begin(data, 1);
    int presses = 0;
    for (std::int32_t i = 0; i < options.frames; ++i) {
        TalkInput input;
        // Testing talk_press before the remainder keeps a zero from dividing. With talk_press 30
        // and 100 frames, updates 30, 60 and 90 press, and update 0 doesn't.
        if (i > 0 && options.talk_press > 0 && i % options.talk_press == 0) {
            input.press = 1;
            ++presses;
        }
        // Held from update talk_chord to the end; a negative value leaves it off.
        input.chord = options.talk_chord >= 0 && i >= options.talk_chord ? 1 : 0;
        tool_update(data, input);
    }
    // A run of no updates still saves its picture: the canvas of an empty list, black.
    talk_canvas_build(data.canvas, data.box.in_use, data.draws, kToolBackground);
    if (!talk_canvas_save_png(data.canvas, options.capture_path, kToolCaptureScale)) {
        std::fprintf(stderr, "talk: can't write %s: %s\n", options.capture_path.c_str(), SDL_GetError());
        return 1;
    }
    std::printf("talk %s: %d frames, %d presses, pc %d of %zu, %s\n", data.script.name.c_str(),
                options.frames, presses, data.box.player.high_pc, data.script.ops.size(),
                data.box.state == kTalkBoxFinished ? "ended" : "running");
    std::fflush(stdout);
    return 0;
}

// Owns the SDL handles. The destructor frees the texture before its renderer and the renderer
// before its window, since each depends on the next; copies are forbidden because two owners would
// free the same handles twice.
struct ToolWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Gamepad* gamepad = nullptr;
    ToolWindow() = default;
    ToolWindow(const ToolWindow&) = delete;
    ToolWindow& operator=(const ToolWindow&) = delete;
    ~ToolWindow()
    {
        if (gamepad != nullptr)
            SDL_CloseGamepad(gamepad);
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
        if (renderer != nullptr)
            SDL_DestroyRenderer(renderer);
        if (window != nullptr)
            SDL_DestroyWindow(window);
    }
};

// Hands the audio to audio_stop when the scope ends.
struct ToolAudio {
    std::unique_ptr<Audio> audio;
    ~ToolAudio() { audio_stop(std::move(audio)); }
};

// Tab alone counts as the chord; on a gamepad both triggers past the threshold and both stick
// buttons must be down together.
bool tool_chord_held(const ToolWindow& w)
{
    const bool* keys = SDL_GetKeyboardState(nullptr);
    if (keys != nullptr && keys[SDL_SCANCODE_TAB])
        return true;
    if (w.gamepad == nullptr)
        return false;
    return SDL_GetGamepadAxis(w.gamepad, SDL_GAMEPAD_AXIS_LEFT_TRIGGER) > kToolTriggerHeld &&
           SDL_GetGamepadAxis(w.gamepad, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER) > kToolTriggerHeld &&
           SDL_GetGamepadButton(w.gamepad, SDL_GAMEPAD_BUTTON_LEFT_STICK) &&
           SDL_GetGamepadButton(w.gamepad, SDL_GAMEPAD_BUTTON_RIGHT_STICK);
}

double tool_seconds()
{
    return static_cast<double>(SDL_GetTicksNS()) * 1e-9;
}

// Runs the talk until the box finishes or the user quits. Elapsed time collects in accumulator and
// is spent in steps of 1/60 second, so the talk's speed doesn't follow the display rate. With a
// null audio it runs without sound.
void tool_frame_loop(TalkToolData& data, ToolWindow& w, Audio* audio)
{
    double last = tool_seconds();
    double accumulator = 0.0;
    bool pending_press = false;
    bool stop = false;
    while (data.box.state != kTalkBoxFinished) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_EVENT_QUIT) {
                stop = true;
            } else if (event.type == SDL_EVENT_KEY_DOWN && !event.key.repeat) {
                if (event.key.key == SDLK_ESCAPE)
                    stop = true;
                else if (event.key.key == SDLK_Z || event.key.key == SDLK_RETURN ||
                         event.key.key == SDLK_SPACE)
                    pending_press = true;
            } else if (event.type == SDL_EVENT_GAMEPAD_ADDED) {
                if (w.gamepad == nullptr)
                    w.gamepad = SDL_OpenGamepad(event.gdevice.which);
            } else if (event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN) {
                if (event.gbutton.button == SDL_GAMEPAD_BUTTON_SOUTH ||
                    event.gbutton.button == SDL_GAMEPAD_BUTTON_START)
                    pending_press = true;
            }
        }
        const double now = tool_seconds();
        accumulator += now - last;
        if (accumulator >= kToolStep) {
            for (int n = 0; n < kToolMaxUpdates && accumulator >= kToolStep; ++n) {
                TalkInput input;
                // A press waits in pending_press until an update takes it, so one that arrives
                // between updates isn't lost. Several before the same update count as one, and
                // catch-up updates after the first get none.
                input.press = pending_press ? 1 : 0;
                pending_press = false;
                input.chord = tool_chord_held(w) ? 1 : 0;
                tool_update(data, input);
                if (audio != nullptr)
                    for (const std::uint32_t e : data.events)
                        audio_play_cue(*audio, 0, static_cast<int>(e), 0, nullptr);
                accumulator -= kToolStep;
            }
            if (audio != nullptr)
                audio_update(*audio);
            // Drops time that couldn't be caught up. After a one-second stall 60 steps are due, 8
            // run, and the 52 left shrink to one.
            if (accumulator > kToolStep)
                accumulator = kToolStep;
            talk_canvas_build(data.canvas, data.box.in_use, data.draws, kToolBackground);
            SDL_UpdateTexture(w.texture, nullptr, data.canvas.pixels.data(), data.canvas.width * 4);
            SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
            SDL_RenderClear(w.renderer);
            SDL_RenderTexture(w.renderer, w.texture, nullptr, nullptr);
            SDL_RenderPresent(w.renderer);
        } else {
            if (audio != nullptr)
                audio_update(*audio);
            // Sleeps until the next step is due; accumulator is below a step here, so the
            // difference is positive.
            SDL_DelayPrecise(static_cast<Uint64>((kToolStep - accumulator) * 1e9));
        }
        data.draws.clear();
        if (stop)
            break;
        last = now;
    }
}

int tool_interactive(TalkToolData& data, const LaunchOptions& options)
{
    if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD)) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    int result = 0;
    {
        // Lives in its own block so that its handles are freed before the SDL_Quit that follows
        // the block.
        ToolWindow w;
        if (!SDL_CreateWindowAndRenderer("Gravel Storm talk", kToolWindowWidth, kToolWindowHeight,
                                         SDL_WINDOW_RESIZABLE, &w.window, &w.renderer)) {
            std::fprintf(stderr, "window: %s\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        SDL_SetRenderLogicalPresentation(w.renderer, data.canvas.width, data.canvas.height,
                                         SDL_LOGICAL_PRESENTATION_LETTERBOX);
        // Sized from the canvas before anything is built into it, so the canvas must have its size
        // from construction and keep it.
        w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                      data.canvas.width, data.canvas.height);
        if (w.texture == nullptr) {
            std::fprintf(stderr, "window: %s\n", SDL_GetError());
            result = 1;
        } else {
            SDL_SetTextureScaleMode(w.texture, SDL_SCALEMODE_NEAREST);
            ToolAudio sound;
            sound.audio = audio_start(options.data_dir, AudioStartOptions{true, true, false});
            if (sound.audio)
                audio_load_bank_slot(*sound.audio, 0, "sys", 1.0f);
            tool_begin(data, static_cast<std::uint32_t>(SDL_GetTicks()));
            // A song outside 0 to 201 starts no music. The volume is a percentage: 80 becomes 0.8.
            if (sound.audio && data.box.song >= 0 && data.box.song <= kToolMaxSongs)
                music_play(*sound.audio, data.box.song, true, static_cast<float>(data.box.volume) / 100.0f,
                           0.0f);
            tool_frame_loop(data, w, sound.audio.get());
        }
    }
    SDL_Quit();
    return result;
}

} // namespace

std::uint32_t talk_tool_player_flags(std::string_view name)
{
    if (name.size() >= 4 && name.starts_with("bark"))
        return kTalkSilent;
    if (name.starts_with("bio") || (name.size() >= 5 && name.starts_with("maker")))
        return kTalkIgnoreChord | kTalkMetrics;
    return 0;
}

// Loading comes before SDL starts, so a talk that can't be loaded returns 1 without opening a
// window.
int run_talk_tool(const LaunchOptions& options)
{
    const auto data = std::make_unique<TalkToolData>();
    if (!tool_load(*data, options))
        return 1;
    if (!options.capture_path.empty())
        return tool_capture(*data, options);
    return tool_interactive(*data, options);
}
