// libFuzzer target for the story save reader: reads the input as a save and checks its
// promises. A refusal names one reason and leaves the snapshot not in use (a text that
// does not parse leaves it as passed); an accepted text holds no index past the World's
// tables, written out reads back, and writing that again gives the same bytes.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "save/save_parse.h"
#include "save/save_snapshot.h"
#include "save/save_writer.h"

namespace {

bool within(std::int64_t v, std::int64_t lo, std::int64_t hi)
{
    return v >= lo && v <= hi;
}

// The indexes the reader checks, in their ranges.
bool indexes_in_range(const SaveSnapshot& s)
{
    bool ok = within(s.story.area_selected, -1, 7) && within(s.garages.selected, -1, Garages::kBuilds - 1);
    for (const std::int32_t t : s.story.lineup)
        ok = ok && within(t, -1, StoryProgress::kTournaments - 1);
    for (const OwnedPart& p : s.garages.owned)
        ok = ok && p.part >= -1 && within(p.tune, -99, 99) && within(p.garage, -1, Garages::kBuilds - 1);
    for (const GarageBuild& b : s.garages.builds) {
        for (const std::int16_t slot : {b.body, b.leg, b.arm[0], b.arm[1], b.back[0], b.back[1], b.chip})
            ok = ok && within(slot, -1, kOwnedPartSlotCount - 1);
        for (const std::int16_t slot : b.option)
            ok = ok && within(slot, -1, kOwnedPartSlotCount - 1);
        ok = ok && b.color < Garages::kColors && b.sticker < Garages::kStickers;
    }
    for (const std::int32_t button : s.profile.buttons.buttons)
        ok = ok && within(button, 0, 7);
    for (const RumbleContext& c : s.rumble) {
        for (const RumbleQueue& q : c.queues) {
            for (const std::int32_t counter : {q.drawable, q.count, q.out, q.ready})
                ok = ok && within(counter, 0, RumbleQueue::kTickets);
        }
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
    CHECK(indexes_in_range(*snapshot));
    const std::string written = save_serialise(*snapshot);
    auto again = std::make_unique<SaveSnapshot>();
    std::string again_error;
    CHECK(save_parse(written, *again, again_error));
    CHECK(save_serialise(*again) == written);
    return 0;
}
