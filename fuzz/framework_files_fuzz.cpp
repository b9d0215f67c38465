// Feeds the input, cut at NUL bytes, to the framework's file readers: the settings and
// profile files (through the same read as the game's), audio settings, binds profiles
// with their validation, sprite manifests, UI layouts and sound files (last: a sound holds NULs). None may
// crash, hang or grow unbounded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brindle/api/action_registry.h"
#include "brindle/audio/audio_settings_file.h"
#include "brindle/audio/decode_sound_file.h"
#include "brindle/input/binds_profiles_file.h"
#include "brindle/input/binds_profiles_text.h"
#include "brindle/layouts/ui_layouts_file.h"
#include "brindle/settings/framework_file.h"
#include "brindle/sprites/read_sprite_manifest.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string folder = qt_fuzz::scratch_folder();
    const auto parts = qt_fuzz::split_at_nul(data, size, 6);
    const auto part = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string_view(); };

    const std::string settings = folder + "/settings.lisp";
    qt_fuzz::write_plain(settings, part(0));
    bsexp::SexpDocument doc;
    (void)read_framework_file(settings, "fuzz", doc);
    std::vector<std::string> names;
    for_each_stored_profile(doc, "profiles", [&](bsexp::SexpRef, std::int32_t, std::string name) {
        names.push_back(std::move(name));
    });

    const std::string audio = folder + "/audio.lisp";
    qt_fuzz::write_plain(audio, part(1));
    AudioGains gains;
    if (load_audio_settings(gains, audio) &&
        !(gains.master_gain >= 0.0f && gains.master_gain <= 1.0f && gains.music_gain >= 0.0f &&
          gains.music_gain <= 1.0f && gains.sfx_gain >= 0.0f && gains.sfx_gain <= 1.0f)) {
        __builtin_trap();
    }

    const std::string binds = folder + "/default.lisp";
    qt_fuzz::write_plain(binds, part(2));
    (void)load_and_validate_binds_profiles(binds, ActionRegistry{}, kBindsProfilesRootName);

    const std::string manifest = folder + "/walk.sprite";
    qt_fuzz::write_plain(manifest, part(3));
    SpriteDefinition sprite;
    std::string error;
    if (read_sprite_manifest(manifest, sprite, error) &&
        (sprite.frames.empty() || sprite.frames.size() > std::size_t(kMaxSpriteGridFrames))) {
        __builtin_trap();
    }

    const std::string sound = folder + "/sound.wav";
    qt_fuzz::write_plain(sound, part(5));
    DecodedSound decoded;
    if (decode_sound_file(sound, decoded, error) && decoded.samples.size() % kMixerChannels != 0) {
        __builtin_trap();
    }

    // What the writer writes reads back; from the second pass on, write and read are a
    // fixed point (the first may drop an object whose coordinate prints as a denormal).
    const UiLayoutsLoadResult layouts = read_ui_layouts(part(4));
    if (layouts.ok) {
        const UiLayoutsLoadResult once = read_ui_layouts(write_ui_layouts(layouts.layouts));
        if (!once.ok || once.layouts.size() != layouts.layouts.size())
            __builtin_trap();
        const std::string second = write_ui_layouts(once.layouts);
        const UiLayoutsLoadResult twice = read_ui_layouts(second);
        if (!twice.ok || write_ui_layouts(twice.layouts) != second)
            __builtin_trap();
    }
    return 0;
}
