#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "setup/fnv1a64.h"
#include "setup/source_failure.h"
#include "setup/xbe_image.h"

// The made-up test disc's title id ("QT-001"): never a retail title, so only its key lets it in.
inline constexpr std::uint32_t kMadeUpDiscTitleId = 0x51540001;

// One accepted release of default.xbe. Without a title id and digest a record accepts any file
// of exactly its size but the made-up disc's; the catalogue reads then prove the copy.
struct XbeRelease {
    std::optional<std::uint32_t> title_id;
    std::size_t size = 0;
    std::optional<std::uint64_t> digest;
};

// The records this build accepts: the retail size, or the pair in GRAVELSTORM_DEV_RELEASE
// ("TTTTTTTT:DDDDDDDDDDDDDDDD", hexadecimal) when it is well formed.
std::vector<XbeRelease> supported_xbe_releases();
// The record a GRAVELSTORM_DEV_RELEASE value names; nothing when it is malformed.
std::optional<XbeRelease> parse_dev_release(const std::string& value);

// True when the loaded file is one of the accepted releases; otherwise the failure and the
// message say why. Untouched on success.
bool check_xbe_release(const XbeImage& image, const std::vector<XbeRelease>& accepted, SourceFailure& failure,
                       std::string& message);
// The same, keeping the file's digest in digest when the check computed it (it does only at
// a release's size, and only once).
bool check_xbe_release(const XbeImage& image, const std::vector<XbeRelease>& accepted, SourceFailure& failure,
                       std::string& message, std::optional<std::uint64_t>& digest);

// The certificate's title id (0 without a certificate), for the log line that pins a release.
std::uint32_t xbe_title_id(const XbeImage& image);
