#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "brindle/mods/mod_catalog_entry.h"
#include "support/script_server.h"

namespace mods_test {

// The Python mod server on 127.0.0.1: started with its configuration ("root" defaults to
// the fixture's own tree folder, the catalog to what set_catalog wrote last, read again
// on every request), stopped by its own id when the object goes away. requests() reads
// the request log so far.
class ModServer {
public:
    explicit ModServer(nlohmann::json config);

    bool started() const { return server_.started(); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }
    std::filesystem::path tree() const { return files_ / "tree"; }
    void set_catalog(const std::vector<ModCatalogEntry>& entries);
    // The request paths in the order they arrived.
    std::vector<std::string> request_paths() const;
    std::vector<nlohmann::json> requests() const { return server_.requests(); }

private:
    // The configuration with the fixture's tree and catalog filled in where it names none.
    nlohmann::json with_defaults(nlohmann::json config);

    qt_test::TempDir files_; // the served tree and the catalog
    qt_test::ScriptServer server_;
};

// A catalog reply listing the entries with the keys the server sends.
std::string catalog_body(const std::vector<ModCatalogEntry>& entries);
// A served tree for one mod id: each file's bytes under tree/id/path; returns the
// entry with those files and their sizes.
ModCatalogEntry serve_mod(const std::filesystem::path& tree, const std::string& id,
                          const std::vector<std::pair<std::string, std::string>>& files);

} // namespace mods_test
