// libFuzzer target for the story save's rumble reader: every top-level (rumble N ...) form
// of the input is read into four empty contexts, as the save reader does. A
// refusal names one reason; an accepted form leaves its queues holding their tickets and
// its roster names ended inside their field, and the contexts written out read back to the
// same text.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "save/save_ranges.h"
#include "save/save_rumble_reader.h"
#include "save/save_rumble_writer.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "world/flow/rumble_entries.h"

namespace {

struct Contexts {
    RumbleContext at[4];
};

std::unique_ptr<Contexts> empty_contexts()
{
    auto contexts = std::make_unique<Contexts>();
    for (RumbleContext& c : contexts->at)
        reset_rumble_context(c);
    return contexts;
}

std::string written(const Contexts& contexts)
{
    std::string text;
    for (std::int32_t k = 0; k < 4; ++k)
        save_write_rumble(text, contexts.at[k], k);
    return text;
}

// Reads every rumble form of the text into the contexts; false at the first refusal.
bool read_all(std::string_view text, Contexts& contexts, std::string& error, std::int32_t& count)
{
    const bsexp::SexpDocument doc = bsexp::sexp_parse_text(text);
    if (!doc.ok)
        return true;
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (bsexp::sexp_is_list(form) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "rumble") &&
            !read_rumble_section(error, form, contexts.at, count))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto contexts = empty_contexts();
    std::string error;
    std::int32_t count = 0;
    if (!read_all(text, *contexts, error, count)) {
        CHECK(!error.empty());
        return 0;
    }
    CHECK(error.empty());
    for (const RumbleContext& c : contexts->at) {
        for (const RumbleQueue& q : c.queues)
            CHECK(q.count >= 0 && q.count <= kSaveTickets.bound);
        for (const BattleSlotEntry& e : c.roster)
            CHECK(strnlen(e.name, sizeof e.name) <= kSaveRosterNameBytes);
    }
    const std::string once = written(*contexts);
    auto again = empty_contexts();
    std::int32_t again_count = 0;
    CHECK(read_all(once, *again, error, again_count));
    CHECK(again_count == 4);
    CHECK(written(*again) == once);
    return 0;
}
