// libFuzzer target for the executable image: parses the input as default.xbe, reads at the
// addresses its sections and tables name, and runs the release check and the catalogue read.
// A parse keeps the bytes; every read stays in its buffer; a refusal says why.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "setup/game_disc.h"
#include "setup/xbe_image.h"
#include "setup/xbe_release.h"

// The calls run in the order parse, raw reads, release check, catalogue. The read results are
// mostly dropped, because the point is that the calls return at all.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XbeImage image;
    std::string error;
    const bool parsed = xbe_parse(image, std::vector<std::uint8_t>(data, data + size), "default.xbe", error);
    // Checked ahead of the refusal branch, so a refused image must hold all its bytes too.
    CHECK(image.bytes.size() == size);
    CHECK(parsed == error.empty());
    if (!parsed) {
        CHECK(image.sections.empty());
        CHECK(xbe_read_u32(image, 0) == 0);
        return 0;
    }
    // Ties the section count to the input's length: 560 bytes allow at most 11 sections.
    CHECK(image.sections.size() <= size / 56 + 1);
    for (const XbeSection& section : image.sections) {
        // The start, the last virtual byte and two bytes short of the raw end. With a start of
        // 0x1000 and a raw size of 0x200 the last is 0x11FE, where a four-byte read runs two bytes
        // past the raw data. Sizes of 0 wrap to addresses before the section.
        for (const std::uint32_t address :
             {section.virtual_address, section.virtual_address + section.virtual_size - 1,
              section.virtual_address + section.raw_size - 2}) {
            std::uint8_t buffer[8];
            xbe_read_at(image, address, buffer, sizeof buffer);
            xbe_read_u32(image, address);
            xbe_read_i32(image, address);
            xbe_read_u16(image, address);
            xbe_read_u8(image, address);
            xbe_read_f32(image, address);
            CHECK(xbe_read_cstring(image, address).size() <= 4096);
        }
    }
    SourceFailure failure = SourceFailure::none;
    // A marker text: acceptance must leave it alone and a refusal must replace it.
    std::string message = "kept";
    // The first entry takes the input's own size, so its size field matches for any input.
    const std::vector<XbeRelease> accepted = {{0x41420012u, size, 0x0123456789ABCDEFULL},
                                              {std::nullopt, 5836800, std::nullopt}};
    if (check_xbe_release(image, accepted, failure, message)) {
        CHECK(failure == SourceFailure::none && message == "kept");
    } else {
        CHECK(failure == SourceFailure::damaged || failure == SourceFailure::other_game ||
              failure == SourceFailure::other_release);
        CHECK(!message.empty() && message != "kept");
    }
    std::array<std::string, binlink_count> binlinks;
    std::vector<AssetRecord> assets;
    read_game_catalogue(image, binlinks, assets);
    // The record count is fixed whatever the image holds; a record may only lack its values.
    CHECK(assets.size() == 1927);
    for (const AssetRecord& record : assets)
        CHECK(record.values.empty() || record.values.size() == (record.kind == 3 ? 2u : 3u));
    return 0;
}
