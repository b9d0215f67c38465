// What earlier runs left in the outbox, read at every start with consent: any names, any
// texts, any ages, links and folders among them, and any answers from the server. Nothing
// may fail; only the outbox's own files are read, sent or removed, a text goes out exactly
// as it was kept, the scan stops at the first report that may go later, and no report is
// kept past its third try.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <SDL3/SDL_log.h>

#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "report/report_outbox.h"
#include "report/report_send.h"
#include "report/report_state.h"
#include "report/report_upload.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStatuses[] = {0, 200, 204, 302, 307, 400, 404, 408, 429, 500, 503};

struct Uploads {
    std::vector<int> answers;
    std::size_t next = 0;
    std::vector<std::string> texts;
    std::vector<int> results;
};

Uploads& uploads()
{
    static Uploads record;
    return record;
}

int fake_upload(const std::string&, const std::string&, const std::string& body, std::string& error, double)
{
    Uploads& record = uploads();
    const int status = record.next < record.answers.size() ? record.answers[record.next++] : 200;
    record.texts.push_back(body);
    record.results.push_back(status);
    if (status == 0)
        error = "fuzz: no answer";
    return status;
}

void no_log(void*, int, SDL_LogPriority, const char*)
{
}

const fs::path& fuzz_root()
{
    static const fs::path root = [] {
        std::string name = (fs::temp_directory_path() / "qt-outbox-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(name.data());
        CHECK(made != nullptr);
        return fs::path(name);
    }();
    return root;
}

// A file name the folder can hold: no separator, no NUL, not empty, not "." or "..".
std::string file_name_from(qt_fuzz::FuzzBytes& in)
{
    static constexpr const char* kForms[] = {"0123456789abcdef.", "0123456789abcdef", "", "a.b."};
    std::string name = kForms[in.next() % 4];
    const std::size_t extra = in.next() % 12;
    for (std::size_t i = 0; i < extra; ++i) {
        const char c = char(in.next());
        name += c == '/' || c == '\0' ? '_' : c;
    }
    name += in.next() % 8 == 0 ? ".txt" : ".json";
    return name;
}

void write_bytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        SDL_SetLogOutputFunction(&no_log, nullptr);
        set_report_upload(&fake_upload);
        return true;
    }();
    (void)ready;
    const fs::path reports = fuzz_root() / "reports";
    const fs::path outbox = reports / "outbox";
    std::error_code ignored;
    fs::remove_all(reports, ignored);
    fs::create_directories(outbox, ignored);
    write_bytes(reports / "beside.json", "not in the outbox");
    ReportState& state = report_state();
    state.folder = reports.string() + "/";
    state.endpoint = "http://127.0.0.1:9/reports";
    state.consent.store(1);

    qt_fuzz::FuzzBytes in{data, size};
    // The files, by name, with what each holds (a folder or a link holds nothing to send).
    std::map<std::string, std::string> kept;
    const int files = in.next() % 14;
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < files; ++i) {
        const std::string name = file_name_from(in);
        const fs::path path = outbox / name;
        if (fs::exists(fs::symlink_status(path, ignored)))
            continue;
        const std::uint8_t kind = in.next();
        if (kind % 16 == 0) {
            fs::create_directory(path, ignored);
        } else if (kind % 16 == 1) {
            fs::create_symlink(reports / "beside.json", path, ignored);
        } else {
            std::string text;
            const std::size_t length = std::size_t(std::uint16_t(in.next16())) % 600;
            for (std::size_t k = 0; k < length; ++k)
                text += char(in.next());
            write_bytes(path, text);
            // Up to about 40 days old, so the 30-day limit falls inside the range.
            fs::last_write_time(path, now - std::chrono::hours(in.next() * 4), ignored);
            kept[name] = text;
        }
    }
    Uploads& record = uploads();
    record = Uploads{};
    while (in.more())
        record.answers.push_back(kStatuses[in.next() % (sizeof kStatuses / sizeof kStatuses[0])]);

    report_outbox_scan();

    // Every text that went out was one kept file's, whole.
    for (const std::string& text : record.texts) {
        bool found = false;
        for (const auto& [name, content] : kept)
            found = found || (content == text && name.size() > 5 && name.substr(name.size() - 5) == ".json");
        CHECK(found && !text.empty());
    }
    // Only the last upload may have been one that can go later: the scan ends there.
    for (std::size_t i = 0; i + 1 < record.results.size(); ++i)
        CHECK(!report_status_retryable(record.results[i]));
    CHECK(record.texts.size() <= kept.size());
    // Nothing beside the outbox was touched; what the outbox holds is its own.
    std::ifstream beside(reports / "beside.json", std::ios::binary);
    std::string beside_text((std::istreambuf_iterator<char>(beside)), std::istreambuf_iterator<char>());
    CHECK(beside_text == "not in the outbox");
    std::size_t left = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(outbox, ignored)) {
        const std::string name = entry.path().filename().string();
        ++left;
        if (!fs::is_regular_file(entry.symlink_status(ignored)) || kept.count(name) != 0)
            continue;
        // A file the scan wrote: a retry under its id with a count of at most 2.
        const OutboxName parts = outbox_name_parts(entry.path().stem().string());
        CHECK(entry.path().extension() == ".json" && parts.count >= 1 && parts.count < kOutboxTriesMax);
        CHECK(!record.texts.empty() && report_status_retryable(record.results.back()));
    }
    CHECK(left <= std::size_t(files) + 1);
    return 0;
}
