#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/sprite_quad.h"
#include "render/scene_draw_list.h"
#include "render/texture_slot.h"
#include "story/font_atlas.h"
#include "story/image_catalogue.h"
#include "story/textures_in_use.h"
#include "ui/anchors/anchor_screen.h"
#include "ui/layouts/layout_file.h"
#include "ui/pointer/pointer_state.h"
#include "ui/text/song_table.h"
#include "ui/text/text_tables.h"
#include "ui/timelines/timeline.h"
#include "ui/ui_cue.h"
#include "ui/widgets/trophy_calls.h"
#include "world/flow/seat_pad.h"

class PackLibrary;
struct Audio;
struct Renderer;

// The menu drawing object, one per run: the menu files, the textures, the draw list of the
// current update, the menu clock, the pads and pointer, the fade and the screen adjust.
struct Ui {
    static constexpr std::size_t kMenuPads = 5; // the menu pad, then the four seats'

    // The extracted data folder the font and the image sheets are read from.
    std::string data_folder;
    // The run's pack library; not owned.
    PackLibrary* packs = nullptr;
    // Data file name ("tables/bodies.sexp") to the name of the pack that holds it.
    std::map<std::string, std::string, std::less<>> file_packs;
    // Packs other than core opened for the current screen, in the order first used.
    std::vector<std::string> opened_packs;
    // The picture file of each global texture index ("ui/images/..."; empty where none).
    std::vector<std::string> images;
    FontAtlas font;
    // Parsed layout files by name, read on first use; a file that can't be read stays empty.
    std::map<std::string, LayoutFile, std::less<>> layouts;
    // Timelines by name, read on first use; players point into it, so entries stay put.
    std::map<std::string, Timeline, std::less<>> timelines;
    // The global texture list (sheets.images: each one's rectangle gives its size), the
    // texture sets and the portraits.
    ImageCatalogue sheets;
    // Texture-set key to texture file; entries are overwritten, never removed.
    TexturesInUse textures_in_use;
    // Every texture file looked up so far, failures included, so each is tried once.
    std::map<std::string, TextureSlot, std::less<>> texture_cache;
    // Indexed by texture key; reset every frame, never shrinking.
    std::vector<TextureSlot> slots;
    TextureSlot movie_slot;
    TextureSlot picture_slot;
    // Not owned; without a renderer nothing is uploaded or drawn.
    Renderer* renderer = nullptr;
    // Not owned; null when the game runs silent.
    Audio* audio = nullptr;
    std::vector<SpriteQuad> draw_list;   // the sprites of the current update
    std::vector<SpriteQuad> placed_list; // the draw list as handed to the renderer
    // The anchors file's screens, read once; the screen pointers below point into it.
    std::vector<AnchorScreen> anchors;
    const AnchorScreen* anchor_screen = nullptr;
    std::int32_t screen = -1; // the front-end state anchor_screen was chosen for
    std::int32_t tick = 0;    // the menu clock, in 60 Hz ticks
    std::int32_t pulse_base = 0;
    std::int32_t cadence = 60; // updates per second of the current state
    SeatPad pads[kMenuPads];
    std::uint32_t extra_buttons = 0; // seat 0's buttons beyond the pad word
    std::int32_t pad_count = 1;
    PointerState pointer;
    std::int32_t fade_phase = 0; // 1 fading out, 2 covered, 3 fading back in
    float fade_time = 0.0f;      // ticks left in the current half
    float fade_duration = 1.0f;
    std::uint32_t fade_colour = 0; // 0xRRGGBB
    // The menu models of this update (stand machines, trophies) as the scene's command
    // builders append them: the draw commands, and their constant blocks in the list's
    // arena. The frame drawing hands them on only while model_shown says they are filled.
    SceneDrawList model_draws;
    bool model_shown = false;
    // The trophy scene's steps, bound by the shell.
    TrophyCalls trophies;
    // The screen adjust in 640 x 480 units.
    std::int32_t screen_offset_x = 0;
    std::int32_t screen_offset_y = 0;
    // What the menu frame clears to, 0xAARRGGBB; a menu screen's leave puts it back to black.
    std::uint32_t clear_colour = 0xFF000000u;
    std::int32_t view = -1; // the split-screen view new sprites go to
    bool overlay = false;   // the pause overlay is drawing: sprites are raised
    // The screen of the options overlay's state, which places the overlay's sprites.
    const AnchorScreen* overlay_anchor_screen = nullptr;
    std::vector<UiCue> cues; // the menu sounds asked for since the frame began
    // The music table's songs for the captions, read on the first caption.
    SongTable song_table;
    // The message texts and the scene texts' script names, each read on first use.
    MessageTable messages;
    SceneTextTable scene_texts;
};
