// libFuzzer target for the story save reader: reads the input as a save and checks its
// promises. A refusal names one reason and leaves the snapshot not in use (a text that
// does not parse leaves it as passed); an accepted text written out reads back, and
// writing that again gives the same bytes.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "save/save_parse.h"
#include "save/save_snapshot.h"
#include "save/save_writer.h"

namespace {

#define CHECK(cond)                                                                                          \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            __builtin_printf("check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);                       \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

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
    const std::string written = save_serialise(*snapshot);
    auto again = std::make_unique<SaveSnapshot>();
    std::string again_error;
    CHECK(save_parse(written, *again, again_error));
    CHECK(save_serialise(*again) == written);
    return 0;
}
