/*
 * Builds an executable in memory from values that fixtures write at virtual addresses. The poke
 * functions and the pool functions end in one poke_bytes, which finds the section holding the
 * range, claims the range for its owner and then copies the bytes. A claimed byte can't be written
 * again, and owner_at answers from the same record of claims. finish lays out header, certificate,
 * section table, names and section bytes as a file of fixed size. Once something has failed,
 * writes and finish return at once, so a caller may check at the end.
 */
#include "make_test_disc/test_xbe.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "setup/xbe_release.h"

namespace {

constexpr std::uint32_t kXbeImageHeaderSize = 0x178;
constexpr std::uint32_t kXbeCertificateSize = 0x1D0;
constexpr std::uint32_t kXbeSectionTable = 0x400; // file offset, after the certificate
constexpr std::uint32_t kXbeSectionHeaderSize = 56;
// The certificate's title has room for this many 16-bit characters; finish cuts a longer title.
constexpr int kXbeTitleUnits = 40;

// The table addresses the extraction reads, and the string pool after them.
constexpr std::uint32_t kXbeDataStart = 0x17C000;
// The end of .data is also the start of .rdata, so the two sections touch without overlapping.
constexpr std::uint32_t kXbeDataEnd = 0x410000;
constexpr std::uint32_t kXbePoolEnd = 0x4D0000;

std::string xbe_hex(std::uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// Stores the lowest byte first and checks no bounds, so the file must already have its full size.
void xbe_put_u32(std::vector<std::uint8_t>& file, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

// The stored size equals the full size in both sections, so any address from 0x17C000 up to
// 0x4D0000 can be written.
TestXbe::TestXbe()
{
    add_section(".data", kXbeDataStart, kXbeDataEnd - kXbeDataStart, kXbeDataEnd - kXbeDataStart);
    add_section(".rdata", kXbeDataEnd, kXbePoolEnd - kXbeDataEnd, kXbePoolEnd - kXbeDataEnd);
}

bool TestXbe::fail(std::string message)
{
    if (error_.empty())
        error_ = "test disc: " + std::move(message);
    return false;
}

bool TestXbe::add_section(const std::string& name, std::uint32_t virtual_address, std::uint32_t virtual_size,
                          std::uint32_t raw_size)
{
    if (!ok())
        return false;
    // Computed in 64 bits, so a section reaching past the 32-bit address space is noticed instead
    // of wrapping to a small end.
    const std::uint64_t end = std::uint64_t{virtual_address} + virtual_size;
    if (name.empty() || virtual_size == 0 || raw_size > virtual_size || end > 0x100000000ULL ||
        virtual_address < kTestXbeBase + kTestXbeHeaderSize)
        return fail("section " + name + " at " + xbe_hex(virtual_address) + " (" + xbe_hex(virtual_size) +
                    " bytes, " + xbe_hex(raw_size) + " stored) can't be laid out");
    // The header and the stored bytes of all sections share one file of fixed size, so the sum
    // starts with the header and the new section.
    std::uint64_t stored = kTestXbeHeaderSize + std::uint64_t{raw_size};
    for (const TestXbeSection& s : sections_) {
        if (s.name == name)
            return fail("two sections named " + name);
        // Both ranges exclude their end, so a section may start exactly where another ends.
        if (virtual_address < s.virtual_address + std::uint64_t{s.virtual_size} && s.virtual_address < end)
            return fail("section " + name + " overlaps " + s.name);
        stored += s.raw_size;
    }
    if (stored > kTestXbeFileSize)
        return fail("the sections need " + std::to_string(stored) + " bytes with " + name +
                    ", more than the " + std::to_string(kTestXbeFileSize) + " of the file");
    TestXbeSection section;
    section.name = name;
    section.virtual_address = virtual_address;
    section.virtual_size = virtual_size;
    section.raw_size = raw_size;
    // Bytes that nobody writes stay zero in the file.
    section.bytes.assign(raw_size, 0);
    sections_.push_back(std::move(section));
    return true;
}

// Looks at the stored size, not the virtual one: an address in a section's unstored tail has no
// bytes in the file and is refused. The range must fit in one section, even when the next one
// follows directly.
TestXbeSection* TestXbe::stored_range(const std::string& owner, std::uint32_t address, std::size_t length)
{
    for (TestXbeSection& s : sections_) {
        // The first test keeps the subtraction from going below zero, and the 64-bit sum keeps a
        // long range from wrapping.
        if (address >= s.virtual_address && address - s.virtual_address < s.raw_size &&
            address - s.virtual_address + std::uint64_t{length} <= s.raw_size)
            return &s;
    }
    fail(owner + " writes " + std::to_string(length) + " bytes at " + xbe_hex(address) +
         ", outside the stored bytes of every section");
    return nullptr;
}

// Placements are kept by start address and never overlap, so a new range can clash just with the
// one starting before it or the first one starting at or after it. An overlap is refused even if
// the owner is the same.
bool TestXbe::claim(const std::string& owner, std::uint32_t address, std::uint32_t length)
{
    if (length == 0)
        return true;
    const std::uint32_t end = address + length; // inside a section, so it can't wrap
    auto next = placements_.lower_bound(address);
    if (next != placements_.begin()) {
        const auto before = std::prev(next);
        // Catches an earlier range that reaches into the new one: with 0x17C000 to 0x17C008 taken,
        // a write at 0x17C004 fails, while one at 0x17C008 passes.
        if (before->second.end > address)
            return fail(owner + " writes " + xbe_hex(address) + ", which " + before->second.owner +
                        " wrote already");
    }
    if (next != placements_.end() && next->first < end)
        return fail(owner + " writes " + xbe_hex(next->first) + ", which " + next->second.owner +
                    " wrote already");
    // Runs of one owner are kept as one placement, so byte-by-byte pokes stay cheap.
    if (next != placements_.begin()) {
        // Extends the range before. Two 4-byte writes of one owner at 0x17C000 and 0x17C004 leave
        // a single placement ending at 0x17C008.
        const auto before = std::prev(next);
        if (before->second.end == address && before->second.owner == owner) {
            before->second.end = end;
            // The new range may close the gap between two ranges of its owner, and then all three
            // become one.
            if (next != placements_.end() && next->first == end && next->second.owner == owner) {
                before->second.end = next->second.end;
                placements_.erase(next);
            }
            return true;
        }
    }
    // Growing a range downwards changes its start, which is the map's key, so the entry is erased
    // and added again. Its end must be read before the erase.
    if (next != placements_.end() && next->first == end && next->second.owner == owner) {
        Placement merged{next->second.end, owner};
        placements_.erase(next);
        placements_.emplace(address, std::move(merged));
        return true;
    }
    placements_.emplace(address, Placement{end, owner});
    return true;
}

bool TestXbe::poke_bytes(const std::string& owner, std::uint32_t address, const std::uint8_t* data,
                         std::size_t length)
{
    if (!ok())
        return false;
    // The section is looked up before the claim, so a range outside the stored bytes is never
    // recorded. It also bounds the length, which makes the cast to 32 bits lossless.
    TestXbeSection* section = stored_range(owner, address, length);
    if (section == nullptr || !claim(owner, address, static_cast<std::uint32_t>(length)))
        return false;
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (length != 0)
        std::memcpy(section->bytes.data() + (address - section->virtual_address), data, length);
    return true;
}

bool TestXbe::poke_bytes(const std::string& owner, std::uint32_t address,
                         const std::vector<std::uint8_t>& data)
{
    return poke_bytes(owner, address, data.data(), data.size());
}

bool TestXbe::poke_u8(const std::string& owner, std::uint32_t address, std::uint8_t value)
{
    return poke_bytes(owner, address, &value, 1);
}

bool TestXbe::poke_u16(const std::string& owner, std::uint32_t address, std::uint16_t value)
{
    // Low byte first: 0x1234 is stored as 34 12.
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    return poke_bytes(owner, address, bytes, sizeof bytes);
}

bool TestXbe::poke_u32(const std::string& owner, std::uint32_t address, std::uint32_t value)
{
    std::uint8_t bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return poke_bytes(owner, address, bytes, sizeof bytes);
}

bool TestXbe::poke_f32(const std::string& owner, std::uint32_t address, float value)
{
    // Copies the bit pattern instead of converting the number: 1.0 becomes 0x3F800000, stored as
    // 00 00 80 3F.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return poke_u32(owner, address, bits);
}

bool TestXbe::poke_cstring(const std::string& owner, std::uint32_t address, std::string_view text)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return poke_bytes(owner, address, bytes);
}

// Returns the address of the added bytes, or 0 on failure. No section can start at 0, as
// add_section refuses addresses below the header's end, so 0 can't be mistaken for a result.
std::uint32_t TestXbe::add_pool_bytes(const std::string& owner, const std::vector<std::uint8_t>& data,
                                      std::uint32_t alignment, const std::string& pool)
{
    if (!ok())
        return 0;
    for (TestXbeSection& s : sections_) {
        if (s.name != pool)
            continue;
        const std::uint32_t align = alignment == 0 ? 1 : alignment;
        // Rounds the used size up to the alignment, which needn't be a power of two: 5 bytes used
        // with alignment 4 gives offset 8. The offset counts from the section's start, so the
        // address is aligned if the section's own start is.
        const std::uint64_t at = (std::uint64_t{s.pool_used} + align - 1) / align * align;
        if (at + data.size() > s.raw_size) {
            fail("the " + pool + " pool is full: " + owner + " adds " + std::to_string(data.size()) +
                 " bytes");
            return 0;
        }
        const std::uint32_t address = s.virtual_address + static_cast<std::uint32_t>(at);
        // The pool doesn't step around bytes that were poked into its free part directly; running
        // into them fails as a second write.
        if (!poke_bytes(owner, address, data))
            return 0;
        // Advanced after the write succeeded, past the data but not to the next alignment, so
        // strings added with alignment 1 are packed tightly.
        s.pool_used = static_cast<std::uint32_t>(at + data.size());
        return address;
    }
    fail(owner + " adds to a pool section " + pool + " that isn't there");
    return 0;
}

std::uint32_t TestXbe::add_string(const std::string& owner, std::string_view text, const std::string& pool)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return add_pool_bytes(owner, bytes, 1, pool);
}

// Takes the last placement starting at or before the address and checks that it reaches that far.
// With 0x17C000 to 0x17C008 claimed, 0x17C007 has an owner and 0x17C008 gives an empty string.
std::string TestXbe::owner_at(std::uint32_t address) const
{
    auto next = placements_.upper_bound(address);
    if (next == placements_.begin())
        return {};
    const auto at = std::prev(next);
    return at->second.end > address ? at->second.owner : std::string();
}

bool TestXbe::finish(std::vector<std::uint8_t>& file)
{
    if (!ok())
        return false;
    std::size_t names_size = 0;
    std::uint64_t stored = kTestXbeHeaderSize;
    std::uint64_t image_end = kTestXbeBase + kTestXbeHeaderSize;
    for (const TestXbeSection& s : sections_) {
        names_size += s.name.size() + 1;
        stored += s.raw_size;
        // The image ends with the highest section end, which needn't belong to the section added
        // last.
        image_end = std::max<std::uint64_t>(image_end, std::uint64_t{s.virtual_address} + s.virtual_size);
    }
    // The names follow the section headers directly. With the constructor's two sections they
    // start at 0x400 + 2 * 56 = 0x470, with .data there and .rdata at 0x476.
    const std::size_t names_at = kXbeSectionTable + kXbeSectionHeaderSize * sections_.size();
    if (names_at + names_size > kTestXbeHeaderSize)
        return fail(std::to_string(sections_.size()) + " section headers don't fit in the header");
    if (stored > kTestXbeFileSize)
        return fail("the sections need " + std::to_string(stored) + " bytes, more than the " +
                    std::to_string(kTestXbeFileSize) + " of the file");

    // Zero filling supplies the unset header fields, the ends of the section names, the high bytes
    // of the title and the padding after the last section.
    file.assign(kTestXbeFileSize, 0);
    std::memcpy(file.data(), "XBEH", 4);
    xbe_put_u32(file, 0x104, kTestXbeBase);
    xbe_put_u32(file, 0x108, kTestXbeHeaderSize);
    // The size is counted in memory from the base address to the image's end, so it differs from
    // the file's size.
    xbe_put_u32(file, 0x10C, static_cast<std::uint32_t>(image_end - kTestXbeBase));
    xbe_put_u32(file, 0x110, kXbeImageHeaderSize);
    xbe_put_u32(file, 0x118, kTestXbeCertificate);
    xbe_put_u32(file, 0x11C, static_cast<std::uint32_t>(sections_.size()));
    xbe_put_u32(file, 0x120, kTestXbeBase + kXbeSectionTable);

    // The header refers to the certificate by address; subtracting the base gives its file offset,
    // as the header is loaded at the base.
    const std::size_t certificate = kTestXbeCertificate - kTestXbeBase;
    xbe_put_u32(file, certificate, kXbeCertificateSize);
    xbe_put_u32(file, certificate + 8, kMadeUpDiscTitleId);
    const std::string_view title = kTestXbeTitle;
    // Each character takes two bytes, and just the low one is written, so the title must be plain
    // ASCII.
    for (std::size_t i = 0; i < title.size() && i < kXbeTitleUnits; ++i)
        file[certificate + 12 + 2 * i] = static_cast<std::uint8_t>(title[i]);

    std::size_t name_at = names_at;
    std::uint32_t raw = kTestXbeHeaderSize;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const TestXbeSection& s = sections_[i];
        const std::size_t h = kXbeSectionTable + kXbeSectionHeaderSize * i;
        xbe_put_u32(file, h + 0x04, s.virtual_address);
        xbe_put_u32(file, h + 0x08, s.virtual_size);
        // Sections are stored back to back in the order they were added, so .data starts right
        // after the header and .rdata 0x294000 bytes later.
        xbe_put_u32(file, h + 0x0C, raw);
        xbe_put_u32(file, h + 0x10, s.raw_size);
        // The section header wants the name's address, not its file offset, so the base is added.
        xbe_put_u32(file, h + 0x14, kTestXbeBase + static_cast<std::uint32_t>(name_at));
        std::memcpy(file.data() + name_at, s.name.data(), s.name.size());
        name_at += s.name.size() + 1;
        if (!s.bytes.empty())
            std::memcpy(file.data() + raw, s.bytes.data(), s.bytes.size());
        raw += s.raw_size;
    }
    return true;
}
