// Runs the states table's reader over text from the input and checks what a front end
// may rely on: every row's cadence within 2..60 (the clock divides 60 by it), state 160
// named "pc_config", a second read of the same text giving the same rows, and at most one
// warning a state.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/states_table.h"
#include "fuzz_check.h"
#include "sexp/sexp_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const bsexp::SexpDocument doc = bsexp::sexp_parse(std::string(reinterpret_cast<const char*>(data), size));
    std::array<StateInfo, kFrontEndStateCount> states{};
    const StateRows rows = states_table_apply(doc, states);
    for (const StateInfo& row : states) {
        CHECK(row.cadence >= 2 && row.cadence <= 60);
        CHECK(60 / row.cadence >= 1);
    }
    CHECK(states[160].name == "pc_config");
    std::array<StateInfo, kFrontEndStateCount> again{};
    states_table_apply(doc, again);
    for (std::size_t i = 0; i < states.size(); ++i) {
        CHECK(states[i].name == again[i].name);
        CHECK(states[i].cadence == again[i].cadence);
        CHECK(states[i].restart == again[i].restart);
        CHECK(states[i].music == again[i].music);
        CHECK(states[i].pad_pause == again[i].pad_pause);
        CHECK(states[i].pause_allowed == again[i].pause_allowed);
    }
    const std::vector<std::string> warnings = states_table_warnings(states, rows);
    CHECK(warnings.size() <= states.size());
    return 0;
}
