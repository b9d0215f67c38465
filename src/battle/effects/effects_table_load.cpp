/*
 * Builds the EffectsTables of a fight from one s-expression entry of the pack. The loader empties
 * the tables, parses the entry and walks its top forms: three whole-table forms are recognised by
 * head alone, and the others need an id and are handed to the reader for their head. Lists grow to
 * fit the ids they meet, while fixed arrays ignore ids beyond their size. A size check at the end
 * decides whether the result counts as complete.
 */
#include "battle/effects/effects_table_load.h"

#include <cstdint>
#include <optional>

#include "battle/effects/effects_keys.h"
#include "battle/effects/effects_numbers.h"
#include "packs/pack_sexp_entry.h"
#include "sexp/sexp.h"

namespace {

using bsexp::SexpRef;

constexpr const char* kEffectsEntry = "tables/effects.sexp";
constexpr const char* kEffectsRerun = " (run gs_extract --only effects)";
// Also bounds memory: a list grows to its highest id plus one, so none filled by id passes 256
// elements.
constexpr std::int32_t kEffectsLastId = 255;
// A complete table reaches these ids.
constexpr std::size_t kEffectsNeeded = 62;
// Compared with list sizes, so it tests the highest id and not the number of forms: a single
// effect-set 78 makes the list 79 long and meets it, with default elements in the gaps.
constexpr std::size_t kEffectSetsNeeded = 79;

// The number readings of one element.
float effects_element_float(SexpRef list, std::uint32_t n)
{
    return effects_text_float(bsexp::sexp_node_text(bsexp::sexp_nth_child(list, n)));
}

std::int32_t effects_element_int(SexpRef list, std::uint32_t n)
{
    return effects_text_int(bsexp::sexp_node_text(bsexp::sexp_nth_child(list, n)));
}

// For flags and colours: a value with the top bit set, such as 0x80000000, keeps its bits.
std::uint32_t effects_element_unsigned(SexpRef list, std::uint32_t n)
{
    return effects_text_unsigned(bsexp::sexp_node_text(bsexp::sexp_nth_child(list, n)));
}

// Takes a fallback because effects_key_int reads a missing key as 0, which would look like a real
// id or count. Callers pass -1 for ids and 1 for frame counts and steps.
std::int32_t effects_decimal(SexpRef form, const char* key, std::int32_t absent)
{
    return bsexp::sexp_int_by_key(form, key).value_or(absent);
}

bool effects_decimal_flag(SexpRef form, const char* key)
{
    return effects_decimal(form, key, 0) != 0;
}

// Element n of the list, grown with default elements when it is shorter.
template <typename T>
T& effects_element(std::vector<T>& list, std::int32_t n)
{
    // Id 5 on an empty list makes six elements, 0 to 4 being defaults until their own forms
    // arrive, so forms may come in any order. n must not be negative, which the id check in
    // effects_table_load ensures. The returned reference holds only until the same list grows
    // again.
    if (list.size() <= std::size_t(n))
        list.resize(std::size_t(n) + 1);
    return list[std::size_t(n)];
}

// The array's length sets how many elements are read, and extra ones in the form are ignored. The
// + 1 steps over the head atom.
template <typename T, std::size_t N>
void effects_fill(T (&out)[N], SexpRef form, T (*read)(SexpRef, std::uint32_t))
{
    for (std::size_t i = 0; i < N; ++i)
        out[i] = read(form, std::uint32_t(i) + 1);
}

void effects_read_effect(SexpRef form, EffectEntry& effect)
{
    // A second form with the same id replaces the name but adds its emitters after those already
    // there.
    effect.name = bsexp::sexp_string_by_key(form, "name").value_or(std::string());
    for (bsexp::SexpIter it = bsexp::sexp_children_begin(form), end = bsexp::sexp_iter_end(it);
         bsexp::sexp_iter_not_equal(it, end); bsexp::sexp_iter_next(it)) {
        const SexpRef child = bsexp::sexp_iter_deref(it);
        // The form's other children, such as its name and id lists, are passed over by this test.
        // Emitter rows keep their file order.
        if (bsexp::sexp_is_list(child) &&
            bsexp::sexp_symbol_equals(bsexp::sexp_first_child(child), "emitter"))
            effect.emitters.push_back(
                EffectEmitter{effects_element_unsigned(child, 1), effects_element_int(child, 2)});
    }
}

// The atoms after the head of the key's list, as ints.
void effects_append_ids(SexpRef form, const char* key, std::vector<std::int32_t>& out)
{
    const SexpRef list = bsexp::sexp_find_list(form, key);
    // Appends without clearing, so a repeated effect-set id extends the lists of the first form.
    for (SexpRef value = bsexp::sexp_second_child(list); bsexp::sexp_node_valid(value);
         value = bsexp::sexp_next_sibling(value)) {
        if (!bsexp::sexp_is_list(value))
            out.push_back(effects_text_int(bsexp::sexp_node_text(value)));
    }
}

void effects_read_sprite_kind(SexpRef form, SpriteKind& kind)
{
    // -1 marks a missing model, since 0 is a valid index; one frame and a step of 1 are the
    // defaults for a kind that names neither.
    kind.model = effects_decimal(form, "model", -1);
    kind.frames = effects_decimal(form, "frames", 1);
    kind.step = effects_decimal(form, "step", 1);
    kind.scale_from_kind = effects_decimal_flag(form, "scale_from_kind");
    kind.no_billboard = effects_decimal_flag(form, "no_billboard");
    kind.flags = effects_element_unsigned(bsexp::sexp_find_list(form, "flags"), 1);
}

void effects_read_impact(SexpRef form, ImpactFx& impact)
{
    impact.scale = effects_key_float(form, "scale");
    // A missing effect_set must give -1, because 0 would select the first set.
    impact.effect_set = effects_decimal(form, "effect_set", -1);
    impact.mark = effects_decimal_flag(form, "mark");
}

void effects_read_shot_look(SexpRef form, ShotLook& look)
{
    look.billboard = effects_decimal_flag(form, "billboard");
    look.model = effects_decimal(form, "model", -1);
    look.quad = effects_decimal(form, "quad", -1);
    // Only exactly 1 turns the flame on, while billboard above accepts any value other than 0: a 2
    // sets billboard but not flame.
    look.flame = effects_decimal(form, "flame", 0) == 1;
    look.scale = effects_key_float(form, "scale");
    look.flame_z = effects_key_float(form, "flame_z");
    effects_key_vec3(form, "flame_scale", look.flame_scale);
}

void effects_read_flare_piece(SexpRef form, FlarePiece& piece)
{
    piece.cell = effects_decimal(form, "cell", 0);
    piece.along = effects_key_float(form, "along");
    piece.scale = effects_key_float(form, "scale");
    // Goes through the unsigned reader and not effects_decimal, so hexadecimal notation and a set
    // top bit both work.
    piece.color = effects_element_unsigned(bsexp::sexp_find_list(form, "color"), 1);
}

// A form with an (id N): filled into its element by its head.
void effects_read_form(SexpRef form, SexpRef head, std::int32_t id, EffectsTables& tables)
{
    // A head that matches no branch is ignored without an error. A repeated particle id replaces
    // the whole record, unlike effects and effect sets, which gather from both forms.
    if (bsexp::sexp_symbol_equals(head, "particle")) {
        effects_element(tables.particles, id) = particle_record_read(form);
    } else if (bsexp::sexp_symbol_equals(head, "effect")) {
        effects_read_effect(form, effects_element(tables.effects, id));
    } else if (bsexp::sexp_symbol_equals(head, "effect-set")) {
        // The reference stays good over both appends: they grow the set's own lists, not
        // tables.effect_sets.
        EffectSet& set = effects_element(tables.effect_sets, id);
        effects_append_ids(form, "effects", set.effects);
        effects_append_ids(form, "sprites", set.sprites);
    } else if (bsexp::sexp_symbol_equals(head, "sprite-kind")) {
        effects_read_sprite_kind(form, effects_element(tables.sprite_kinds, id));
    } else if (bsexp::sexp_symbol_equals(head, "flare-cell")) {
        // flare_cells is a fixed array, so ids 12 to 255, which pass the general id check, have to
        // be stopped here.
        if (id < EffectsTables::kFlareCells)
            effects_key_vec4(form, "rect", tables.flare_cells[id].rect);
    } else if (bsexp::sexp_symbol_equals(head, "impact-fx")) {
        effects_read_impact(form, effects_element(tables.impact_fx, id));
    } else if (bsexp::sexp_symbol_equals(head, "foot-landing")) {
        // The same guard for the 15 motion states. The values sit in a nested sets list, one per
        // leg group.
        if (id < EffectsTables::kFootStates)
            effects_fill(tables.foot_landings[id], bsexp::sexp_find_list(form, "sets"), effects_element_int);
    } else if (bsexp::sexp_symbol_equals(head, "shot-look")) {
        effects_read_shot_look(form, effects_element(tables.shot_looks, id));
    } else if (bsexp::sexp_symbol_equals(head, "flare-piece")) {
        effects_read_flare_piece(form, effects_element(tables.flare_pieces, id));
    }
}

// Reads row-major values after the head: element k + 1 into flat element k.
template <typename T, std::size_t Rows, std::size_t Columns>
void effects_fill_rows(T (&out)[Rows][Columns], SexpRef form, T (*read)(SexpRef, std::uint32_t))
{
    // In a table of 4 columns, row 2 column 3 is flat element 11 and so child 12 of the form. The
    // file must therefore list each row in full before the next one.
    for (std::size_t r = 0; r < Rows; ++r)
        for (std::size_t c = 0; c < Columns; ++c)
            out[r][c] = read(form, std::uint32_t(r * Columns + c) + 1);
}

} // namespace

// Each reader writes its result even when the key is missing, so an absent key gives 0 or an empty
// curve and not a default of the record.
ParticleRecord particle_record_read(SexpRef form)
{
    ParticleRecord r;
    // This reader takes a bare pointer, so the count must match the array's size by hand; the vec3
    // and vec4 readers have the compiler check it. The same goes for emitter_setup below.
    effects_key_floats(form, "forces", r.forces, 6);
    r.draw_flag = effects_key_int(form, "draw_flag");
    // The switches are stored as numbers in the file, and any value other than 0 sets them.
    r.gravity_off = effects_key_int(form, "gravity_off") != 0;
    effects_key_vec4(form, "gravity", r.gravity);
    r.force_a_off = effects_key_int(form, "force_a_off") != 0;
    r.force_a = effects_key_float(form, "force_a");
    effects_key_vec3(form, "force_a_rot", r.force_a_rot);
    r.force_b_off = effects_key_int(form, "force_b_off") != 0;
    r.force_b = effects_key_float(form, "force_b");
    r.force_b_radial = effects_key_int(form, "force_b_radial") != 0;
    r.force_b_range = effects_key_float(form, "force_b_range");
    effects_key_vec3(form, "force_b_rot", r.force_b_rot);
    effects_key_vec3(form, "offset", r.offset);
    r.color_time = effects_key_int(form, "color_time");
    r.alpha_time = effects_key_int(form, "alpha_time");
    r.life = effects_key_float(form, "life");
    r.life_jitter = effects_key_float(form, "life_jitter");
    r.mass = effects_key_float(form, "mass");
    r.mass_time = effects_key_int(form, "mass_time");
    r.scale = effects_key_float(form, "scale");
    r.scale_time = effects_key_int(form, "scale_time");
    r.scale_jitter = effects_key_float(form, "scale_jitter");
    r.speed_min = effects_key_float(form, "speed_min");
    r.speed_min_time = effects_key_int(form, "speed_min_time");
    r.speed_max = effects_key_float(form, "speed_max");
    r.speed_max_time = effects_key_int(form, "speed_max_time");
    effects_key_vec4(form, "color", r.color);
    effects_key_vec3(form, "hsv_spread", r.hsv_spread);
    r.alpha_bias = effects_key_float(form, "alpha_bias");
    r.shape = effects_key_int(form, "shape");
    r.shape_kind = effects_key_int(form, "shape_kind");
    r.shape_axis = effects_key_int(form, "shape_axis");
    effects_key_floats(form, "emitter_setup", r.emitter_setup, 11);
    r.spread_deg = effects_key_float(form, "spread_deg");
    r.spread_jitter = effects_key_float(form, "spread_jitter");
    r.speed = effects_key_float(form, "speed");
    r.speed_jitter = effects_key_float(form, "speed_jitter");
    r.burst_radius = effects_key_float(form, "burst_radius");
    r.texture = effects_key_int(form, "texture");
    r.frame_count = effects_key_int(form, "frame_count");
    // The four colour channels keep integer levels, while the curves after them keep floats. Each
    // is cut and closed by its own end key, so their lengths may differ.
    effects_key_color_curve(form, "color_r", r.color_r);
    effects_key_color_curve(form, "color_g", r.color_g);
    effects_key_color_curve(form, "color_b", r.color_b);
    effects_key_color_curve(form, "alpha", r.alpha);
    effects_key_curve(form, "scale_curve", r.scale_curve);
    effects_key_curve(form, "force_b_curve", r.force_b_curve);
    effects_key_curve(form, "force_a_curve", r.force_a_curve);
    effects_key_curve(form, "rate_curve", r.rate_curve);
    effects_key_curve(form, "mass_curve", r.mass_curve);
    effects_key_curve(form, "speed_curve", r.speed_curve);
    effects_key_curve(form, "speed_min_curve", r.speed_min_curve);
    effects_key_curve(form, "speed_max_curve", r.speed_max_curve);
    return r;
}

bool effects_table_load(const PackFile& core, EffectsTables& tables, std::string& error)
{
    // Emptied before the entry is opened, so a failed load leaves nothing of an earlier table
    // behind.
    tables = EffectsTables{};
    bsexp::SexpDocument document;
    if (!pack_load_sexp_entry(core, kEffectsEntry, document, error)) {
        // Added to the pack store's text, which says what went wrong; the incomplete case below
        // replaces the text instead.
        error += kEffectsRerun;
        return false;
    }
    const std::uint32_t forms = bsexp::sexp_top_form_count(document);
    for (std::uint32_t f = 0; f < forms; ++f) {
        const SexpRef form = bsexp::sexp_top_form(document, f);
        const SexpRef head = bsexp::sexp_first_child(form);
        // These three forms fill a whole table each and carry no id, so they have to be matched
        // before the id test, which would skip them.
        if (bsexp::sexp_symbol_equals(head, "lamp-glow-models")) {
            effects_fill_rows(tables.lamp_glow_models, form, effects_element_int);
        } else if (bsexp::sexp_symbol_equals(head, "lamp-glow-columns")) {
            effects_fill(tables.lamp_glow_columns, form, effects_element_int);
        } else if (bsexp::sexp_symbol_equals(head, "arc-delays")) {
            effects_fill_rows(tables.arc_delays, form, effects_element_float);
        } else {
            const std::optional<std::int32_t> id = bsexp::sexp_int_by_key(form, "id");
            // The lower bound matters as much as the upper: the readers cast the id to an unsigned
            // index, and -1 would become a huge one.
            if (id && *id >= 0 && *id <= kEffectsLastId)
                effects_read_form(form, head, *id, tables);
        }
    }
    // Runs after all forms, since their order is free.
    if (tables.particles.empty() || tables.effects.size() < kEffectsNeeded ||
        tables.effect_sets.size() < kEffectSetsNeeded) {
        error = std::string(kEffectsEntry) + " is incomplete" + kEffectsRerun;
        return false;
    }
    return true;
}
