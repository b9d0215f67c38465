/*
 * Wraps iconv in one all-or-nothing conversion to UTF-8, which the other two functions adapt to
 * different needs on failure and for ownership.
 */
#include "extract/text/iconv_utf8.h"

#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <utility>

#include <SDL3/SDL_stdinc.h>

namespace extract {

bool iconv_to_utf8(const char* source, const void* input, std::size_t n, std::string& out)
{
    // The output never needs more than four bytes an input byte; a size that can't be
    // held is "no room".
    if (n > (SIZE_MAX - 16) / 4)
        return false;
    iconv_t converter = iconv_open("UTF-8", source);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    const std::size_t room = 4 * n + 16;
    std::string buffer(room, '\0');
    char* in = const_cast<char*>(static_cast<const char*>(input));
    std::size_t in_left = n;
    char* put = buffer.data();
    std::size_t out_left = room;
    // iconv advances put and lowers out_left as it writes, which gives the final length below.
    // Invalid or cut-off input returns -1, and out is then left as it was.
    const std::size_t done = iconv(converter, &in, &in_left, &put, &out_left);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1))
        return false;
    buffer.resize(room - out_left);
    out = std::move(buffer);
    return true;
}

// Input that can't be converted comes back unchanged, so the result isn't certain to be UTF-8.
std::string cp932_to_utf8(const std::string& bytes)
{
    std::string converted;
    if (iconv_to_utf8("CP932", bytes.data(), bytes.size(), converted))
        return converted;
    return bytes;
}

// The caller owns the block and releases it with SDL_free. Null means that either the conversion
// or the allocation failed.
char* iconv_to_utf8_sdl(const char* source, const void* input, std::size_t n)
{
    std::string converted;
    if (!iconv_to_utf8(source, input, n, converted))
        return nullptr;
    auto* block = static_cast<char*>(SDL_malloc(converted.size() + 1));
    if (!block)
        return nullptr;
    std::memcpy(block, converted.data(), converted.size());
    block[converted.size()] = '\0';
    return block;
}

} // namespace extract
