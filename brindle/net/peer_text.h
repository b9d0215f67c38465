#pragma once

#include <string>
#include <string_view>

// A peer's text as we may show it: at most 256 bytes, cut at a UTF-8 character
// boundary, controls as "?" (see without_peer_controls).
std::string shown_peer_text(const std::string& text);
// The text with every control character as one "?": C0 bytes, DEL, the C1 controls
// U+0080 to U+009F and the bidirectional controls (U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069), which could reorder or hide what is shown around them.
std::string without_peer_controls(std::string_view text);

// One path segment: every byte but letters, digits and "-._~" as %XX.
std::string percent_encode_segment(const std::string& text);
