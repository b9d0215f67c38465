/*
 * Turns a path into text, and text into a parsed document, with an error message for each way to
 * fail. read_sexp_file goes through read_text_file, whose message it passes on unchanged, and
 * writes its own only for a parse that failed.
 */
#include "sexp/sexp_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "sexp/regular_file.h"
#include "sexp/sexp_parser.h"

namespace bsexp {

namespace {

// errno counts only once stat has failed, hence the order of the tests. ENOTDIR arises when a
// folder named in the path is really a file.
bool nothing_at(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

} // namespace

TextFileRead read_text_file(const std::string& path, std::uint64_t max_bytes, std::string& text,
                            std::string& error)
{
    // Read into a local first, so text keeps its earlier contents on failure.
    std::string bytes;
    const RegularFileResult result = read_regular_file(path, max_bytes, bytes);
    if (result == RegularFileResult::ok) {
        text = std::move(bytes);
        return TextFileRead::read;
    }
    // cannot_open also covers a file that exists but refuses the open, so the path is looked at
    // again to tell the two apart.
    if (result == RegularFileResult::cannot_open && nothing_at(path)) {
        error = "can't open " + path;
        return TextFileRead::missing;
    }
    error = result == RegularFileResult::cannot_open ? "can't open " + path
                                                     : regular_file_error(path, result, max_bytes);
    return TextFileRead::unreadable;
}

bool read_sexp_file(const std::string& path, SexpDocument& doc, std::string& error, std::uint64_t max_bytes)
{
    std::string text;
    if (read_text_file(path, max_bytes, text, error) != TextFileRead::read)
        return false;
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

} // namespace bsexp
