#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "brindle/mods/mod_catalog_entry.h"
#include "brindle/mods/mod_server_address.h"

struct BrindleContext;

// Bounds on what a catalog reply may hold; anything past them is not taken in.
inline constexpr std::size_t kMaxCatalogBytes = 16 * 1024 * 1024;
inline constexpr int kMaxCatalogDepth = 64;
inline constexpr std::size_t kMaxCatalogEntries = 10000;
inline constexpr std::size_t kMaxCatalogFiles = 10000; // of one entry
inline constexpr std::size_t kMaxModPathBytes = 1024;
inline constexpr std::size_t kMaxModNameBytes = 255; // one path component

// BRN_MOD_SERVER_URL when set and not empty (read on every call), else the loopback default.
std::string mod_server_url(const BrindleContext& context);

// https:// (port 443 when none), or http:// (port 80) to 127.0.0.1 or localhost only; the
// host only letters, digits, "." and "-"; any path dropped. False, leaving address as it
// was, with the message in error.
bool parse_mod_server_url(const std::string& url, ModServerAddress& address, std::string& error);

// A file's path as it goes into a request: letters, digits and "-._~/" as they are,
// every other byte as %XX.
std::string encode_mod_file_path(const std::string& path);
// "/mods/files/" + the id as one encoded segment + "/" + the encoded path.
std::string mod_file_request_path(const std::string& id, const std::string& path);

// Reads a catalog reply body into catalog (replaced only once the top level is a
// catalog); the shown texts (title, author, description) lose their controls. False with a message: the JSON
// library's for bad JSON or a key of the wrong type (the entries read before it stay), "Malformed catalog
// response" for another shape.
bool read_mod_catalog(const std::string& body, std::vector<ModCatalogEntry>& catalog, std::string& error);

// The whole catalog exchange ends within this, however slowly the server sends.
inline constexpr long kModCatalogSeconds = 15;

// GET "/mods/catalog" from the server and read it, within kModCatalogSeconds. On failure
// the message is in error and the catalog is left as read_mod_catalog leaves it
// (untouched before the body reads). cancel, when set, ends the fetch soon after it turns
// true. Any thread: it touches nothing but its arguments.
bool fetch_mod_catalog(const std::string& url, std::vector<ModCatalogEntry>& catalog, std::string& error,
                       const std::atomic<bool>* cancel = nullptr);
