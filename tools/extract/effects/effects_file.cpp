// The family "effects": tables/effects.sexp, every particle the effects use, the effects,
// the effect sets and the side tables the fight's effects read.

#include "extract/effects/effects_file.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include <SDL3/SDL_log.h>

#include "extract/effects/effect_side_tables.h"
#include "extract/effects/particle_record_text.h"
#include "extract/families.h"
#include "extract/text/text_file.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

// Goes out unchanged at the top of the file and ends in a line feed, so the first record starts on
// its own line. The addresses and the count in it are plain text: changing a table constant
// doesn't change them.
constexpr const char* kEffectsHeader =
    ";; effects: the particle effects' data of the retail XBE (particles, effects, effect sets and\n"
    ";;   their side tables), in the game's own coordinate frame.\n"
    ";; Written by gs_extract (effects).\n"
    ";; particle: a ParticleRecord, numbered by address; curves are (time value) keys to the\n"
    ";;   time -1 key, nil for none (IntKey values for the colour bytes; color_r writes byte 0,\n"
    ";;   which draws as blue, and color_b byte 2).\n"
    ";; effect: a row of effect_lists 0x215848: (emitter flags particle) rows up to the 0x200000\n"
    ";;   row; its name from effect_names 0x20C8B0.\n"
    ";; effect-set: a row of effect_sets 0x205B30: effect ids (ended by -1) and sprite effect\n"
    ";;   kinds (ended by -2).\n"
    ";; sprite-kind: sprite_fx_kinds 0x215D68. flare-cell: D_0022E370 left top right bottom\n"
    ";;   texels. flare-piece: D_0022E430 cell, along, scale, RGB.\n"
    ";; impact-fx: impact_fx.rows 0x253320 by WeaponRecord.impact_fx, all 13: the set, its sprite\n"
    ";;   scale, mark 1 for a scorch mark too.\n"
    ";; foot-landing: foot_landing_sets 0x242AF0 by motion state: the set for leg groups 0, 1, 2\n"
    ";;   (-1 none).\n"
    ";; shot-look: shot_model_draw's rows 0x2533C0 by WeaponRecord.shot_model.\n"
    ";; arc-delays: arc_restart_delay_max 0x2325F8, [arc side][arc], updates.\n"
    ";; lamp-glow-models: D_00242BFC [body class][column]; lamp-glow-columns: D_00242C34 by lamp.\n";

std::uint32_t effect_list_address(const XbeImage& xbe, int effect)
{
    // The table holds one 4-byte address per effect, so effect 3 has its list address at offset
    // 12.
    return xbe_read_u32(xbe, kEffectListsAddress + 4 * static_cast<std::uint32_t>(effect));
}

// Calls row(word, particle address) for each emitter row of the list, the end row left out.
template <typename Row>
void for_each_emitter(const XbeImage& xbe, std::uint32_t list, Row row)
{
    // The row limit stops the walk even when a list has no end bit. Each row is 8 bytes, the flag
    // word and then the particle address.
    for (std::uint32_t r = 0; r < kEmitterRows; ++r) {
        const std::uint32_t word = xbe_read_u32(xbe, list + 8 * r);
        // Tested before the address is read, so the end row's second word is never passed on as a
        // particle.
        if ((word & kEmitterEndBit) != 0)
            return;
        row(word, xbe_read_u32(xbe, list + 8 * r + 4));
    }
}

// " v" for each value of the list up to the end marker, 16 at most.
void append_set_list(std::string& out, const XbeImage& xbe, std::uint32_t list, std::int32_t end)
{
    for (std::uint32_t k = 0; k < kEffectSetListLength; ++k) {
        const std::int32_t value = xbe_read_i32(xbe, list + 4 * k);
        // The marker differs by list, so it is a parameter: 5, 9, -1 read with end -1 appends " 5
        // 9", while with end -2 the -1 would be printed as a value and the reading would go on.
        if (value == end)
            return;
        out += ' ';
        out += std::to_string(value);
    }
}

} // namespace

// Works in two passes over the same emitter lists. The first collects the particle addresses and
// the second prints the effects. Numbers depend on the complete set of addresses, so no record or
// emitter can be written before the first pass is done.
EffectsText effects_file_text(const XbeImage& xbe)
{
    // Numbered by ascending address, each record once however many emitters share it.
    std::map<std::uint32_t, std::int32_t> particles;
    for (int i = 0; i < kEffectCount; ++i)
        for_each_emitter(xbe, effect_list_address(xbe, i),
                         [&particles](std::uint32_t, std::uint32_t address) {
                             // A zero address stands for no particle and gets no record. For an
                             // address already in the map emplace does nothing, so shared
                             // particles stay single.
                             if (address != 0)
                                 particles.emplace(address, 0);
                         });
    std::int32_t next = 0;
    // The map iterates in ascending key order, which makes the numbers independent of the order
    // the effects name them in. Addresses 0x3000, 0x1000 and 0x3000 again give 0x1000 the number 0
    // and 0x3000 the number 1.
    for (auto& [address, number] : particles)
        number = next++;

    EffectsText result;
    std::string& out = result.text;
    out = kEffectsHeader;
    for (const auto& [address, number] : particles)
        out += write_particle_record(xbe, number, address);

    for (int i = 0; i < kEffectCount; ++i) {
        // The names are a parallel table of string addresses under the same index as the lists, so
        // both must be read with the same effect id.
        const std::uint32_t name = xbe_read_u32(xbe, kEffectNamesAddress + 4 * static_cast<std::uint32_t>(i));
        out += "(effect (id " + std::to_string(i) + ") (name " +
               bsexp::sexp_quote_string(xbe_read_cstring(xbe, name)) + ")";
        for_each_emitter(xbe, effect_list_address(xbe, i), [&](std::uint32_t word, std::uint32_t address) {
            // The first pass walked the same rows, so the search fails only for a zero address,
            // and that emitter is printed with -1. It still gets its entry, which keeps the
            // emitters' positions in the effect.
            const auto found = particles.find(address);
            // The longest entry has 8 hex digits and an 11-character number: 33 characters and the
            // ending zero, so it fits in 48.
            char part[48];
            std::snprintf(part, sizeof part, " (emitter 0x%x %d)", word,
                          found == particles.end() ? -1 : found->second);
            out += part;
        });
        out += ")\n";
    }

    for (int j = 0; j < kEffectSetCount; ++j) {
        // A set's row is two list addresses, the effects at 0 and the sprite kinds at 4, each list
        // with its own end marker.
        const std::uint32_t row = kEffectSetsAddress + 8 * static_cast<std::uint32_t>(j);
        out += "(effect-set (id " + std::to_string(j) + ") (effects";
        append_set_list(out, xbe, xbe_read_u32(xbe, row), -1);
        out += ") (sprites";
        append_set_list(out, xbe, xbe_read_u32(xbe, row + 4), -2);
        out += "))\n";
    }

    append_effect_side_tables(out, xbe);
    // The number of distinct addresses, not of emitters, so it matches the particle records in the
    // text.
    result.particle_count = particles.size();
    return result;
}

bool extract_effects(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    // The whole text is built in memory before the folder or the file is touched.
    const EffectsText effects = effects_file_text(disc.xbe);
    std::error_code ignored; // a folder that can't be made shows up as the failed write
    std::filesystem::create_directories(context.out_dir + "/tables", ignored);
    // Only a file that also flushed and closed counts, so a full disk never leaves a short
    // file behind a manifest line.
    const std::string path = context.out_dir + "/tables/effects.sexp";
    if (!write_text_file(path, effects.text)) {
        SDL_Log("effects: can't write %s", path.c_str());
        return false;
    }
    // The family writes just this one file, so its manifest line is a constant. It is added after
    // the write, and a failure above returns without it.
    manifest.entries.push_back(kEffectsManifestLine);
    std::printf("effects: %zu particle records, %d effects, %d sets\n", effects.particle_count, kEffectCount,
                kEffectSetCount);
    return true;
}

} // namespace extract
