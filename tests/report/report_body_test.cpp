/*
 * Builds reports from hand-filled QueuedReport values and checks what build_report_json and
 * report_json_text make of them. The builder takes the version, logs folder and compressor from a
 * host set through a free function, so each test calls set_body_host before it builds. The
 * compress_* functions take the compressor's place to force a chosen outcome. Where plain JSON
 * comparison isn't enough, a test writes the result to a temporary folder and has a Python script
 * judge it through run_body_check.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include <SDL3/SDL_surface.h>
#include <SDL3_image/SDL_image.h>

#include "battle/record/fight_record_compress.h"
#include "report/queued_report.h"
#include "report/report_body.h"
#include "report/report_host.h"
#include "report_check_run.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using report_test::run_body_check;
using report_test::shell_quoted;

std::string compress_to_nothing(std::string_view)
{
    return {};
}

std::string compress_too_large(std::string_view)
{
    // 2000000 / 1024 is 1953.1, which the message remark shows as 1953 KiB.
    return std::string(2000000, 'z');
}

std::string compress_small(std::string_view)
{
    // The answer is the same 14 bytes for any input, so a test can tell the size of the plain
    // record from that of the compressed one.
    return "GSFIGHZ1-small";
}

void set_body_host(const std::string& logs_folder, std::string (*compress)(std::string_view))
{
    ReportHost host;
    host.version = "1.2.3";
    host.logs_folder = logs_folder;
    host.fight_record_compress = compress;
    set_report_host(host);
}

nlohmann::json session_info()
{
    // The build and settings objects are expected to reach the body unchanged, so tests compare
    // against a fresh call of this function.
    return {{"session", "00112233aabbccdd"},
            {"build", {{"version", "1.2.3"}, {"label", "Quarrytide 1.2.3"}}},
            {"system", {{"os", "Linux"}, {"cores", 8}}},
            {"game", {{"state", 21}}},
            {"settings", {{"gravelstorm.video.width", "1280"}}}};
}

// A made-up plain record: header, a world stand-in, then a step block of drifting inputs.
std::string made_up_record()
{
    constexpr std::uint32_t kBodyBytes = 4000;
    constexpr std::uint32_t kSteps = 300;
    constexpr std::uint32_t kWidth = 268;
    std::string record = "GSFIGHT1";
    // The value is 12 + 4000 = 4012, which is also the offset where the STEP tag lands: 8 bytes of
    // magic, 4 of length and 4000 of body.
    const std::uint32_t length = 12 + kBodyBytes;
    record.append(reinterpret_cast<const char*>(&length), 4);
    // The pattern runs through the values 0 to 252 and repeats every 253 bytes.
    for (std::uint32_t i = 0; i < kBodyBytes; ++i)
        record.push_back(char(i * 31 % 253));
    record += "STEP";
    record.append(reinterpret_cast<const char*>(&kSteps), 4);
    record.append(reinterpret_cast<const char*>(&kWidth), 4);
    // This adds 300 * 268 = 80400 bytes. Only the first 16 of each row are non-zero, and they
    // change once in 20 steps: step 45, byte 3 holds 45 / 20 + 3 = 5.
    for (std::uint32_t s = 0; s < kSteps; ++s)
        for (std::uint32_t m = 0; m < kWidth; ++m)
            record.push_back(char(m < 16 ? (s / 20 + m) : 0));
    // Bytes after the last row make the round trip cover data beyond the step block too.
    record += "checkpoints";
    return record;
}

// The ASSERT macros return from the function they stand in, so it has to be void, and a failure
// here ends this helper but not the calling test.
void write_picture(const fs::path& path, int w, int h)
{
    SDL_Surface* surface = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < h; ++y) {
        // Rows are found through pitch because SDL may pad them beyond w * 4 bytes.
        auto* row = static_cast<unsigned char*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch;
        for (int x = 0; x < w; ++x) {
            // The casts wrap at 256, so column 300 gets red 44.
            row[x * 4 + 0] = static_cast<unsigned char>(x);
            row[x * 4 + 1] = static_cast<unsigned char>(y);
            row[x * 4 + 2] = static_cast<unsigned char>(x ^ y);
            // Alpha is opaque throughout; the JPEG made from the picture has no alpha channel.
            row[x * 4 + 3] = 255;
        }
    }
    ASSERT_TRUE(IMG_SavePNG(surface, path.string().c_str()));
    SDL_DestroySurface(surface);
}

// The order is judged on the written text, because nlohmann::json sorts object keys itself and
// parsing the text back here would hide a wrong order.
TEST(ReportBody, MembersComeInNameOrder)
{
    const qt_test::TempDir dir;
    set_body_host("", &compress_small);
    QueuedReport report;
    report.kind = "manual";
    report.message = "start: it broke";
    report.note = "my note";
    report.fight_record = "plain";
    report.session_info = session_info();
    report.uptime = 42;
    // The body isn't const because report_json_text may shorten its log in place.
    nlohmann::json body = build_report_json(report);
    const std::string text = report_json_text(body);
    qt_test::write_file(dir / "body.json", text);
    // There is no shot in the list, as the report names no picture.
    EXPECT_EQ(run_body_check("order " + shell_quoted((dir / "body.json").string())),
              "build,game,id,kind,log,message,note,replay,replay_bytes,session,settings,stack,system,uptime,"
              "version\n");
    EXPECT_EQ(body["version"], 1);
    EXPECT_EQ(body["session"], "00112233aabbccdd");
    EXPECT_EQ(body["build"], session_info()["build"]);
    EXPECT_EQ(body["settings"], session_info()["settings"]);
    // This counts the plain record ("plain" is 5 bytes), not the 14 bytes that compress_small
    // returns.
    EXPECT_EQ(body["replay_bytes"], 5);
    EXPECT_EQ(body["log"], nlohmann::json::array({"(no run log)"}));
    const std::string id = body["id"].get<std::string>();
    EXPECT_EQ(id.size(), 16u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Building the same report again gives a new id, so two builds can't be compared as whole
    // bodies.
    EXPECT_NE(build_report_json(report)["id"], body["id"]);
}

// Members that are required get an empty or zero value, while note, replay and shot are left out
// altogether. A negative uptime is raised to 0.
TEST(ReportBody, MissingFactsGetTheirStandIns)
{
    set_body_host("", nullptr);
    QueuedReport report;
    report.kind = "startup";
    report.uptime = -5;
    const nlohmann::json body = build_report_json(report);
    EXPECT_EQ(body["session"], "0000000000000000");
    for (const char* name : {"build", "system", "game", "settings"})
        EXPECT_EQ(body[name], nlohmann::json::object()) << name;
    EXPECT_EQ(body["uptime"], 0);
    EXPECT_FALSE(body.contains("note"));
    EXPECT_FALSE(body.contains("replay"));
    EXPECT_FALSE(body.contains("shot"));
    EXPECT_EQ(body["stack"], nlohmann::json::array());
}

// Each text is one that exceeds its limit: 600 bytes become 500 for the message, 1500 become 1000
// for the note, and 100 stack entries become 64 of at most 200 bytes.
TEST(ReportBody, TextsAreCutToTheirBytes)
{
    set_body_host("", nullptr);
    QueuedReport report;
    report.message = std::string(600, 'm');
    report.note = std::string(1500, 'n');
    for (int i = 0; i < 100; ++i)
        report.stack.push_back(std::to_string(i) + std::string(300, 's'));
    const nlohmann::json body = build_report_json(report);
    EXPECT_EQ(body["message"], std::string(500, 'm'));
    EXPECT_EQ(body["note"], std::string(1500, 'n').substr(0, 1000));
    ASSERT_EQ(body["stack"].size(), 64u);
    // Entry 63 still starts with "63", so the first entries are kept rather than the last. It
    // holds those 2 digits and 198 of the 300 letters.
    EXPECT_EQ(body["stack"][63], ("63" + std::string(300, 's')).substr(0, 200));
}

// An empty result, an oversized one and a missing compressor all drop both replay members. The
// remark is added after the message is cut to 500 bytes, so the final message may be longer than
// that limit.
TEST(ReportBody, AReplayThatCannotGoIsNamedInTheMessage)
{
    struct Case {
        std::string (*compress)(std::string_view);
        const char* remark;
    };
    // The size in the remark is that of the compressed result, so the 8-byte record doesn't show
    // in it; no compressor counts as 0.
    const Case cases[] = {{&compress_to_nothing, " (replay left out: 0 KiB)"},
                          {&compress_too_large, " (replay left out: 1953 KiB)"},
                          {nullptr, " (replay left out: 0 KiB)"}};
    for (const Case& c : cases) {
        set_body_host("", c.compress);
        QueuedReport report;
        report.message = std::string(600, 'm');
        report.fight_record = "GSFIGHT1";
        nlohmann::json body = build_report_json(report);
        EXPECT_EQ(body["message"], std::string(500, 'm') + c.remark);
        EXPECT_FALSE(body.contains("replay"));
        EXPECT_FALSE(body.contains("replay_bytes"));
    }
}

// The plain record is written next to the body, so the script can compare what it unpacks with
// what went in. A failing script puts "(check failed)" before its output, which then can't equal
// "ok".
TEST(ReportBody, TheRealCompressorsReplayUnpacksInPython)
{
    const qt_test::TempDir dir;
    set_body_host("", &fight_record_compress);
    QueuedReport report;
    report.kind = "crash";
    report.fight_record = made_up_record();
    nlohmann::json body = build_report_json(report);
    ASSERT_TRUE(body.contains("replay"));
    qt_test::write_file(dir / "body.json", report_json_text(body));
    qt_test::write_file(dir / "record", report.fight_record);
    EXPECT_EQ(run_body_check("replay " + shell_quoted((dir / "body.json").string()) + " " +
                             shell_quoted((dir / "record").string())),
              "ok\n");
}

// The picture file must be gone after the build in each case, including the one where it can't be
// decoded.
TEST(ReportBody, PicturesBecomeSmallJpegsAndTheirFilesGo)
{
    const qt_test::TempDir dir;
    set_body_host("", nullptr);
    struct Case {
        int w, h;
        const char* seen; // null: no picture
    };
    // 1920x1080 shrinks to 512 wide, and 1080 * 512 / 1920 gives 288. 400x300 already fits and
    // isn't enlarged. Width 0 marks the case that writes plain text under the picture's name.
    const Case cases[] = {{1920, 1080, "JPEG 512x288\n"}, {400, 300, "JPEG 400x300\n"}, {0, 0, nullptr}};
    for (const Case& c : cases) {
        const fs::path shot = dir / "shot-1.png";
        if (c.w > 0)
            write_picture(shot, c.w, c.h);
        else
            qt_test::write_file(shot, "not a picture");
        QueuedReport report;
        report.shot_path = shot.string();
        const nlohmann::json body = build_report_json(report);
        EXPECT_FALSE(fs::exists(shot)) << c.w;
        // A hard assert, since the lines below read the shot member.
        ASSERT_EQ(body.contains("shot"), c.seen != nullptr) << c.w;
        if (c.seen == nullptr)
            continue;
        qt_test::write_file(dir / "shot.b64", body["shot"].get<std::string>());
        EXPECT_EQ(run_body_check("jpeg " + shell_quoted((dir / "shot.b64").string())), c.seen);
    }
    // A path to a file that doesn't exist leaves the shot out and the rest of the report is still
    // built.
    QueuedReport missing;
    missing.shot_path = (dir / "gone.png").string();
    EXPECT_FALSE(build_report_json(missing).contains("shot"));
}

// The Python script works out the expected text from the same log file, and the two must match
// byte for byte.
TEST(ReportBody, ALongLogIsTrimmedAsPythonTrimsIt)
{
    const qt_test::TempDir dir;
    const std::string logs = (dir / "logs").string() + "/";
    set_body_host(logs, &compress_small);
    // Windows paths and control bytes grow when escaped, so 48 KiB of log passes the budget.
    std::string controls;
    for (char c = 0x0e; c < 0x20; ++c)
        controls += std::string(10, c);
    std::string text;
    // A line is a little over 200 bytes, below the 400 at which log lines are cut. The 300 KiB
    // total is far more than the tail that is read.
    for (int i = 0; text.size() < 300 * 1024; ++i)
        text += "C:\\q\\t" + std::to_string(i) + ".sexp " + controls + " \"quoted\"\r\n";
    const fs::path log = dir / "logs" / "run-20260101-000000.log";
    qt_test::write_file(log, text);
    QueuedReport report;
    report.kind = "manual";
    report.log_path = log.string();
    report.fight_record = "plain";
    report.session_info = session_info();
    nlohmann::json body = build_report_json(report);
    // The script gets this body's other members because the id differs from build to build. The
    // copy is taken before report_json_text changes the body.
    nlohmann::json without_log = body;
    without_log.erase("log");
    qt_test::write_file(dir / "body.json", without_log.dump());
    // Counted now, since the next call removes lines from this same body.
    const std::size_t lines_before = body["log"].size();
    const std::string made = report_json_text(body);
    EXPECT_LT(body["log"].size(), lines_before);
    EXPECT_TRUE(body.contains("replay"));
    const std::string expected = run_body_check("model " + shell_quoted(log.string()) + " " +
                                                shell_quoted((dir / "body.json").string()));
    // A failure prints the two sizes and the first 200 bytes instead of two whole bodies.
    EXPECT_TRUE(made == expected) << made.size() << " " << expected.size() << " " << expected.substr(0, 200);
    nlohmann::json trimmed = nlohmann::json::parse(made);
    // The replay doesn't count towards the text budget, so it is taken out before measuring.
    trimmed.erase("replay");
    EXPECT_LE(trimmed.dump().size(), kReportTextBudget);
}

// The message is 501 bytes, and the cut at 500 splits the two-byte character, leaving a lone lead
// byte. A default dump() would throw on it.
TEST(ReportBody, BrokenUtf8BecomesTheReplacementCharacter)
{
    set_body_host("", nullptr);
    QueuedReport report;
    report.message = std::string(499, 'm') + "\xc3\xa9";
    nlohmann::json body = build_report_json(report);
    const std::string text = report_json_text(body);
    // The closing quote in the searched text shows that the replacement character ends the
    // message.
    EXPECT_NE(text.find(std::string(499, 'm') + "\xef\xbf\xbd\""), std::string::npos);
}

} // namespace
