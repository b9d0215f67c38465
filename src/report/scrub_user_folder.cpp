#include "report/scrub_user_folder.h"

#include <algorithm>
#include <array>
#include <utility>

#include <SDL3/SDL_filesystem.h>

#include "report/report_host.h"

namespace {

// The folders whose next path part is a user's name, tried in this order.
constexpr std::array<std::string_view, 6> kUserFolders = {
    "home", "Users", "users", "Documents and Settings", "media", "run/media"};

bool is_separator(char c)
{
    return c == '/' || c == '\\';
}

// A name ends at a separator, a blank (the six ASCII ones) or a colon.
bool ends_name(char c)
{
    return is_separator(c) || c == ':' || c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
           c == '\r';
}

// The length of "<sep><folder><sep>" at pos, 0 when none starts there.
// The first separator at or after pos, or the text's size.
std::size_t next_separator(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && !is_separator(text[pos]))
        ++pos;
    return pos;
}

std::size_t user_folder_prefix(std::string_view text, std::size_t pos)
{
    if (!is_separator(text[pos]) || pos + 1 >= text.size())
        return 0;
    // Most separators start no user folder: their next letter already says so.
    const char first = text[pos + 1];
    if (first != 'h' && first != 'U' && first != 'u' && first != 'D' && first != 'm' && first != 'r')
        return 0;
    for (std::string_view folder : kUserFolders) {
        const std::size_t end = pos + 1 + folder.size();
        if (end < text.size() && text.compare(pos + 1, folder.size(), folder) == 0 && is_separator(text[end]))
            return end + 1 - pos;
    }
    return 0;
}

} // namespace

std::string scrub_home_from(std::string_view folder)
{
    while (folder.size() > 1 && is_separator(folder.back()))
        folder.remove_suffix(1);
    return folder.size() > 3 ? std::string(folder) : std::string();
}

std::string scrub_home_folder(std::string_view text, std::string_view home)
{
    std::string copy(text);
    if (home.empty())
        return copy;
    // A replacement can make a new occurrence only across the "~" it put in, so the search
    // goes on from just before it rather than from the start.
    std::size_t from = 0;
    for (std::size_t at = copy.find(home, from); at != std::string::npos; at = copy.find(home, from)) {
        copy.replace(at, home.size(), "~");
        from = at + 1 > home.size() ? at + 1 - home.size() : 0;
    }
    return copy;
}

std::string scrub_folder(std::string_view text, std::string_view folder, std::string_view placeholder)
{
    const std::string kept = scrub_home_from(folder);
    std::string copy(text);
    // A relative folder ("data") is no place of its own: as text it would hit every word
    // that holds it, and it names no user.
    if (kept.empty() || !is_separator(kept.front()))
        return copy;
    for (std::size_t at = copy.find(kept); at != std::string::npos;
         at = copy.find(kept, at + placeholder.size()))
        copy.replace(at, kept.size(), placeholder);
    return copy;
}

std::string scrub_user_names(std::string_view text)
{
    // A scanner in place of a regular expression: the library's matcher recurses once per
    // matched character, and a long enough name in outside text overflows the stack. Only
    // a separator can start a match, so the text between separators is copied whole.
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t pos = next_separator(text, 0);
    while (pos < text.size()) {
        const std::size_t prefix = user_folder_prefix(text, pos);
        std::size_t name_end = pos + prefix;
        if (prefix != 0)
            while (name_end < text.size() && !ends_name(text[name_end]))
                ++name_end;
        if (prefix == 0 || name_end == pos + prefix) {
            pos = next_separator(text, pos + 1);
            continue;
        }
        out.append(text.substr(copied, pos + prefix - copied));
        out.push_back('~');
        copied = name_end;
        pos = next_separator(text, name_end);
    }
    out.append(text.substr(copied));
    return out;
}

std::string scrub_user_folder(std::string_view text)
{
    // Never destroyed: a sender left behind at exit still scrubs.
    static const std::string* home = [] {
        const char* folder = SDL_GetUserFolder(SDL_FOLDER_HOME);
        return new std::string(scrub_home_from(folder != nullptr ? folder : ""));
    }();
    // The program's folders may lie anywhere (an XDG folder outside the home, another
    // disc), and their paths name the user as often as the home does.
    const ReportHost& host = report_host();
    std::array<std::pair<std::string, std::string_view>, 3> folders = {{
        {scrub_home_from(host.user_folder), "~user"},
        {scrub_home_from(host.data_folder), "~data"},
        {scrub_home_from(host.cooked_folder), "~cooked"},
    }};
    std::stable_sort(folders.begin(), folders.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    std::string out(text);
    for (const auto& [folder, placeholder] : folders)
        out = scrub_folder(out, folder, placeholder);
    return scrub_user_names(scrub_home_folder(out, *home));
}
