#pragma once

#include <cstddef>
#include <string>

namespace extract {

// Converts n bytes from the named encoding to UTF-8 in one go. All or nothing: on false
// (unknown encoding, bad or cut sequence, no room) out is left as it was. A NUL in the
// input stays in the result.
bool iconv_to_utf8(const char* source, const void* input, std::size_t n, std::string& out);

// The UTF-8 form of CP932 bytes, or the bytes unchanged when they don't convert.
std::string cp932_to_utf8(const std::string& bytes);

// iconv_to_utf8 into a NUL-terminated block from SDL_malloc (release it with SDL_free);
// null when the conversion or the allocation fails.
char* iconv_to_utf8_sdl(const char* source, const void* input, std::size_t n);

} // namespace extract
