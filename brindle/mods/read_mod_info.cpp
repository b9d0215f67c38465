#include "brindle/mods/read_mod_info.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "brindle/mods/printable_text.h"
#include "sexp/sexp_file.h"

namespace {

constexpr std::string_view kModWhitespace = " \t\n\v\f\r";
constexpr std::string_view kModDefaultVersion = "0.0.0";
constexpr std::size_t kModTomlShortestLine = 4;
constexpr std::string_view kModTomlName = "name";
constexpr std::string_view kModTomlVersion = "version";
constexpr std::string_view kModTomlDeps = "deps";

bool mod_is_space(char c)
{
    return kModWhitespace.find(c) != std::string_view::npos;
}

void take_string(const nlohmann::json& manifest, const char* key, std::string& out)
{
    const auto it = manifest.find(key);
    if (it != manifest.end() && it->is_string())
        out = it->get<std::string>();
}

void take_string_if_empty(const nlohmann::json& manifest, const char* key, std::string& out)
{
    if (out.empty())
        take_string(manifest, key, out);
}

void take_strings(const nlohmann::json& manifest, const char* key, std::vector<std::string>& out)
{
    const auto it = manifest.find(key);
    if (it == manifest.end() || !it->is_array())
        return;
    for (const nlohmann::json& item : *it) {
        if (item.is_string())
            out.push_back(item.get<std::string>());
    }
}

// A value without its surrounding double quotes; a lone quote becomes empty.
std::string unquote_mod_value(std::string value)
{
    if (!value.empty() && value.front() == '"' && value.back() == '"')
        return value.size() < 2 ? std::string{} : value.substr(1, value.size() - 2);
    return value;
}

// The double-quoted items of a one-line list: [ "a", "b" ].
void read_mod_toml_list(std::string_view value, std::vector<std::string>& out)
{
    const std::string trimmed = trim_whitespace(value);
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']')
        return;
    const std::string_view items = std::string_view(trimmed).substr(1, trimmed.size() - 2);
    std::size_t at = 0;
    while (true) {
        while (at < items.size() && mod_is_space(items[at]))
            ++at;
        if (at >= items.size())
            return;
        if (items[at] == '"') {
            const std::size_t close = items.find('"', at + 1);
            if (close != std::string_view::npos) {
                out.emplace_back(items.substr(at + 1, close - at - 1));
                at = close + 1;
            } else {
                at += 1;
            }
        }
        const std::size_t comma = items.find(',', at);
        if (comma == std::string_view::npos)
            return;
        at = comma + 1;
    }
}

void read_mod_toml_line(std::string_view raw, ModInfo& info)
{
    const std::string line = trim_whitespace(raw);
    if (line.empty() || line.front() == '#' || line.size() < kModTomlShortestLine)
        return;
    enum class Key { name, version, deps } key;
    if (line.starts_with(kModTomlName))
        key = Key::name;
    else if (line.size() >= kModTomlVersion.size() && line.starts_with(kModTomlVersion))
        key = Key::version;
    else if (line.starts_with(kModTomlDeps))
        key = Key::deps;
    else
        return;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        return;
    const std::string value = unquote_mod_value(trim_whitespace(std::string_view(line).substr(equals + 1)));
    switch (key) {
    case Key::name:
        info.id = value;
        break;
    case Key::version:
        info.version = value;
        break;
    case Key::deps:
        read_mod_toml_list(value, info.dependencies);
        break;
    }
}

} // namespace

std::string trim_whitespace(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && mod_is_space(text[begin]))
        ++begin;
    while (end > begin && mod_is_space(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

void read_mod_info_toml(std::string_view text, ModInfo& info)
{
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        read_mod_toml_line(text.substr(at, end - at), info);
        at = end + 1;
    }
}

bool read_mod_manifest_json(const std::string& manifest_path, ModInfo& info)
{
    // Read whole and bounded first: a FIFO or a folder under that name counts as a file
    // that cannot be opened, not as JSON that fails to parse.
    std::string text;
    std::string error;
    if (bsexp::read_text_file(manifest_path, bsexp::kDataFileBytesMax, text, error) !=
        bsexp::TextFileRead::read)
        return false;
    nlohmann::json manifest;
    try {
        // One value from the start; whatever follows it is not looked at.
        std::istringstream stream(std::move(text));
        stream >> manifest;
    } catch (const nlohmann::json::exception& e) {
        std::printf("[mods] Failed to parse manifest %s: %s\n", printable_text(manifest_path).c_str(),
                    printable_text(e.what()).c_str());
        return false;
    }
    if (!manifest.is_object())
        return false;
    info.manifest_path = manifest_path;
    take_string(manifest, "id", info.id);
    take_string_if_empty(manifest, "slug", info.id);
    take_string(manifest, "title", info.title);
    take_string_if_empty(manifest, "name", info.id);
    take_string_if_empty(manifest, "name", info.title);
    take_string(manifest, "version", info.version);
    take_string(manifest, "description", info.description);
    take_string(manifest, "author", info.author);
    take_string(manifest, "download_url", info.download_url);
    const auto required = manifest.find("required");
    if (required != manifest.end() && required->is_boolean())
        info.required = required->get<bool>();
    take_strings(manifest, "dependencies", info.dependencies);
    take_strings(manifest, "optional_dependencies", info.optional_dependencies);
    take_strings(manifest, "apis", info.apis);
    take_string(manifest, "game_version", info.game_version);
    return true;
}

ModInfo read_mod_info(const std::string& folder_path)
{
    ModInfo info;
    info.folder_path = folder_path;
    if (!read_mod_manifest_json(folder_path + "/manifest.json", info)) {
        std::string text;
        std::string error;
        if (bsexp::read_text_file(folder_path + "/info.toml", bsexp::kDataFileBytesMax, text, error) ==
            bsexp::TextFileRead::read)
            read_mod_info_toml(text, info);
    }
    if (info.id.empty())
        info.id = std::filesystem::path(folder_path).filename().string();
    if (info.title.empty())
        info.title = info.id;
    if (info.version.empty())
        info.version = kModDefaultVersion;
    return info;
}
