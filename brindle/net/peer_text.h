#pragma once

#include <string>

// A peer's text as we may show it: at most 256 bytes, cut at a UTF-8 character
// boundary, control bytes as "?".
std::string shown_peer_text(const std::string& text);

// One path segment: every byte but letters, digits and "-._~" as %XX.
std::string percent_encode_segment(const std::string& text);
