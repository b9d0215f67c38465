/*
 * Writes the reverb presets and the reverb of each stage as one text file. Three presets are read
 * from records in the executable's image and two are constants here. Each stage's entry in a table
 * of function addresses is then matched against the known ambiences, which gives the preset's
 * name. The text is built up in memory and reaches the disk only after every stage has matched,
 * and the manifest line follows a successful write.
 */
#include "extract/audio/reverb_table.h"

#include <array>
#include <cstdio>

#include <SDL3/SDL_log.h>

#include "extract/audio/audio_comment.h"
#include "extract/audio/audio_files.h"
#include "extract/audio/number_text.h"
#include "extract/tables/float_format.h"
#include "extract/text/text_file.h"
#include "setup/xbe_image.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

constexpr std::uint32_t kReverbCityAddress = 0x22E8A0;
constexpr std::uint32_t kReverbRoomAddress = 0x22E8D0;
constexpr std::uint32_t kReverbRoom2Address = 0x22E900;
// A table of 32-bit function addresses, one for each stage selector.
constexpr std::uint32_t kReverbStageEntries = 0x22E840;
constexpr std::uint32_t kReverbStageCount = 8;
// Named because it is used twice: as a row of the ambience table and to pick out the stage that
// gets the per-area line.
constexpr std::uint32_t kReverbShibuyaEnter = 0x73B8E;

// The values of both constants follow the field order of I3dl2Listener, so reordering that struct
// would silently change their meaning.
constexpr I3dl2Listener kReverbAqualine = {-1000, -2500, 0.0f, 1.49f, 0.21f,  -2780,
                                           0.3f,  -2014, 0.1f, 27.0f, 100.0f, 5000.0f};
// Room, reflections and reverb at -10000 millibels are -100 dB, which is silence in practice. Each
// stage line names this preset for its exit.
constexpr I3dl2Listener kReverbOff = {-10000, -10000, 0.0f, 1.0f, 1.0f, -10000,
                                      0.0f,   -10000, 0.0f, 0.0f, 0.0f, 5000.0f};

// Links the address of an enter function to the function's name and to the preset it uses.
struct ReverbAmbience {
    std::uint32_t address;
    const char* function;
    const char* preset;
};

// The preset names must match those given to format_reverb_preset in write_reverb_table; nothing
// checks that a stage line refers to a preset that was written.
constexpr std::array<ReverbAmbience, 4> kReverbAmbiences = {{
    {0x736BF, "city_ambience_enter", "city"},
    {kReverbShibuyaEnter, "shibuya_ambience_enter", "city"},
    {0x74020, "aqua_ambience_enter", "aqualine"},
    {0x742A8, "stage_ambience_enter_67", "city"},
}};

// Null when the address is not in the table, which the caller treats as a failure of the whole
// step.
const ReverbAmbience* find_reverb_ambience(std::uint32_t address)
{
    for (const ReverbAmbience& ambience : kReverbAmbiences)
        if (ambience.address == address)
            return &ambience;
    return nullptr;
}

} // namespace

// Twelve fields of 4 bytes with no gaps, the last at offset 44, make up the 48-byte record.
// Integers and floats are mixed, so each field must be read with the type it has in the struct.
I3dl2Listener read_reverb_preset(const XbeImage& xbe, std::uint32_t address)
{
    I3dl2Listener preset;
    preset.room = xbe_read_i32(xbe, address + 0);
    preset.room_hf = xbe_read_i32(xbe, address + 4);
    preset.room_rolloff = xbe_read_f32(xbe, address + 8);
    preset.decay_time = xbe_read_f32(xbe, address + 12);
    preset.decay_hf_ratio = xbe_read_f32(xbe, address + 16);
    preset.reflections = xbe_read_i32(xbe, address + 20);
    preset.reflections_delay = xbe_read_f32(xbe, address + 24);
    preset.reverb = xbe_read_i32(xbe, address + 28);
    preset.reverb_delay = xbe_read_f32(xbe, address + 32);
    preset.diffusion = xbe_read_f32(xbe, address + 36);
    preset.density = xbe_read_f32(xbe, address + 40);
    preset.hf_reference = xbe_read_f32(xbe, address + 44);
    return preset;
}

// The name is written bare, so it must be a plain symbol without spaces or parentheses; the source
// is quoted and may hold either.
std::string format_reverb_preset(std::string_view name, std::string_view source, const I3dl2Listener& p)
{
    std::string text = "(reverb-preset (name ";
    text += name;
    text += ") (source " + bsexp::sexp_quote_string(source) + ")\n";
    text += "  (room " + std::to_string(p.room) + ") (room-hf " + std::to_string(p.room_hf) +
            ") (room-rolloff " + format_float_g9(p.room_rolloff) + ") (decay-time " +
            format_float_g9(p.decay_time) + ") (decay-hf-ratio " + format_float_g9(p.decay_hf_ratio) + ")\n";
    text += "  (reflections " + std::to_string(p.reflections) + ") (reflections-delay " +
            format_float_g9(p.reflections_delay) + ") (reverb " + std::to_string(p.reverb) +
            ") (reverb-delay " + format_float_g9(p.reverb_delay) + ")\n";
    text += "  (diffusion " + format_float_g9(p.diffusion) + ") (density " + format_float_g9(p.density) +
            ") (hf-reference " + format_float_g9(p.hf_reference) + "))\n";
    return text;
}

// The presets come first in the file, then the stage lines in selector order.
bool write_reverb_table(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    std::string text = ";; I3DL2 listener reverb per stage: ";
    text += kAudioWriterComment;
    text += "\n";
    text +=
        format_reverb_preset("city",
                             "reverb_city 0x22E8A0 (city_ambience_enter 0x736BF and stage_ambience_enter_67 "
                             "0x742A8 build the same values in code)",
                             read_reverb_preset(disc.xbe, kReverbCityAddress));
    text += format_reverb_preset("room", "reverb_room 0x22E8D0",
                                 read_reverb_preset(disc.xbe, kReverbRoomAddress));
    text += format_reverb_preset("room-2", "reverb_room_2 0x22E900",
                                 read_reverb_preset(disc.xbe, kReverbRoom2Address));
    text += format_reverb_preset("aqualine", "built in code, aqua_ambience_enter 0x74020", kReverbAqualine);
    text += format_reverb_preset("off", "built in code by every stage exit (city_ambience_exit 0x73AD0)",
                                 kReverbOff);

    for (std::uint32_t s = 0; s < kReverbStageCount; ++s) {
        // Selector 3, for example, reads its address at 0x22E840 + 12 = 0x22E84C.
        const std::uint32_t address = xbe_read_u32(disc.xbe, kReverbStageEntries + 4 * s);
        const ReverbAmbience* ambience = find_reverb_ambience(address);
        // Stopping here, before anything is written, keeps a table with a missing or guessed stage
        // from reaching the disk.
        if (!ambience) {
            SDL_Log("audio: stage selector %d enters at 0x%x, not a known ambience", int(s), address);
            return false;
        }
        text += "(stage-reverb (selector " + std::to_string(s) + ") (enter " + ambience->function +
                ") (preset " + ambience->preset + ") (exit off)";
        // This stage changes its reverb by area, so its form gets a second line that maps each
        // area to a preset.
        if (ambience->address == kReverbShibuyaEnter)
            text += "\n  (area 0 room) (area 3 room) (area 2 room-2) (area 4 room-2) (area 1 city)";
        text += ")\n";
    }

    if (!write_text_file(context.out_dir + "/audio/reverb.sexp", text))
        return false;
    // Added after the write, so the manifest doesn't list a file that couldn't be written.
    manifest.entries.push_back("(reverb (table 0x22e8a0) (file \"audio/reverb.sexp\"))");
    return true;
}

} // namespace extract
