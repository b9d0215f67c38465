/*
 * Sets the menu drawing up and carries a frame's sprites from the draw list to the renderer.
 * ui_load comes first, since it stores the renderer and sizes the slot table. In an update,
 * ui_begin_frame empties the lists before sprites are queued in draw_list. ui_draw_frame then
 * resolves their texture keys into slots, places them into placed_list, shifts that list and hands
 * it over with the slots.
 */
#include "ui/ui_frame.h"

#include <string_view>

#include "render/frame_params.h"
#include "render/perf_state.h"
#include "render/renderer.h"
#include "render/renderer_sprites.h"
#include "render/renderer_views.h"
#include "story/image_catalogue.h"
#include "ui/anchors/anchor_dump.h"
#include "ui/anchors/anchor_placement.h"
#include "ui/anchors/ui_anchors.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/texture_keys.h"
#include "ui/sprites/ui_images.h"
#include "ui/sprites/ui_textures.h"
#include "ui/ui.h"

namespace {

// The texture sets every screen draws from, in use from the start.
constexpr std::int32_t kStartTextureSets[] = {1684, 1685, 1636, 1637};

// The texture-set file name below the data folder, when it is named with it.
std::string_view in_use_name(const Ui& ui, std::string_view name)
{
    const std::string& folder = ui.data_folder;
    // With the folder "data", "data/a/b" becomes "a/b", while "database/b" stays whole because no
    // slash follows the folder. The size test has to come before the index it protects.
    if (!folder.empty() && name.size() > folder.size() && name.starts_with(folder) &&
        name[folder.size()] == '/')
        name.remove_prefix(folder.size() + 1);
    return name;
}

void resolve_slots(Ui& ui)
{
    // Blanked first, so a key unused in this frame doesn't keep the last frame's texture.
    for (TextureSlot& slot : ui.slots)
        slot = TextureSlot{};
    for (const auto& [key, name] : ui.textures_in_use) {
        if (key < 0 || key > kTextureSetKeyLast)
            continue;
        ui_set_texture_slot(ui, key, ui_find_texture(ui, in_use_name(ui, name)));
    }
    for (const SpriteQuad& quad : ui.draw_list) {
        // The key less the base is the image's index: base + 5 means images[5]. The 64-bit
        // subtraction can't overflow, and keys outside the image list are skipped.
        const std::int64_t n = std::int64_t(quad.key) - kSpriteKeyBase;
        if (n < 0 || n >= std::int64_t(ui.images.size()))
            continue;
        // Most images are drawn many times a frame: one lookup each.
        if (std::size_t(quad.key) < ui.slots.size() && ui.slots[std::size_t(quad.key)].handle != -1)
            continue;
        ui_set_texture_slot(ui, quad.key, ui_find_texture(ui, ui.images[std::size_t(n)]));
    }
    // Runs last so that it overrides what was put under the picture key above; the movie wins when
    // both handles are set.
    if (ui.movie_slot.handle >= 0)
        ui_set_texture_slot(ui, kPictureKey, ui.movie_slot);
    else if (ui.picture_slot.handle >= 0)
        ui_set_texture_slot(ui, kPictureKey, ui.picture_slot);
}

} // namespace

bool ui_load(Ui& ui, Renderer& renderer, PackLibrary& packs, Audio* audio, const std::string& data_folder,
             std::string& error)
{
    ui.renderer = &renderer;
    ui.audio = audio;
    // The effects write their slots (up to the picture key) after every hand-over.
    if (ui.slots.size() <= std::size_t(kPictureKey))
        ui.slots.resize(std::size_t(kPictureKey) + 1);
    if (!ui_read_images(ui, packs, data_folder, error))
        return false;
    if (!read_image_sheets(ui.sheets, data_folder, error))
        return false;
    ui_read_anchors(ui);
    // Has to follow the image sheets, because the sets are looked up in them.
    for (const std::int32_t set : kStartTextureSets)
        ui_use_texture_set(ui, set, -1);
    return true;
}

void ui_begin_frame(Ui& ui)
{
    ui.draw_list.clear();
    ui.model_draws.records.clear();
    ui.model_draws.arena.clear();
    ui.model_draws.instances.clear();
    // Goes false together with the emptied model lists, so the frame drawing doesn't hand them on
    // until they are filled again.
    ui.model_shown = false;
    ui.cues.clear();
}

void ui_set_screen(Ui& ui, std::int32_t screen)
{
    // A null screen is looked up again on each call, even when the state hasn't changed.
    if (screen != ui.screen || ui.anchor_screen == nullptr) {
        ui.screen = screen;
        ui.anchor_screen = anchor_screen_find(ui.anchors, screen, nullptr);
    }
    // Refreshed outside the test above, so a changed window view reaches the pointer while the
    // state stays the same.
    ui.pointer.anchor_screen = ui.anchor_screen;
    if (ui.renderer != nullptr)
        ui.pointer.view = renderer_view_params(*ui.renderer, -1);
}

void ui_draw_frame(Ui& ui)
{
    const std::uint64_t start = perf_now_ns();
    resolve_slots(ui);
    // Searched again now that the sprites are known, since the choice can depend on them; the
    // pointer then takes the same screen the sprites are placed by.
    ui.anchor_screen = anchor_screen_find(ui.anchors, ui.screen, &ui.draw_list);
    ui.pointer.anchor_screen = ui.anchor_screen;
    if (ui.renderer != nullptr) {
        ui_dump_anchors(ui.anchor_screen, *ui.renderer, ui.draw_list);
        anchors_place_frame(ui.anchor_screen, *ui.renderer, ui.draw_list, ui.placed_list,
                            ui.overlay_anchor_screen);
    } else {
        // Nothing is placed without a renderer, so sprites from an earlier frame must not linger.
        ui.placed_list.clear();
    }
    if (ui.renderer != nullptr) {
        ui.renderer->frame_offset[0] = ui.screen_offset_x;
        ui.renderer->frame_offset[1] = ui.screen_offset_y;
    }
    if (ui.screen_offset_x != 0 || ui.screen_offset_y != 0) {
        const float dx = float(ui.screen_offset_x);
        const float dy = float(ui.screen_offset_y);
        for (SpriteQuad& quad : ui.placed_list) {
            // These sprites stay put: a whole-screen one moved by 8 units would leave a strip of 8
            // uncovered.
            if (quad.blend == kBlendTop || (quad.flags & kSpriteWholeScreen) != 0)
                continue;
            quad.x += dx;
            quad.y += dy;
        }
    }
    if (ui.renderer != nullptr)
        renderer_set_sprites(*ui.renderer, ui.placed_list, ui.slots);
    perf_add_span(kPerfSpanUi, perf_now_ns() - start);
}

void ui_frame_clear_colour(const Ui& ui, FrameParams& frame)
{
    // Unpacks 0xAARRGGBB into red, green, blue, alpha from 0 to 1: 0xFFFF8000 gives 1, about 0.5,
    // 0, 1.
    const std::uint32_t c = ui.clear_colour;
    frame.clear_colour[0] = float((c >> 16) & 0xFFu) / 255.0f;
    frame.clear_colour[1] = float((c >> 8) & 0xFFu) / 255.0f;
    frame.clear_colour[2] = float(c & 0xFFu) / 255.0f;
    frame.clear_colour[3] = float(c >> 24) / 255.0f;
}
