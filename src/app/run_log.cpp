/*
 * Hooks into SDL's log output, thins out repeated messages and writes the rest to SDL's former
 * output and to a file for this run. A message goes through the callback to LogFold, which decides
 * by its masked text whether it passes, and then to the writer. One RunLog holds the state, and
 * its mutex guards the fold and the file. Opening comes first and takes effect once; closing
 * writes the counts of held-back messages, unhooks and then closes the file.
 */
#include "app/run_log.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <SDL3/SDL_filesystem.h>
#include <SDL3/SDL_stdinc.h>
#include <SDL3/SDL_timer.h>
#include <SDL3/SDL_version.h>

#include "app/pref_folder.h"
#include "app/user_folder.h"

namespace {

constexpr std::size_t kStdoutBufferSize = 65536;

// Built at first use and kept until the program ends, so the pointer handed to SDL as userdata
// stays good.
RunLog& the_run_log()
{
    static RunLog log;
    return log;
}

struct LevelWord {
    const char* word;
    const char* separator;
};

LevelWord level_word(SDL_LogPriority priority)
{
    switch (priority) {
    case SDL_LOG_PRIORITY_VERBOSE:
        return {"verbose", ": "};
    case SDL_LOG_PRIORITY_DEBUG:
        return {"debug", ": "};
    // Info has no word, which keeps ordinary lines down to time and text.
    case SDL_LOG_PRIORITY_INFO:
        return {"", ""};
    case SDL_LOG_PRIORITY_WARN:
        return {"warn", ": "};
    case SDL_LOG_PRIORITY_ERROR:
        return {"error", ": "};
    case SDL_LOG_PRIORITY_CRITICAL:
        return {"critical", ": "};
    default:
        return {"info", ": "};
    }
}

void log_message(const std::string& message)
{
    // Passed through "%s" so that a percent sign in the text isn't read as a format.
    if (!message.empty())
        SDL_Log("%s", message.c_str());
}

bool is_word_char(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as word characters, so a UTF-8 letter isn't split in the middle.
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || c == '_' ||
           u >= 0x80;
}

// Characters that end a path or a word without being part of it.
bool is_token_end(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '"' || c == '(' || c == ')' || c == '[' || c == ']' ||
           c == ',' || c == ';';
}

// One token of a message, masked: a path whole (its trailing ':' and '.' kept), else each
// word that holds a digit.
void append_masked_token(std::string_view token, std::string& kind)
{
    // Any "/" makes the whole token a path, so "/x/y.txt:" becomes "/:" and messages about
    // different files fall together.
    if (token.find('/') != std::string_view::npos) {
        std::size_t end = token.size();
        while (end > 0 && (token[end - 1] == ':' || token[end - 1] == '.'))
            --end;
        kind += '/';
        kind.append(token.substr(end));
        return;
    }
    for (std::size_t i = 0; i < token.size();) {
        if (!is_word_char(token[i])) {
            kind += token[i++];
            continue;
        }
        std::size_t end = i;
        bool digit = false;
        for (; end < token.size() && is_word_char(token[end]); ++end)
            digit = digit || (token[end] >= '0' && token[end] <= '9');
        // One digit masks the whole word: "12ms" becomes "#", "slot-3" becomes "slot-#" and "1.5"
        // becomes "#.#".
        if (digit)
            kind += '#';
        else
            kind.append(token.substr(i, end - i));
        i = end;
    }
}

// Writes one line to SDL's own output and to the file.
void write_line(RunLog& log, int category, SDL_LogPriority priority, const char* message)
{
    if (log.previous_output != nullptr) {
        // Keeps what other threads print to stdout from landing in the middle of this message. The
        // lock may be taken again by the same thread, so an output function that prints to stdout
        // doesn't block itself.
        flockfile(stdout);
        log.previous_output(log.previous_userdata, category, priority, message);
        funlockfile(stdout);
    }
    std::lock_guard<std::mutex> lock(log.mutex);
    if (log.file == nullptr)
        return;
    // The time is taken under the mutex, so times in the file never run backwards even with
    // several threads logging.
    double seconds = static_cast<double>(SDL_GetTicksNS() - log.open_ns) * 1e-9;
    std::string line = format_run_log_line(seconds, priority, message);
    std::fwrite(line.data(), 1, line.size(), log.file);
    // Flushed line by line, so the lines before a crash are in the file.
    std::fflush(log.file);
}

} // namespace

// Reduces a message to its pattern, which LogFold counts by. For example, load "a b" 12ms from
// /x/y.txt: 3 left becomes load "*" # from /: # left.
std::string run_log_message_kind(std::string_view message)
{
    std::string kind;
    kind.reserve(message.size());
    for (std::size_t i = 0; i < message.size();) {
        const char c = message[i];
        if (c == '"') {
            // A quoted name, escapes and all; an open quote runs to the end.
            std::size_t end = i + 1;
            while (end < message.size() && message[end] != '"')
                end += message[end] == '\\' ? 2 : 1;
            kind += "\"*\"";
            // An escape steps two characters and an open quote stops at the end, so end + 1 can
            // lie past the message; min brings it back.
            i = std::min(end + 1, message.size());
            continue;
        }
        if (is_token_end(c)) {
            kind += c;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < message.size() && !is_token_end(message[end]))
            ++end;
        append_masked_token(message.substr(i, end - i), kind);
        i = end;
    }
    return kind;
}

// True when the message should be written: the first kFoldPasses of a kind pass, later ones are
// only counted. Not locked in here; run_log_callback holds the mutex around it.
bool LogFold::pass(int category, SDL_LogPriority priority, const char* message)
{
    std::string key = run_log_message_kind(message);
    // The priority is part of the key, so a warning and an error with the same pattern are counted
    // apart.
    key.insert(key.begin(), static_cast<char>('0' + static_cast<int>(priority)));
    auto found = index_.find(key);
    if (found == index_.end()) {
        // The table stops growing at kMaxKinds. A new kind beyond that passes every time and is
        // never counted.
        if (kinds_.size() >= kMaxKinds)
            return true;
        // The size before push_back is the index the new entry will get, so this line must come
        // first.
        index_.emplace(std::move(key), kinds_.size());
        kinds_.push_back(Kind{priority, category, message, 1});
        return true;
    }
    Kind& kind = kinds_[found->second];
    ++kind.seen;
    return kind.seen <= kFoldPasses;
}

// Gives one line per kind that had messages held back: seen kFoldPasses + 3 times, it ends in " (3
// more like this)". Both tables are emptied, so counting and passing start afresh afterwards.
std::vector<LogFold::Count> LogFold::take_counts()
{
    std::vector<Count> counts;
    for (const Kind& kind : kinds_) {
        if (kind.seen <= kFoldPasses)
            continue;
        char more[64];
        SDL_snprintf(more, sizeof more, " (%llu more like this)",
                     static_cast<unsigned long long>(kind.seen - kFoldPasses));
        counts.push_back(Count{kind.priority, kind.category, kind.first + more});
    }
    index_.clear();
    kinds_.clear();
    return counts;
}

// 12.5 seconds, warn and "x" give "   12.500 warn: x" with a newline. Empty when memory runs out,
// in which case write_line writes nothing.
std::string format_run_log_line(double seconds, SDL_LogPriority priority, const char* message)
{
    LevelWord level = level_word(priority);
    char* line = nullptr;
    if (SDL_asprintf(&line, "%9.3f %s%s%s\n", seconds, level.word, level.separator, message) < 0)
        return {};
    std::string text = line;
    SDL_free(line);
    return text;
}

std::string run_log_file_name(const SDL_DateTime& when)
{
    char name[64];
    SDL_snprintf(name, sizeof name, "run-%04d%02d%02d-%02d%02d%02d.log", when.year, when.month, when.day,
                 when.hour, when.minute, when.second);
    return name;
}

std::string run_log_header(const SDL_DateTime& when, int argc, const char* const* argv)
{
    std::string arguments;
    for (int i = 0; i < argc; ++i) {
        if (i > 0)
            arguments += ' ';
        arguments += argv[i];
    }
    int version = SDL_GetVersion();
    char* line = nullptr;
    // SDL packs its version into one number: 3002010 splits into 3, 2 and 10.
    if (SDL_asprintf(&line, "run: %04d-%02d-%02d %02d:%02d:%02d, SDL %d.%d.%d (%s), %s", when.year,
                     when.month, when.day, when.hour, when.minute, when.second, version / 1000000,
                     (version / 1000) % 1000, version % 1000, SDL_GetRevision(), arguments.c_str()) < 0)
        return {};
    std::string text = line;
    SDL_free(line);
    return text;
}

// Makes room for the log about to be opened, so it must run before that. With 5 files and
// keep_count 5 one is removed, and the new file makes it 5 again.
void rotate_run_logs(const std::string& folder, int keep_count)
{
    int count = 0;
    char** found = SDL_GlobDirectory(folder.c_str(), "run-*.log", 0, &count);
    if (found == nullptr)
        return;
    std::vector<std::string> names(found, found + count);
    // SDL hands out the list and its strings as one block, so one free is enough once the names
    // are copied.
    SDL_free(found);
    // The names hold zero-padded dates and times, so sorting by text puts the oldest first.
    std::sort(names.begin(), names.end());
    if (count < keep_count)
        return;
    std::size_t doomed = static_cast<std::size_t>(count - keep_count + 1);
    // With a keep_count of 0 doomed is one more than there are files, hence the second bound.
    for (std::size_t i = 0; i < doomed && i < names.size(); ++i)
        SDL_RemovePath((folder + names[i]).c_str());
}

void run_log_open(int argc, const char* const* argv, int keep_count)
{
    RunLog& log = the_run_log();
    if (log.started)
        return;
    log.started = true;

    // Static because stdout goes on using the buffer after this function returns. setvbuf has to
    // come before the first output to stdout.
    static char stdout_buffer[kStdoutBufferSize];
    std::setvbuf(stdout, stdout_buffer, _IOLBF, sizeof stdout_buffer);

    log.open_ns = SDL_GetTicksNS();
    // The former output is fetched before the hook is set, because write_line passes messages on
    // to it and run_log_close puts it back. The start time is set earlier still, since written
    // lines are timed from it.
    SDL_GetLogOutputFunction(&log.previous_output, &log.previous_userdata);
    SDL_SetLogOutputFunction(run_log_callback, &log);
    log.hooked = true;

    // The message is held back until the file is open or given up, so that it reaches the file
    // when there is one. Each early return below therefore logs it first.
    std::string message = migrate_user_folder();

    const char* switch_text = std::getenv("GRAVELSTORM_RUN_LOG");
    // Any value starting with '0' turns off the file alone; the hook stays, so repeated messages
    // are still folded on SDL's output.
    if (switch_text != nullptr && switch_text[0] == '0') {
        log_message(message);
        return;
    }
    std::string pref = pref_folder();
    if (pref.empty()) {
        log_message(message);
        return;
    }
    std::string folder = pref + "logs" + "/";
    if (!SDL_CreateDirectory(folder.c_str())) {
        log_message(message);
        return;
    }
    rotate_run_logs(folder, keep_count);

    SDL_Time now = 0;
    SDL_DateTime when{};
    SDL_GetCurrentTime(&now);
    SDL_TimeToDateTime(now, &when, true);
    std::string path = folder + run_log_file_name(when);
    {
        std::lock_guard<std::mutex> lock(log.mutex);
        // Append mode: two runs started in the same second share a file instead of one wiping the
        // other's lines.
        log.file = std::fopen(path.c_str(), "a");
        if (log.file != nullptr)
            log.path = path;
    }
    if (log.path.empty()) {
        log_message(message);
        return;
    }
    SDL_Log("%s", run_log_header(when, argc, argv).c_str());
    SDL_Log("run: this log is %s", log.path.c_str());
    log_message(message);
}

void SDLCALL run_log_callback(void* userdata, int category, SDL_LogPriority priority, const char* message)
{
    RunLog& log = *static_cast<RunLog*>(userdata);
    {
        std::lock_guard<std::mutex> lock(log.mutex);
        // The block ends the lock before write_line, which takes the same mutex again and would
        // otherwise block on itself.
        if (!log.fold.pass(category, priority, message))
            return;
    }
    write_line(log, category, priority, message);
}

void run_log_write_counts(RunLog& log)
{
    std::vector<LogFold::Count> counts;
    {
        std::lock_guard<std::mutex> lock(log.mutex);
        counts = log.fold.take_counts();
    }
    // Written directly instead of through SDL_Log, so the count lines aren't folded or counted
    // themselves.
    for (const LogFold::Count& count : counts)
        write_line(log, count.category, count.priority, count.line.c_str());
}

void run_log_end_counts()
{
    RunLog& log = the_run_log();
    if (log.hooked)
        run_log_write_counts(log);
}

// Counts and the end line need both the hook and the file, so they come first. Unhooking before
// closing sends later messages to SDL's own output. A second call finds nothing left to do, and
// the log can't be opened again because started stays set.
void run_log_close()
{
    RunLog& log = the_run_log();
    bool has_file = false;
    {
        std::lock_guard<std::mutex> lock(log.mutex);
        has_file = log.file != nullptr;
    }
    run_log_end_counts();
    if (has_file)
        SDL_Log("run: the end");
    if (log.hooked) {
        SDL_SetLogOutputFunction(log.previous_output, log.previous_userdata);
        log.hooked = false;
    }
    // Under the mutex, so a thread still in write_line either finishes its line first or finds the
    // file null.
    std::lock_guard<std::mutex> lock(log.mutex);
    if (log.file != nullptr) {
        std::fclose(log.file);
        log.file = nullptr;
    }
}

// Empty when no file was opened; after run_log_close it still names the finished log.
const std::string& run_log_path()
{
    return the_run_log().path;
}
