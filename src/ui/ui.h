#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "render/render_lists.h"
#include "render/sprite_quad.h"
#include "render/texture_slot.h"
#include "story/font_atlas.h"
#include "story/image_catalogue.h"
#include "story/textures_in_use.h"
#include "ui/layout_file.h"
#include "ui/model_draw_entry.h"
#include "ui/pointer_state.h"
#include "ui/sprite_request.h"
#include "ui/text_draw.h"
#include "ui/texture_size.h"
#include "ui/ui_cue.h"
#include "world/flow/seat_pad.h"

class PackLibrary;
struct Audio;
struct Renderer;

// The menu drawing object. For now it carries the menu files (the file-to-pack index,
// the image list, the game font, the layout cache and the image sheets) and what the
// frame loop hands it each update.
struct Ui {
    // The extracted data folder the font and the image sheets are read from.
    std::string data_folder;
    // The run's pack library; not owned.
    PackLibrary* packs = nullptr;
    // Data file name ("tables/bodies.sexp") to the name of the pack that holds it.
    std::map<std::string, std::string, std::less<>> file_packs;
    // Packs other than core opened for the current screen, in the order first used.
    std::vector<std::string> opened_packs;
    // The picture file of each image id ("ui/images/..."; empty where no image is named).
    std::vector<std::string> images;
    FontAtlas font;
    // Parsed layout files by name, read on first use; a file that can't be read stays empty.
    std::map<std::string, LayoutFile, std::less<>> layouts;
    ImageCatalogue sheets;
    TexturesInUse textures_in_use;
    // The run's renderer; not owned, absent when nothing is drawn.
    Renderer* renderer = nullptr;

    std::int32_t cadence = 60;       // updates per second the current screen asks for
    std::vector<SpriteQuad> sprites; // what the renderer draws this frame
    // This frame's sprite requests as the screens made them, one per entry ui_draw_sprite
    // added to sprites.
    std::vector<SpriteRequest> requests;
    // The global textures' sizes by index; a texture past the end does not exist.
    std::vector<TextureSize> texture_sizes;
    SeatPad pad; // seat 0's pad of this update
    SeatPad pads[4];
    std::uint32_t extra_buttons = 0; // seat 0's buttons beyond the pad word
    std::int32_t pad_count = 1;
    PointerState pointer;
    std::int32_t fade_phase = 0; // 1 fading out, 2 faded out, 3 fading in
    RenderLists render_lists;    // what the renderer was last handed
    // The renderer textures of the sprites' keys; a key without a loaded slot is not drawn.
    std::vector<TextureSlot> slots;
    // The screen adjust in 640 x 480 units, set from the options before every frame.
    std::int32_t screen_offset_x = 0;
    std::int32_t screen_offset_y = 0;
    // The 3D parts the screen queued this frame, and whether it queued any.
    std::vector<ModelDrawEntry> model_draws;
    bool models_drawn = false;

    // The run's sound engine; not owned, absent when the game runs silent.
    Audio* audio = nullptr;
    std::vector<UiCue> cues;             // the menu sounds asked for since the frame began
    std::vector<TextDraw> texts;         // the game-font text runs of this frame
    std::uint64_t clock = 0;             // updates since the start
    std::uint64_t last_action_clock = 0; // pulsing highlights start bright from here
    bool overlay_mode = false;           // sprites go above the paused picture
    std::int32_t overlay_group = -1;     // anchor groups: the overlay's, the screen's, the pointer's
    std::int32_t screen_group = -1;
    std::int32_t pointer_group = -1;
};
