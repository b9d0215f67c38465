/*
 * Prepares the folder, configuration and JSON catalog of the scripted mod server. The constructor
 * completes the configuration before the server starts, so the tree folder and any default catalog
 * exist by then. A test then fills the tree with serve_mod, adjusts the returned entries and
 * passes them to set_catalog; request_paths shows afterwards what was asked for.
 */
#include "brindle/mods/mod_server_fixture.h"

#include <utility>

namespace mods_test {

// with_defaults uses files_ while server_ is being initialised, so files_ must stay declared
// before server_ in the class.
ModServer::ModServer(nlohmann::json config) : server_(QT_MOD_SERVER_STUB, with_defaults(std::move(config)))
{
}

nlohmann::json ModServer::with_defaults(nlohmann::json config)
{
    if (!config.contains("root"))
        config["root"] = tree().string();
    std::filesystem::create_directories(tree());
    // Indexing a missing "routes" inserts null, on which contains answers false, so a
    // configuration without routes gets the default one. A catalog route given by the test is
    // kept, and no catalog.json is written.
    if (!config["routes"].contains("/mods/catalog")) {
        config["routes"]["/mods/catalog"] = {{"body_file", (files_ / "catalog.json").string()}};
        set_catalog({});
    }
    return config;
}

void ModServer::set_catalog(const std::vector<ModCatalogEntry>& entries)
{
    qt_test::write_file(files_ / "catalog.json", catalog_body(entries));
}

std::vector<std::string> ModServer::request_paths() const
{
    std::vector<std::string> out;
    for (const nlohmann::json& record : requests())
        out.push_back(record["path"].get<std::string>());
    return out;
}

std::string catalog_body(const std::vector<ModCatalogEntry>& entries)
{
    // Made an array explicitly, so an empty list gives {"mods":[]} and not null.
    nlohmann::json mods = nlohmann::json::array();
    for (const ModCatalogEntry& e : entries) {
        nlohmann::json files = nlohmann::json::array();
        for (const ModCatalogFile& f : e.files)
            files.push_back({{"path", f.path}, {"size_bytes", f.size_bytes}});
        mods.push_back({{"id", e.id},
                        {"folder", e.folder},
                        {"title", e.title},
                        {"author", e.author},
                        {"version", e.version},
                        {"description", e.description},
                        {"required", e.required},
                        {"game_version", e.game_version},
                        {"size_bytes", e.size_bytes},
                        {"dependencies", e.dependencies},
                        {"apis", e.apis},
                        {"files", files}});
    }
    return nlohmann::json{{"mods", mods}}.dump();
}

ModCatalogEntry serve_mod(const std::filesystem::path& tree, const std::string& id,
                          const std::vector<std::pair<std::string, std::string>>& files)
{
    ModCatalogEntry entry;
    entry.id = id;
    entry.folder = id;
    entry.title = id;
    entry.author = "Unknown";
    entry.version = "1.0.0";
    for (const auto& [path, bytes] : files) {
        qt_test::write_file(tree / id / path, bytes);
        entry.files.push_back({path, bytes.size()});
        entry.size_bytes += bytes.size();
    }
    return entry;
}

} // namespace mods_test
