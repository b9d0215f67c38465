#include "sexp/sexp_file.h"

#include <cstdio>
#include <sys/stat.h>
#include <utility>

#include "sexp/sexp_parser.h"

namespace bsexp {

namespace {

// Reads a whole file into out; false when it cannot be opened or read (a folder
// opens but cannot be read).
bool read_whole_file(const std::string& path, std::string& out)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    out.clear();
    struct stat info {};
    if (::fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        out.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        // Read straight into the string while it has room, else through the buffer.
        const std::size_t room = out.capacity() - out.size();
        if (room >= sizeof(buffer)) {
            const std::size_t old = out.size();
            out.resize(old + room);
            const std::size_t got = std::fread(out.data() + old, 1, room, f);
            out.resize(old + got);
            if (got < room)
                break;
        } else {
            const std::size_t got = std::fread(buffer, 1, sizeof(buffer), f);
            out.append(buffer, got);
            if (got < sizeof(buffer))
                break;
        }
    }
    if (std::ferror(f))
        ok = false;
    std::fclose(f);
    return ok;
}

} // namespace

bool read_sexp_file(const std::string& path, SexpDocument& doc, std::string& error)
{
    std::string text;
    if (!read_whole_file(path, text)) {
        error = "can't open " + path;
        return false;
    }
    doc = sexp_parse(std::move(text));
    if (!doc.ok) {
        error = "can't parse " + path;
        if (!doc.errors.empty()) {
            error += ": ";
            error += doc.errors.front().message;
            error += " at line ";
            error += std::to_string(doc.errors.front().line);
        }
        return false;
    }
    return true;
}

std::optional<std::string> read_text_file(const std::string& path)
{
    std::string text;
    if (!read_whole_file(path, text))
        return std::nullopt;
    return text;
}

} // namespace bsexp
