/*
 * Decides whether a parsed executable is one of the accepted releases. It needs the bytes and base
 * address that xbe_parse leaves in the image, and finds the certificate through them. The title
 * id, file size and digest are then compared with each accepted entry, and a refusal sets both the
 * failure kind and the text.
 */
#include "setup/xbe_release.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::size_t retail_xbe_size = 5836800;
// The end of the four-byte certificate address at 0x118: 280 + 4.
constexpr std::size_t certificate_pointer_end = 284;
// Covers the title id at 8 and the title's 40 two-byte units from 12: 12 + 80 = 92.
constexpr std::uint64_t certificate_read_size = 92;
constexpr int title_units = 40;

// Has no bounds check of its own: the caller must know that four bytes lie at the offset.
std::uint32_t cert_u32(const std::vector<std::uint8_t>& bytes, std::uint64_t offset)
{
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// The certificate's file offset, or nothing when its title fields don't lie in the file.
std::optional<std::uint64_t> certificate_offset(const XbeImage& image)
{
    const std::vector<std::uint8_t>& bytes = image.bytes;
    const std::uint32_t address = bytes.size() >= certificate_pointer_end ? cert_u32(bytes, 0x118) : 0;
    const std::uint64_t offset = static_cast<std::uint32_t>(address - image.base_address);
    // An address below the base would have wrapped in the subtraction, so it is refused here. The
    // sum is 64-bit and can't wrap.
    if (address < image.base_address || offset + certificate_read_size > bytes.size())
        return std::nullopt;
    return offset;
}

bool parse_hex(const std::string& text, std::uint64_t& value)
{
    value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return false;
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return !text.empty();
}

} // namespace

std::optional<XbeRelease> parse_dev_release(const std::string& value)
{
    std::uint64_t title = 0;
    std::uint64_t digest = 0;
    // Eight hex digits, a colon and sixteen more make 25. The length is tested first, so value[8]
    // exists and neither number can overflow: "0000002A:00000000000000FF" gives title id 0x2A and
    // digest 0xFF.
    if (value.size() != 25 || value[8] != ':' || !parse_hex(value.substr(0, 8), title) ||
        !parse_hex(value.substr(9), digest))
        return std::nullopt;
    return XbeRelease{static_cast<std::uint32_t>(title), retail_xbe_size, digest};
}

std::vector<XbeRelease> supported_xbe_releases()
{
    // A value that parses replaces the built-in entry; one that doesn't is passed over without an
    // error.
    if (const char* value = std::getenv("GRAVELSTORM_DEV_RELEASE")) {
        if (const std::optional<XbeRelease> release = parse_dev_release(value))
            return {*release};
    }
    // The retail title id and digest aren't known to this build: the size and the catalogue
    // reads identify the copy.
    return {XbeRelease{std::nullopt, retail_xbe_size, std::nullopt}};
}

std::uint32_t xbe_title_id(const XbeImage& image)
{
    const std::optional<std::uint64_t> offset = certificate_offset(image);
    // 0 stands for a missing certificate as well as for a stored id of 0.
    return offset ? cert_u32(image.bytes, *offset + 8) : 0;
}

bool check_xbe_release(const XbeImage& image, const std::vector<XbeRelease>& accepted, SourceFailure& failure,
                       std::string& message)
{
    std::optional<std::uint64_t> digest;
    return check_xbe_release(image, accepted, failure, message, digest);
}

bool check_xbe_release(const XbeImage& image, const std::vector<XbeRelease>& accepted, SourceFailure& failure,
                       std::string& message, std::optional<std::uint64_t>& digest)
{
    const std::vector<std::uint8_t>& bytes = image.bytes;
    const std::optional<std::uint64_t> offset = certificate_offset(image);
    if (!offset) {
        failure = SourceFailure::damaged;
        message = "the disc's default.xbe has no certificate";
        return false;
    }
    const std::uint32_t title_id = cert_u32(bytes, *offset + 8);
    std::string title;
    for (int i = 0; i < title_units; ++i) {
        const std::uint8_t low = bytes[*offset + 12 + 2 * i];
        const std::uint8_t high = bytes[*offset + 13 + 2 * i];
        if (low == 0 && high == 0)
            break;
        // Units outside printable ASCII become '?', so the title can go into the message as it is:
        // 0x0041 gives 'A', 0x00E9 gives '?'.
        title.push_back(high == 0 && low >= 0x20 && low <= 0x7E ? static_cast<char>(low) : '?');
    }

    bool same_title = false;
    digest.reset(); // computed once, only at a matching size
    for (const XbeRelease& release : accepted) {
        // An entry with a title id must match it; one without takes any id but kMadeUpDiscTitleId.
        if (release.title_id ? *release.title_id != title_id : title_id == kMadeUpDiscTitleId)
            continue;
        // Only an entry that names an id can show that the game is right. If all the matching
        // entries lack one, a wrong size ends as other_game.
        same_title = same_title || release.title_id.has_value();
        if (bytes.size() != release.size)
            continue;
        if (release.digest) {
            // The hash runs over the whole file, so further entries reuse it. The caller gets it
            // even when no entry matches it.
            if (!digest)
                digest = fnv1a64(bytes.data(), bytes.size());
            if (*digest != *release.digest)
                continue;
        }
        return true;
    }
    if (same_title) {
        failure = SourceFailure::other_release;
        message =
            "this is Gravel Storm, but a release the port doesn't read yet (its default.xbe differs from "
            "the North American retail disc's)";
        return false;
    }
    char id[16];
    std::snprintf(id, sizeof id, "%08X", static_cast<unsigned>(title_id));
    failure = SourceFailure::other_game;
    message = "this disc is \"" + title + "\" (title id " + id + "), not Gravel Storm";
    return false;
}
