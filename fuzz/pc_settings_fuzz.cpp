// Reads the input, cut at a NUL byte, as the stored PC settings: the top-level settings'
// values and player 0's game-settings profile, each a (values (key "..." value) ...) form.
// Whatever is stored, every value read must lie in its range and the summary must build.
#include <cstddef>
#include <cstdint>
#include <string>

#include "brindle/api/game_settings_profile.h"
#include "brindle/api/settings_store.h"
#include "brindle/settings/settings_entries_sexp.h"
#include "fuzz_support.h"
#include "pc/settings/pc_settings.h"
#include "sexp/sexp.h"

namespace {

// Both ends count as inside: with 0 and 2 as bounds, 2 passes and 3 fails.
bool pc_in(std::int32_t v, std::int32_t lo, std::int32_t hi)
{
    return v >= lo && v <= hi;
}

bool pc_flag(std::uint8_t v)
{
    return v == 0 || v == 1;
}

// Adds the entries of each top-level form to the one store, in text order. A text that fails to
// parse is not turned away here; the loop simply runs over the forms the document reports.
void pc_read_store(std::string_view text, SettingsStore& store)
{
    const bsexp::SexpDocument doc = bsexp::sexp_parse_text(text);
    const std::uint32_t forms = bsexp::sexp_top_form_count(doc);
    for (std::uint32_t i = 0; i < forms; ++i) {
        read_settings_entries(bsexp::sexp_top_form(doc, i), store);
    }
}

} // namespace

// Fills two stores from the two pieces of the input, merges them into one set of values, then
// tests those values before any text is built from them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // At most two pieces. The first is used without a size check below, so the split has to return
    // at least one piece even for empty input.
    const auto parts = qt_fuzz::split_at_nul(data, size, 2);
    SettingsStore top_level;
    pc_read_store(parts[0], top_level);
    GameSettingsProfile profile;
    // Input without a NUL leaves the profile to be read from an empty text.
    pc_read_store(parts.size() > 1 ? parts[1] : std::string_view(), profile.values);

    PcSettingsValues v;
    pc_settings_values_from_stores(top_level, &profile, v);
    const RenderSettings& video = v.video;
    // Width and height go together: 0 by 0 and 1280 by 720 pass, 1280 by 0 does not.
    const bool sizes =
        (v.window_width == 0 && v.window_height == 0) || (v.window_width > 0 && v.window_height > 0);
    const bool fullscreen = (v.fullscreen_width == 0 && v.fullscreen_height == 0) ||
                            (v.fullscreen_width > 0 && v.fullscreen_height > 0);
    // A bound test only: an anisotropy of 3 passes as well as 4.
    const bool ranges =
        pc_in(v.window_mode, 0, 2) && pc_in(v.frame_cap, 0, 1000) && pc_in(v.fight_music, -1, 2) &&
        pc_in(v.master_volume, 0, 100) && pc_in(v.music_volume, 0, 100) && pc_in(v.effects_volume, 0, 100) &&
        pc_in(video.render_scale, 50, 200) && pc_in(video.anisotropy, 0, 16) &&
        pc_in(video.brightness, 50, 150) && pc_in(video.flashes, 0, 100) &&
        pc_in(video.camera_shake, 0, 100) && pc_in(video.fov, 82, 130) && pc_in(video.hud_width, 0, 100) &&
        pc_in(video.hud_size, 70, 130) && pc_in(v.left_dead_zone, 5, 50) && pc_in(v.right_dead_zone, 5, 50) &&
        pc_in(v.outer_dead_zone, 0, 30);
    const bool flags = pc_flag(v.show_fps) && pc_flag(v.safe_area) && pc_flag(v.mute_unfocused) &&
                       pc_flag(v.focus_pause) && pc_flag(v.air_turn_mouse) && pc_flag(v.double_tap_step) &&
                       pc_flag(v.skip_conversations) && pc_flag(v.skip_battle_chatter) &&
                       pc_flag(video.vsync) && pc_flag(video.fit_43) && pc_flag(video.soft_focus) &&
                       pc_flag(video.fxaa);
    // The summary and mode text below are reached only with values that passed.
    if (!sizes || !fullscreen || !ranges || !flags) {
        __builtin_trap();
    }
    (void)pc_settings_summary(v);
    (void)format_display_mode(v.fullscreen_width, v.fullscreen_height, v.fullscreen_refresh);
    return 0;
}
