/*
 * Turns a mod server URL and the JSON served there into checked structures, and builds the request
 * paths for mod files. fetch_mod_catalog runs the whole chain: it splits the URL with
 * parse_mod_server_url, rebuilds the request from the checked parts, sends it through
 * http_exchange and hands a 200 body to read_mod_catalog. That reader checks the nesting, parses,
 * then builds one entry per object; a wrong type found by catalog_text or catalog_flag throws and
 * climbs to its single catch. No state is kept between calls.
 */
#include "brindle/mods/mod_server_client.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "brindle/core/brindle_context.h"
#include "brindle/net/http_exchange.h"
#include "brindle/net/json_reads.h"
#include "brindle/net/peer_text.h"

namespace {

using nlohmann::json;

constexpr const char* kDefaultModServerUrl = "http://127.0.0.1:8787";
constexpr const char* kModSchemeMessage = "Only https:// URLs are supported (http:// on this machine only)";
// Given to the exchange as its stall bound, tighter than the 15 seconds that kModCatalogSeconds
// allows for the whole.
constexpr long kModServerReadSeconds = 5;

// The cast matters: std::isalnum is undefined for a negative value, which a plain char above 0x7F
// can be.
bool mod_host_byte(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
}

// std::stoi's rule: leading white space, a sign, digits up to the first other byte,
// within int.
bool read_mod_server_port(const std::string& text, std::int32_t& port)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol never clears errno, so an ERANGE left by an earlier call would refuse a good port.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // An end that has not moved means no digits were read, which a plain 0 could not tell. "8080x"
    // gives 8080, while "" and "x" fail with port unchanged.
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return false;
    port = static_cast<std::int32_t>(value);
    return true;
}

// Deeper nesting than a catalog needs fails before the parser recurses into it.
bool catalog_nested_too_deep(const std::string& body)
{
    // One pass without recursion. Brackets inside strings are text, so quotes and escapes are
    // followed: the character after a backslash cannot end the string. 64 open levels pass and the
    // 65th returns true. Unbalanced input is not judged here; json::parse rejects it afterwards.
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : body) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxCatalogDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

bool catalog_has_nul(const std::string& text)
{
    return text.find('\0') != std::string::npos;
}

// A path we would ever store: no NUL, bounded, no component longer than a file name.
bool catalog_storable_path(const std::string& path)
{
    if (catalog_has_nul(path) || path.size() > kMaxModPathBytes)
        return false;
    std::size_t start = 0;
    // The <= also visits the empty component after a trailing slash. For "a/b" start goes 0, 2, 4
    // and the loop ends. An empty path passes, so catalog_files tests for that itself.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end - start > kMaxModNameBytes)
            return false;
        start = end + 1;
    }
    return true;
}

// A missing key gives the fallback, but a key holding another type, null included, makes get
// throw, which ends the whole catalog read.
std::string catalog_text(const json& object, const char* key, const std::string& fallback)
{
    const auto found = object.find(key);
    return found == object.end() ? fallback : found->get<std::string>();
}

bool catalog_flag(const json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() ? false : found->get<bool>();
}

// More lenient than catalog_text: a missing key or a non-array gives an empty list, and items that
// are not strings are skipped.
std::vector<std::string> catalog_names(const json& object, const char* key)
{
    std::vector<std::string> names;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array())
        return names;
    for (const json& item : *found)
        if (item.is_string())
            names.push_back(item.get<std::string>());
    return names;
}

std::vector<ModCatalogFile> catalog_files(const json& object)
{
    std::vector<ModCatalogFile> files;
    const auto found = object.find("files");
    if (found == object.end() || !found->is_array())
        return files;
    for (const json& item : *found) {
        if (!item.is_object())
            continue;
        ModCatalogFile file;
        file.path = catalog_text(item, "path", {});
        file.size_bytes = online_read_number<std::uint64_t>(item, "size_bytes", 0);
        // A file that fails here is dropped alone; its entry stays in the catalog with a shorter
        // list.
        if (!file.path.empty() && catalog_storable_path(file.path) && files.size() < kMaxCatalogFiles)
            files.push_back(std::move(file));
    }
    return files;
}

// The keys in the order their type errors are found.
ModCatalogEntry catalog_entry(const json& object)
{
    ModCatalogEntry entry;
    entry.id = catalog_text(object, "id", {});
    // id and folder keep their bytes as sent, unlike the shown texts; read_mod_catalog checks both
    // for NUL and drops an entry whose id is empty.
    entry.folder = catalog_text(object, "folder", entry.id);
    // Shown as they are on the page: no control may reorder or hide the text around it.
    entry.title = without_peer_controls(catalog_text(object, "title", entry.id));
    entry.author = without_peer_controls(catalog_text(object, "author", "Unknown"));
    entry.version = catalog_text(object, "version", "0.0.0");
    entry.description = without_peer_controls(catalog_text(object, "description", {}));
    entry.required = catalog_flag(object, "required");
    entry.game_version = catalog_text(object, "game_version", {});
    entry.size_bytes = online_read_number<std::uint64_t>(object, "size_bytes", 0);
    entry.dependencies = catalog_names(object, "dependencies");
    entry.apis = catalog_names(object, "apis");
    entry.files = catalog_files(object);
    return entry;
}

} // namespace

std::string mod_server_url(const BrindleContext&)
{
    const char* from_environment = std::getenv("BRN_MOD_SERVER_URL");
    // The variable or the loopback default: no settings file names where mods come from.
    if (from_environment != nullptr && from_environment[0] != '\0')
        return from_environment;
    return kDefaultModServerUrl;
}

bool parse_mod_server_url(const std::string& url, ModServerAddress& address, std::string& error)
{
    // Filled locally and moved out at the end, so no failing return touches address.
    ModServerAddress parsed;
    std::string rest;
    if (url.rfind("https://", 0) == 0) {
        parsed.tls = true;
        parsed.port = 443;
        rest = url.substr(8);
    } else if (url.rfind("http://", 0) == 0) {
        rest = url.substr(7);
    } else {
        error = kModSchemeMessage;
        return false;
    }
    // Cuts at the first slash: "host:8443/x" becomes "host:8443". Without a slash find gives npos,
    // the largest value, and min keeps the whole length.
    rest.resize(std::min(rest.size(), rest.find('/')));
    if (rest.empty()) {
        error = "Missing host in server URL";
        return false;
    }
    parsed.host = rest;
    const std::size_t colon = rest.find(':');
    if (colon != std::string::npos) {
        parsed.host = rest.substr(0, colon);
        // The split is at the first colon, so "host:" fails for want of digits, and so does a
        // bracketed IPv6 address.
        if (!read_mod_server_port(rest.substr(colon + 1), parsed.port)) {
            error = "Invalid port in server URL";
            return false;
        }
    }
    // Anything else ("user@host", percent signs) could send the request elsewhere.
    if (parsed.host.empty() || !std::all_of(parsed.host.begin(), parsed.host.end(), mod_host_byte)) {
        error = "Invalid host in server URL";
        return false;
    }
    // Plain http lets anyone on the way swap the files: this machine only.
    if (!parsed.tls && parsed.host != "127.0.0.1" && parsed.host != "localhost") {
        error = kModSchemeMessage;
        return false;
    }
    address = std::move(parsed);
    return true;
}

std::string encode_mod_file_path(const std::string& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        // Unsigned, because a negative char shifted right would index before kHex. A space (0x20)
        // becomes "%20".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string mod_file_request_path(const std::string& id, const std::string& path)
{
    return "/mods/files/" + percent_encode_segment(id) + "/" + encode_mod_file_path(path);
}

bool read_mod_catalog(const std::string& body, std::vector<ModCatalogEntry>& catalog, std::string& error)
{
    if (catalog_nested_too_deep(body)) {
        error = "Catalog response nested too deep";
        return false;
    }
    try {
        const json reply = json::parse(body);
        // The order counts: on a const json, operator[] with a missing key is undefined, so
        // contains must come first.
        if (!reply.is_object() || !reply.contains("mods") || !reply["mods"].is_array()) {
            error = "Malformed catalog response";
            return false;
        }
        catalog.clear();
        for (const json& item : reply["mods"]) {
            if (!item.is_object())
                continue;
            // Read before the count is checked, so a wrong type still ends the read once the
            // catalog is full.
            ModCatalogEntry entry = catalog_entry(item);
            if (entry.id.empty() || catalog_has_nul(entry.id) || catalog_has_nul(entry.folder) ||
                catalog.size() >= kMaxCatalogEntries)
                continue;
            catalog.push_back(std::move(entry));
        }
        return true;
    } catch (const json::exception& e) {
        // The library's message can quote bytes of the body, so it is treated as the server's
        // text.
        error = shown_peer_text(e.what());
        return false;
    }
}

bool fetch_mod_catalog(const std::string& url, std::vector<ModCatalogEntry>& catalog, std::string& error,
                       const std::atomic<bool>* cancel)
{
    ModServerAddress address;
    if (!parse_mod_server_url(url, address, error))
        return false;
    HttpRequest request;
    // Built from the parsed parts, not from url, so only a host and port that passed the checks
    // reach the request.
    request.url = (address.tls ? "https://" : "http://") + address.host + ":" + std::to_string(address.port) +
                  "/mods/catalog";
    request.max_body_bytes = kMaxCatalogBytes;
    request.stall_seconds = kModServerReadSeconds;
    // A server that sends a byte now and then would otherwise hold the fetch for ever.
    request.exchange_seconds = kModCatalogSeconds;
    request.cancel = cancel;
    HttpReply reply;
    std::string reason;
    if (!http_exchange(request, reply, reason)) {
        // These flags are read only after a failed exchange; when both are set, the size message
        // wins.
        error = reply.too_large   ? "Catalog response too large"
                : reply.timed_out ? "Catalog fetch timed out: the mod server is too slow"
                                  : "Failed to reach mod server";
        return false;
    }
    // Any other status is an error, even another success such as 204, and its body is not read.
    if (reply.status != 200) {
        error = "Catalog request failed with status " + std::to_string(reply.status);
        return false;
    }
    return read_mod_catalog(reply.body, catalog, error);
}
