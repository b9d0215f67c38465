/*
 * Fills the HUD's identity lists from four table files, read one after another through the same
 * IdTable. Each list takes one value per index entry, so a position in a list is the id in its
 * table, and lists of one table run in parallel. The lists are appended to, so they must be empty
 * at the start. A failed read stops the work and leaves the lists filled so far.
 */
#include "battle/hud/identity_tables_read.h"

#include <string_view>
#include <vector>

#include "battle/hud/battle_hud_state.h"
#include "battle/hud/id_table_read.h"
#include "sexp/sexp.h"
#include "sexp/sexp_uint_value.h"

namespace hud {

namespace {

using bsexp::SexpRef;

// Names come only from quoted strings; a bare word is no name.
std::string identity_string_key(SexpRef form, std::string_view key)
{
    const SexpRef value = bsexp::sexp_value_by_key(form, key);
    return bsexp::sexp_is_string(value) ? std::string(bsexp::sexp_node_text(value)) : std::string();
}

std::int32_t identity_int_key(SexpRef form, std::string_view key, std::int32_t fallback)
{
    return bsexp::sexp_int_by_key(form, key).value_or(fallback);
}

// A nil keeps the profile's default but still uses up its position: barks 4 nil 7 set entries 0
// and 2. Values past the end of the array are ignored.
ReactionProfile read_reaction_profile(SexpRef form)
{
    ReactionProfile profile;
    const SexpRef barks = bsexp::sexp_find_list(form, "barks");
    std::size_t k = 0;
    for (SexpRef child = bsexp::sexp_nth_value(barks, 0);
         bsexp::sexp_node_valid(child) && k < profile.barks.size();
         child = bsexp::sexp_next_sibling(child), ++k) {
        if (bsexp::sexp_symbol_equals(child, "nil"))
            continue;
        profile.barks[k] = std::int32_t(bsexp::sexp_uint_value(child));
    }
    return profile;
}

// The refs in index point into doc, so both have to live together.
struct IdTable {
    std::vector<SexpRef> index;
    bsexp::SexpDocument doc;
};

bool read_id_table(Ui& ui, std::string_view path, std::string_view head, IdTable& table, std::string& error)
{
    return ui_read_id_table(ui, path, head, table.index, table.doc, error);
}

} // namespace

bool identity_tables_read(HudState& hud, Ui& ui, std::string& error)
{
    HudIdentityTables& out = hud.identities;
    IdTable table;
    if (!read_id_table(ui, "tables/identities.sexp", "identity", table, error))
        return false;
    // The values are copied out here because the next read replaces the table. A gap in the ids
    // repeats the values of the form that fills it.
    for (const SexpRef form : table.index) {
        out.identity_names_en.push_back(identity_string_key(form, "name_en"));
        out.identity_names.push_back(identity_string_key(form, "name"));
        out.identity_sprites.push_back(identity_int_key(form, "sprite", -1));
    }
    if (!read_id_table(ui, "tables/pilots.sexp", "pilot", table, error))
        return false;
    for (const SexpRef form : table.index) {
        // A missing identity becomes -1, whereas a missing reaction falls back to 0, a valid
        // position in the profiles' list if that is not empty.
        out.pilot_identities.push_back(identity_int_key(form, "identity", -1));
        out.pilot_gantrek_identities.push_back(identity_int_key(form, "gantrek_identity", -1));
        out.pilot_reactions.push_back(identity_int_key(form, "reaction", 0));
    }
    if (!read_id_table(ui, "tables/chips.sexp", "chip", table, error))
        return false;
    for (const SexpRef form : table.index) {
        out.chip_bark_profiles.push_back(identity_int_key(form, "bark_profile", 0));
        out.chip_families.push_back(identity_int_key(form, "family", -1));
        out.chip_names.push_back(identity_string_key(form, "name"));
    }
    if (!read_id_table(ui, "tables/reaction_profiles.sexp", "reaction_profile", table, error))
        return false;
    for (const SexpRef form : table.index)
        out.reaction_profiles.push_back(read_reaction_profile(form));
    return true;
}

} // namespace hud
