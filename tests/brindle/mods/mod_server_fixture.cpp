#include "brindle/mods/mod_server_fixture.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace mods_test {

ModServer::ModServer(nlohmann::json config)
{
    if (!config.contains("root"))
        config["root"] = tree().string();
    std::filesystem::create_directories(tree());
    if (!config["routes"].contains("/mods/catalog")) {
        config["routes"]["/mods/catalog"] = {{"body_file", (dir_ / "catalog.json").string()}};
        set_catalog({});
    }
    const std::string config_path = (dir_ / "config.json").string();
    const std::string records_path = (dir_ / "records.jsonl").string();
    qt_test::write_file(config_path, config.dump());
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    std::string python = QT_SYSTEM_PYTHON3;
    std::string script = QT_MOD_SERVER_STUB;
    char* argv[] = {python.data(), script.data(), const_cast<char*>(config_path.c_str()),
                    const_cast<char*>(records_path.c_str()), nullptr};
    const int spawned = posix_spawn(&pid_, python.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(pipe_fds[0]);
        return;
    }
    std::string line;
    pollfd wait_for{pipe_fds[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&wait_for, 1, 10000) > 0) {
        char buffer[64];
        const ssize_t got = read(pipe_fds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipe_fds[0]);
    port_ = std::atoi(line.c_str());
}

ModServer::~ModServer()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

std::vector<nlohmann::json> ModServer::requests() const
{
    std::vector<nlohmann::json> out;
    std::ifstream in(dir_ / "records.jsonl");
    std::string line;
    while (std::getline(in, line))
        out.push_back(nlohmann::json::parse(line));
    return out;
}

void ModServer::set_catalog(const std::vector<ModCatalogEntry>& entries)
{
    qt_test::write_file(dir_ / "catalog.json", catalog_body(entries));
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

void clear_mod_proxy_variables()
{
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
        unsetenv(name);
}

} // namespace mods_test
