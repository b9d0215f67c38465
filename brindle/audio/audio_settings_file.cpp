/*
 * Turns the three gains into a small s-expression text and back. Loading reads, parses and finds
 * the form before it touches a gain, so an early failure leaves the caller's values as they were.
 * Saving builds the whole text first and hands it over in one call. Both directions share the same
 * clamp and the same key names.
 */
#include "brindle/audio/audio_settings_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

#include <SDL3/SDL_log.h>

#include "base/whole_file_write.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

namespace {

constexpr const char* kFormName = "audio_settings";
constexpr const char* kMasterKey = "master";
constexpr const char* kMusicKey = "music";
constexpr const char* kSfxKey = "sfx";
constexpr int kSignificantDigits = 6;

float clamp_gain(float gain)
{
    return std::clamp(gain, 0.0f, 1.0f);
}

void read_gain(bsexp::SexpRef form, const char* key, float& gain)
{
    // A key without a float leaves gain as it came in, so a partial form changes only what it
    // names. A stored 1.7 comes back as 1.
    if (const std::optional<float> value = bsexp::sexp_float_at_key(form, key))
        gain = clamp_gain(*value);
}

// General notation as printf's %g gives it, independent of the locale.
std::string gain_text(float gain)
{
    // With 6 significant digits 0.3f is written as 0.3, not as its longer double expansion, and
    // 1.0f as 1. Such text is far shorter than 32 bytes, so the result's error code isn't looked
    // at.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(clamp_gain(gain)),
                                      std::chars_format::general, kSignificantDigits);
    return std::string(buffer, result.ptr);
}

} // namespace

bool load_audio_settings(AudioGains& gains, const std::string& path)
{
    std::string text;
    std::string error;
    const bsexp::TextFileRead read = bsexp::read_text_file(path, bsexp::kSettingsFileBytesMax, text, error);
    // A missing file, like a missing form further down, returns without a log line.
    if (read == bsexp::TextFileRead::missing)
        return false;
    if (read == bsexp::TextFileRead::unreadable) {
        SDL_Log("[audio] %s; going on with the default volumes", error.c_str());
        return false;
    }
    // The parser takes over text here, so it must not be read afterwards.
    const bsexp::SexpDocument doc = bsexp::sexp_parse(std::move(text));
    if (!doc.ok) {
        SDL_Log("[audio] can't parse %s; going on with the default volumes", path.c_str());
        return false;
    }
    const bsexp::SexpRef form = bsexp::sexp_find_top_form(doc, kFormName);
    if (!bsexp::sexp_node_valid(form))
        return false;
    read_gain(form, kMasterKey, gains.master_gain);
    read_gain(form, kMusicKey, gains.music_gain);
    read_gain(form, kSfxKey, gains.sfx_gain);
    return true;
}

std::string audio_settings_text(const AudioGains& gains)
{
    std::string text = "(" + std::string(kFormName) + "\n";
    text += "  (" + std::string(kMasterKey) + " " + gain_text(gains.master_gain) + ")\n";
    text += "  (" + std::string(kMusicKey) + " " + gain_text(gains.music_gain) + ")\n";
    text += "  (" + std::string(kSfxKey) + " " + gain_text(gains.sfx_gain) + ")\n";
    text += ")\n";
    return text;
}

bool save_audio_settings(const AudioGains& gains, const std::string& path, std::string& error)
{
    return write_file_whole(path, audio_settings_text(gains), error);
}
