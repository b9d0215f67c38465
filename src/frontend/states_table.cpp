/*
 * Loads the states table into the front end's StateInfo rows and reports where it disagrees with
 * the screen table. states_table_read drives it: it parses the file, lets states_table_apply fill
 * the rows by id, and logs the lines from states_table_warnings. The StateRows bits link the last
 * two, telling a state without a row from one whose row lacks a name.
 */
#include "frontend/states_table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <SDL3/SDL_log.h>

#include "frontend/screen_table.h"
#include "frontend/state_id.h"
#include "tables/table_row_reader.h"
#include "ui/layouts/ui_files.h"
#include "ui/ui.h"

namespace {

constexpr const char* kStatesFile = "tables/states.sexp";
// 60 / cadence is the clock's step: 0 would divide by zero, and above 60 the step is 0
// and fades never end.
constexpr std::int32_t kCadenceMin = 2;
constexpr std::int32_t kCadenceMax = 60;

// A state row's keys, found in one walk of the row (table_row_lists); the enum names the
// slots of the key array, in the same order.
enum StateKey {
    kStateId,
    kStateName,
    kStateCadence,
    kStatePauseAllowed,
    kStateMusic,
    kStatePadPause,
    kStateRestart,
    kStateKeys
};
constexpr std::array<std::string_view, kStateKeys> kStateKeyNames = {
    "id", "name", "cadence", "pause_allowed", "music", "pad_pause", "restart"};

// The first value of a key's list as text; empty when there is no such text, so each caller picks
// its own default.
std::optional<std::string_view> key_text(bsexp::SexpRef list)
{
    return bsexp::sexp_text_value(bsexp::sexp_nth_value(list, 0));
}

StateInfo state_row(const std::array<bsexp::SexpRef, kStateKeys>& at)
{
    StateInfo row;
    row.name = std::string(key_text(at[kStateName]).value_or(""));
    // A key that is absent or not an exact integer gets the fallback given here. For restart that
    // is 0, not the 40 a StateInfo starts with, so a state with a row and one without differ.
    row.cadence = table_list_exact_int(at[kStateCadence]).value_or(kCadenceMax);
    row.pause_allowed = table_list_exact_int(at[kStatePauseAllowed]).value_or(0) != 0;
    row.music = table_list_exact_int(at[kStateMusic]).value_or(-1);
    row.pad_pause = table_list_exact_int(at[kStatePadPause]).value_or(0);
    // Base detection: 0x28, 050 and 40 are one state; a text that is no number gives 0.
    const std::string restart(key_text(at[kStateRestart]).value_or("0"));
    row.restart = std::int32_t(std::strtol(restart.c_str(), nullptr, 0));
    return row;
}

} // namespace

StateRows states_table_apply(const bsexp::SexpDocument& doc,
                             std::array<StateInfo, kFrontEndStateCount>& states)
{
    StateRows rows;
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_is_list(form) || !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "state"))
            continue;
        const std::array<bsexp::SexpRef, kStateKeys> at = table_row_lists(form, kStateKeyNames);
        const std::optional<std::int32_t> id = table_list_exact_int(at[kStateId]);
        if (!id || *id < 0 || *id >= kFrontEndStateCount)
            continue;
        // The row is built from fresh defaults and replaces the whole entry, so a later form for
        // the same id keeps nothing from the earlier one.
        StateInfo row = state_row(at);
        if (row.cadence < kCadenceMin || row.cadence > kCadenceMax) {
            // The value as read is kept for the log: a cadence of 0 is logged as 0 and taken as 2,
            // and 120 becomes 60.
            const std::int32_t read = row.cadence;
            row.cadence = std::clamp(read, kCadenceMin, kCadenceMax);
            SDL_Log("load: %s: state %d has cadence %d, taken as %d", kStatesFile, int(*id), int(read),
                    int(row.cadence));
        }
        states[std::size_t(*id)] = std::move(row);
        rows.set(std::size_t(*id));
    }
    // Set after the loop so that it wins over a name from the file. It sets no bit in rows, and
    // the other fields stay as they were.
    states[state_number(StateId::kPcConfig)].name = "pc_config";
    return rows;
}

std::vector<std::string> states_table_warnings(const std::array<StateInfo, kFrontEndStateCount>& states,
                                               const StateRows& rows)
{
    std::vector<std::string> lines;
    for (const ScreenRow& row : screen_table()) {
        const std::size_t at = std::size_t(row.id);
        const std::string& name = states[at].name;
        // The names are compared before the row bit, so a state whose name already matches gives
        // no line even if it had no row.
        if (name == row.name)
            continue;
        char id[16];
        std::snprintf(id, sizeof id, "0x%x", unsigned(row.id));
        const std::string head = std::string("front end: ") + kStatesFile;
        if (!rows.test(at))
            lines.push_back(head + " has no state " + id + " (" + row.name + "); it takes the defaults");
        else if (name.empty())
            lines.push_back(head + " gives state " + id + " (" + row.name + ") no name");
        else
            lines.push_back(head + " names state " + id + " \"" + name + "\", the screens know it as \"" +
                            row.name + "\"");
    }
    return lines;
}

bool states_table_read(FrontEnd& front_end, Ui& ui, std::string& error)
{
    bsexp::SexpDocument doc;
    // On failure the function returns before the rows are touched, and the parser's detail is
    // added to the error text.
    if (!ui_read_file(ui, kStatesFile, doc, error)) {
        error += ui_parse_detail(doc);
        return false;
    }
    const StateRows rows = states_table_apply(doc, front_end.states);
    for (const std::string& line : states_table_warnings(front_end.states, rows))
        SDL_Log("%s", line.c_str());
    return true;
}
