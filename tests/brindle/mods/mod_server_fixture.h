#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "brindle/mods/mod_catalog_entry.h"
#include "support/test_support.h"

namespace mods_test {

// The Python mod server on 127.0.0.1: started with its configuration ("root" defaults to
// the fixture's own tree folder, the catalog to what set_catalog wrote last, read again
// on every request), stopped by its own id when the object goes away. requests() reads
// the request log so far.
class ModServer {
public:
    explicit ModServer(nlohmann::json config);
    ~ModServer();
    ModServer(const ModServer&) = delete;
    ModServer& operator=(const ModServer&) = delete;

    bool started() const { return port_ > 0; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::filesystem::path tree() const { return dir_ / "tree"; }
    void set_catalog(const std::vector<ModCatalogEntry>& entries);
    // The request paths in the order they arrived.
    std::vector<std::string> request_paths() const;
    std::vector<nlohmann::json> requests() const;

private:
    qt_test::TempDir dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// A catalog reply listing the entries with the keys the server sends.
std::string catalog_body(const std::vector<ModCatalogEntry>& entries);
// A served tree for one mod id: each file's bytes under tree/id/path; returns the
// entry with those files and their sizes.
ModCatalogEntry serve_mod(const std::filesystem::path& tree, const std::string& id,
                          const std::vector<std::pair<std::string, std::string>>& files);

// The proxy variables would send loopback requests elsewhere.
void clear_mod_proxy_variables();

} // namespace mods_test
