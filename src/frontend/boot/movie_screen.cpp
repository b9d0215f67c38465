/*
 * Plays a movie as a screen: enter resets the request, each update collects the input and fade
 * state, runs one step of the movie event and carries out what its result asks for, and leave
 * stops the movie. The request lives in the screen's record, while the player, the subtitles and
 * the stamp of the last uploaded frame stay in FrontEnd and the texture in the Ui. Because of that
 * split, a later movie of the same size can go on using the texture.
 */
#include "frontend/boot/movie_screen.h"

#include <limits>
#include <span>
#include <variant>
#include <vector>

#include "audio/movie_event.h"
#include "audio/movie_list.h"
#include "frontend/front_end.h"
#include "render/renderer_textures.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/texture_keys.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"
#include "ui/widgets/ui_fade.h"

namespace {

constexpr double kMovieStep = 1.0 / 60.0;
constexpr std::uint16_t kMovieDirectionBits = 0x0F;
constexpr std::int32_t kMovieFadeCovered = 2;
constexpr std::int32_t kSubtitleGlyphSize = 18;
constexpr std::int32_t kSubtitleWholeLine = std::numeric_limits<std::int32_t>::max();

std::uint32_t boot_movie_of(std::int32_t state)
{
    switch (StateId(state)) {
    case StateId::kVantorelLogo:
        return 0;
    case StateId::kSoundLogo:
        return 1;
    case StateId::kAttractMovie:
        return 2;
    default:
        return 3;
    }
}

// The frame goes into the Ui's movie texture: a new one when its size changes, an upload
// only when the player rewrote it.
void show_frame(FrontEnd& front_end, Ui& ui)
{
    const MoviePlayer& player = front_end.movie;
    const std::int32_t w = player.image_width;
    const std::int32_t h = player.image_height;
    // Without a complete frame nothing is drawn. At four bytes a pixel, 640 x 480 needs 1,228,800
    // bytes; the check keeps the texture calls from getting fewer pixels than w and h promise.
    if (w <= 0 || h <= 0 || player.pixels.size() < std::size_t(w) * std::size_t(h) * 4)
        return;
    TextureSlot& slot = ui.movie_slot;
    const std::span<const std::uint8_t> pixels(player.pixels);
    const MovieUpload upload = movie_upload_needed(slot, front_end.movie_stamp, w, h, player.generation);
    if (ui.renderer != nullptr && upload == MovieUpload::kCreate) {
        slot.handle = renderer_create_texture(*ui.renderer, w, h, pixels);
        slot.width = w;
        slot.height = h;
        front_end.movie_stamp = player.generation;
    } else if (ui.renderer != nullptr && upload == MovieUpload::kUpdate) {
        renderer_update_texture(*ui.renderer, slot.handle, pixels);
        front_end.movie_stamp = player.generation;
    }
    // The sprite is drawn on every call, also when nothing was uploaded, so a movie slower than
    // the updates keeps showing its last frame.
    SpriteDraw sprite;
    sprite.key = kPictureKey;
    sprite.src_x1 = float(w);
    sprite.src_y1 = float(h);
    sprite.sheet_w = float(w);
    sprite.sheet_h = float(h);
    sprite.blend = kMovieFrameLayer;
    sprite.flags = kMovieFrameFlags;
    ui_draw_sprite(ui, sprite);
}

void show_subtitle(FrontEnd& front_end, Ui& ui, std::int32_t index)
{
    // A negative index means that no subtitle is due.
    if (index < 0 || std::size_t(index) >= front_end.movie_subtitles.size())
        return;
    std::vector<std::int16_t> codes = ui_text_codes(ui, front_end.movie_subtitles[std::size_t(index)].text);
    // The closing -1 has to be in the list before it is measured and drawn. A text 200 wide then
    // starts at 320 - 100 = 220.
    codes.push_back(-1);
    const std::int32_t x = kSubtitleCentreX - text_codes_width(ui, codes) / 2;
    ui_draw_text(ui, codes, x, kSubtitleY, kSubtitleLayer, kSubtitleGlyphSize, kSubtitleGlyphSize,
                 kSubtitleColour, kSubtitleWholeLine, kSubtitleFlags);
}

} // namespace

MovieUpload movie_upload_needed(const TextureSlot& slot, std::uint64_t cached_stamp, std::int32_t w,
                                std::int32_t h, std::uint64_t stamp)
{
    // Handle and size are tested before the stamp, since an update would write w x h pixels into a
    // texture of another size.
    if (slot.handle < 0 || slot.width != w || slot.height != h)
        return MovieUpload::kCreate;
    return cached_stamp != stamp ? MovieUpload::kUpdate : MovieUpload::kNone;
}

void movie_state_enter(FrontEnd& front_end, Ui& ui, std::uint32_t movie)
{
    // The movie list and the ending's subtitles are read once, by the first movie state
    // that can play (without audio the movie states end at once).
    if (!front_end.movie_files_read && ui.audio != nullptr) {
        // Set before the loading, so the files are not read again even when a load fails.
        front_end.movie_files_read = true;
        movie_load_list(front_end.movie.list, ui.data_folder);
        movie_load_subtitles(front_end.movie_subtitles, ui.data_folder);
    }
    if (MovieScreen* screen = std::get_if<MovieScreen>(&front_end.screen))
        movie_request_init(screen->request, movie);
}

void movie_state_update(FrontEnd& front_end, Ui& ui)
{
    MovieScreen* screen = std::get_if<MovieScreen>(&front_end.screen);
    if (screen == nullptr)
        return;
    if (ui.audio == nullptr) {
        front_end.exit_index = 0;
        return;
    }
    MovieInput input;
    input.accept = ui_accept_pressed(ui, nullptr);
    // Any bit above the four direction bits makes the mask greater than 0x0F: 0x0C, directions
    // alone, does not count, while 0x11, a direction with another button, does.
    input.any_input =
        ui.pads[0].pressed > kMovieDirectionBits || ui.pointer.clicked || ui.pointer.right_clicked;
    input.screen_black = ui.fade_phase == kMovieFadeCovered;
    // A function set in movie_event_run takes the place of the normal movie event; both get the
    // same arguments.
    const MovieEventRun run =
        front_end.movie_event_run != nullptr ? front_end.movie_event_run : movie_run_event;
    const MovieEventResult result =
        run(screen->request, front_end.movie, *ui.audio, input, front_end.movie_subtitles, kMovieStep);
    // The reset has to come before the two fades below, or it would wipe out a fade asked for in
    // the same update.
    if (result.started) {
        ui.fade_phase = 0;
        ui.fade_time = 0.0f;
    }
    // A negative duration means no fade; 0 is a real request and goes through.
    if (result.fade_out_duration >= 0.0f)
        ui_begin_fade(ui, result.fade_colour, result.fade_out_duration);
    if (result.fade_in_duration >= 0.0f)
        ui_fade_second_half(ui, result.fade_in_duration);
    if (result.show) {
        show_frame(front_end, ui);
        show_subtitle(front_end, ui, result.subtitle);
    }
    if (result.done)
        front_end.exit_index = result.exit;
}

void movie_state_leave(FrontEnd& front_end, Ui& ui)
{
    MovieScreen* screen = std::get_if<MovieScreen>(&front_end.screen);
    if (ui.audio != nullptr && screen != nullptr)
        movie_stop(screen->request, front_end.movie, *ui.audio);
}

void boot_movie_enter(FrontEnd& front_end, Ui& ui)
{
    movie_state_enter(front_end, ui, boot_movie_of(front_end.state));
}
