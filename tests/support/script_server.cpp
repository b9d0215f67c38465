/*
 * The constructor writes the config, spawns Python with its standard output on a pipe and reads
 * the port from the first line. The script and requests() share only the records file, and the
 * destructor ends the process before the temporary folder goes. A failure on the way leaves the
 * port at 0, so started() is false.
 */
#include "support/script_server.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qt_test {

ScriptServer::ScriptServer(std::string script, const nlohmann::json& config)
{
    const std::string config_path = (dir_ / "config.json").string();
    const std::string records_path = (dir_ / "records.jsonl").string();
    write_file(config_path, config.dump());
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    std::string python = QT_SYSTEM_PYTHON3;
    char* argv[] = {python.data(), script.data(), const_cast<char*>(config_path.c_str()),
                    const_cast<char*>(records_path.c_str()), nullptr};
    const int spawned = posix_spawn(&pid_, python.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end still open, a script that exits without printing would never
    // give end of file, and poll would wait its full time.
    close(pipe_fds[1]);
    if (spawned != 0) {
        // The destructor must not signal a process that was never started.
        pid_ = -1;
        close(pipe_fds[0]);
        return;
    }
    std::string line;
    pollfd wait_for{pipe_fds[0], POLLIN, 0};
    // Each wait lasts up to 10 seconds and the line may come in pieces. A timeout or end of file
    // leaves it short, and atoi makes an empty line port 0.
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

ScriptServer::~ScriptServer()
{
    // kill with 0 or -1 would reach a whole group or every process it may signal.
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Waiting reaps the child; a signal that interrupts the wait only starts it again.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

std::vector<nlohmann::json> ScriptServer::requests() const
{
    std::vector<nlohmann::json> out;
    std::ifstream in(dir_ / "records.jsonl");
    std::string line;
    while (std::getline(in, line))
        out.push_back(nlohmann::json::parse(line));
    return out;
}

void clear_proxy_variables()
{
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "HTTP_PROXY", "all_proxy",
                             "ALL_PROXY", "no_proxy", "NO_PROXY"})
        unsetenv(name);
}

} // namespace qt_test
