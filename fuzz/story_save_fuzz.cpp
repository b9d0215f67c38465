// libFuzzer target for the story save reader: reads the input as a save and checks its
// promises. A refusal names one reason and leaves the snapshot not in use (a text that
// does not parse leaves it as passed); an accepted text keeps to the save's range table,
// written out reads back, and writing that again gives the same bytes.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "save/save_parse.h"
#include "save/save_ranges.h"
#include "save/save_snapshot.h"
#include "save/save_writer.h"

namespace {

// What the reader holds to: queues that hold their tickets, roster names with their
// terminator, cheat rules among their choices.
bool held_to_the_table(const SaveSnapshot& s)
{
    bool ok = save_choice_holds(kSaveTuneDivisors, s.story.rules.tune_divisor) &&
              save_choice_holds(kSaveShopDivisors, s.story.rules.shop_divisor) &&
              save_choice_holds(kSaveMoneyWon, s.story.rules.money_won);
    for (const RumbleContext& c : s.rumble) {
        for (const RumbleQueue& q : c.queues)
            ok = ok && q.count >= 0 && q.count <= kSaveTickets.bound;
        for (const BattleSlotEntry& e : c.roster)
            ok = ok && strnlen(e.name, sizeof e.name) <= kSaveRosterNameBytes;
    }
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto snapshot = std::make_unique<SaveSnapshot>();
    snapshot->written = 12345;
    auto before = std::make_unique<SaveSnapshot>(*snapshot);
    std::string error;
    if (!save_parse(text, *snapshot, error)) {
        CHECK(!error.empty());
        CHECK(!snapshot->in_use);
        if (error.rfind("can't parse the save", 0) == 0)
            CHECK(std::memcmp(snapshot.get(), before.get(), sizeof(SaveSnapshot)) == 0);
        return 0;
    }
    CHECK(snapshot->in_use);
    CHECK(held_to_the_table(*snapshot));
    const std::string written = save_serialise(*snapshot);
    auto again = std::make_unique<SaveSnapshot>();
    std::string again_error;
    CHECK(save_parse(written, *again, again_error));
    CHECK(save_serialise(*again) == written);
    return 0;
}
