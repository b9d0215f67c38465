#pragma once

#include <string>
#include <string_view>

// The standard base64 text of the bytes: padded with "=", no line breaks.
std::string base64_encode(std::string_view bytes);
