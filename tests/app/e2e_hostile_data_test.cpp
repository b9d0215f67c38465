// The program on a sample data folder with one thing changed as a damaged disk or a hostile
// user would: each start ends (or runs on) with one line naming the file, in bounded time
// and memory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e_run.h"
#include "support/open_watch.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The memory cap: the sanitizers reserve their shadow as address space, so the cap is on
// the resident size, which the sanitizer's own check enforces.
constexpr const char* kMemoryCap = ":hard_rss_limit_mb=2048";
// Each start, the cook of what its case changed included, does at most this much work: its
// processor time, which other test programs sharing the machine don't stretch as they do
// its wall time.
constexpr double kStartSecondsLimit = 5.0;
// A busy machine still stretches processor time (shared caches, page faults), so a start may
// also take this many times the work of the unchanged copy's start measured in the same run.
constexpr double kUnchangedStartFactor = 1.5;
// The failure message further down spells this number out as "six at once", so change the two
// together. It is also the number of threads, each waiting for its own program, that run side by
// side.
constexpr int kCasesAtOnce = 6;

// Changes the first occurrence only. A text that isn't there is a fatal failure, so a case whose
// sample data has changed can't pass by starting from an unchanged folder. The assertion only
// returns from this function; the test notices it through HasFatalFailure after prepare.
void replace_in(const fs::path& file, const std::string& from, const std::string& to)
{
    std::string text = qt_test::read_file(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    text.replace(at, from.size(), to);
    qt_test::write_file(file, text);
}

// A plain blocking open of a FIFO for reading waits until a writer comes, so a program that opens
// it without looking at its type would hang. The old file has to go first, as mkfifo fails on a
// path that exists.
void fifo_at(const fs::path& path)
{
    fs::remove_all(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

// A folder passes a bare check that the path exists, and can even be opened, but not read as a
// file.
void folder_at(const fs::path& path)
{
    fs::remove_all(path);
    fs::create_directories(path);
}

// Reading /dev/zero never reaches an end, so a reader that loads until end of file would grow
// without bound. The path is a link, so its target's type is what counts.
void dev_zero_at(const fs::path& path)
{
    fs::remove_all(path);
    fs::create_symlink("/dev/zero", path);
}

// A sparse file of the given size: a huge file without the disk space.
void huge_at(const fs::path& path, std::uintmax_t bytes, const std::string& head = "(")
{
    fs::remove_all(path);
    qt_test::write_file(path, head);
    // Growing the file leaves a hole that reads as zeros: the content is head, then zero bytes up
    // to the given size.
    fs::resize_file(path, bytes);
}

// The lowest byte comes first: 22050 is 0x5622 and gives 22 56 00 00. The braces build the string
// from four chars, so zero bytes are kept instead of ending it.
std::string le32(std::uint32_t v)
{
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}

// The s-expression text with every number atom, outside comments and strings, made value.
std::string numbers_made(const std::string& text, const std::string& value)
{
    // One pass that copies comments, strings, brackets and white space as they are and looks only
    // at the atoms between them. With the value 9, (a -1 "7") becomes (a 9 "7").
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == ';' || c == '"') {
            std::size_t end = c == ';' ? text.find('\n', i) : i + 1;
            // A backslash skips the character after it, so an escaped quote doesn't end the
            // string. With a backslash as the last character, end goes one past the text, which
            // the min below brings back.
            while (c == '"' && end < text.size() && text[end] != '"')
                end += text[end] == '\\' ? 2 : 1;
            // A string is copied with its closing quote, hence the one added. A comment stops
            // before its newline, which the next round copies as white space; a comment on the
            // last line has no newline and runs to the end of the text.
            end = std::min(text.size(), end == std::string::npos ? text.size() : end + (c == '"'));
            out.append(text, i, end - i);
            i = end;
            continue;
        }
        if (c == '(' || c == ')' || std::isspace(static_cast<unsigned char>(c))) {
            out += c;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != '(' && text[end] != ')' &&
               !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        const std::string atom = text.substr(i, end - i);
        // Skips one sign, so "-1" is judged by its "1". A lone "-" has nothing after the sign and
        // stays as it is, which is why the size is tested before the character is read.
        const std::size_t digit = atom[0] == '-' || atom[0] == '+' ? 1 : 0;
        // The first character after the sign decides: ".5" and "0x1f" count as numbers, "-x"
        // doesn't.
        const bool number = digit < atom.size() &&
                            (std::isdigit(static_cast<unsigned char>(atom[digit])) || atom[digit] == '.');
        out += number ? value : atom;
        i = end;
    }
    return out;
}

// One start: change damages the case's own copy of the data folder, then the exit code and one
// line of the program's output are checked. The line must match in full unless line_begins is set.
struct HostileCase {
    const char* name;
    std::function<void(const fs::path& data)> change;
    int exit_code;
    std::string line; // "<data>" stands for the data folder, "<cooked>" for the packs'
    // A file beside the data folder that the case's name points at and the start must never
    // open, relative to the data folder's parent; null when none.
    const char* outside = nullptr;
    bool line_begins = false; // line is the start of a line whose rest varies (a thread count)
};

// Paths relative to the data folder, used both to damage a file and to build the line expected for
// it. The model names its buffer by bare file name, so the two body files belong in one folder.
const char* const kBody = "models/mechs/0310_body_a.gltf";
const char* const kBodyBin = "models/mechs/0310_body_a.bin";
const char* const kCueWave = "audio/se/battle_player/44.wav";
const char* const kRouteGraph = "nav/1687_b00_shinjuku.sexp";
const char* const kCollisionGrid = "collision/0400_yard.sexp";

// The packs lie in "cooked" beside the data folder. The suite's folder, prepare and with_data all
// keep to that layout.
fs::path core_pack_of(const fs::path& data)
{
    return data.parent_path() / "cooked" / "core.pack";
}

// The cases expect 1 where the start gives up, as with a broken manifest, body model or fight
// table, and 0 where it goes on with a message, as with a damaged sound, text table or effect
// picture.
std::vector<HostileCase> hostile_cases()
{
    // The usual beginning for a body model that can't be read. The cases for the node sections and
    // for the buffer of 0xFF bytes spell out their own, because their lines are worded
    // differently.
    const std::string body = std::string("cook: body_0: can't read <data>/") + kBody + ": ";
    const std::string volume = "audio: can't read <data>/audio/volume.sexp";
    const std::string curve = ", using an approximate volume curve";
    return {
        {"manifest FIFO", [](const fs::path& d) { fifo_at(d / "manifest.sexp"); }, 1,
         "start: <data>/manifest.sexp: not a regular file"},
        {"manifest folder", [](const fs::path& d) { folder_at(d / "manifest.sexp"); }, 1,
         "start: <data>/manifest.sexp: not a regular file"},
        {"manifest /dev/zero", [](const fs::path& d) { dev_zero_at(d / "manifest.sexp"); }, 1,
         "start: <data>/manifest.sexp: not a regular file"},
        {"volume FIFO", [](const fs::path& d) { fifo_at(d / "audio/volume.sexp"); }, 0,
         volume + ": not a regular file" + curve},
        {"volume /dev/zero", [](const fs::path& d) { dev_zero_at(d / "audio/volume.sexp"); }, 0,
         volume + ": not a regular file" + curve},
        {"volume 8 GiB", [](const fs::path& d) { huge_at(d / "audio/volume.sexp", 8ull << 30); }, 0,
         volume + ": larger than 4194304 bytes" + curve},
        {"cue wave FIFO", [](const fs::path& d) { fifo_at(d / kCueWave); }, 0,
         std::string("audio: battle_player cue 44: can't read ") + kCueWave + ": not a regular file"},
        {"cue wave of 3 GiB",
         [](const fs::path& d) {
             // A well-formed header for 16-bit mono PCM at 22050 Hz, 44100 bytes a second, whose
             // data chunk claims 4294967295 bytes. Both the claim and the 3 GiB file are above the
             // 268435456 bytes named in the expected line. The pieces with zero bytes are given
             // their length, since a plain literal would end at the first zero.
             const std::string head = std::string("RIFF") + le32(0xFFFFFFFF) + "WAVEfmt " + le32(16) +
                                      std::string("\x01\x00\x01\x00", 4) + le32(22050) + le32(44100) +
                                      std::string("\x02\x00\x10\x00", 4) + "data" + le32(0xFFFFFFFF);
             huge_at(d / kCueWave, 3ull << 30, head);
         },
         0,
         std::string("audio: battle_player cue 44: can't read ") + kCueWave +
             ": its sound is larger than 268435456 bytes"},
        {"cue file above the data folder",
         [](const fs::path& d) {
             replace_in(d / "audio/se/battle_player.sexp", kCueWave, "../../../../../../etc/passwd");
         },
         0,
         "audio: <data>/audio/se/battle_player.sexp: cue 44: refused file name "
         "\"../../../../../../etc/passwd\": "
         "not a plain name inside the data folder"},
        {"cue file beside the data folder",
         [](const fs::path& d) {
             // The file outside is a real copy of the cue's wave, so a program that followed the
             // name would find a sound it can load. The watch on outside.wav then shows whether it
             // was opened.
             fs::copy_file(d / kCueWave, d.parent_path() / "outside.wav");
             replace_in(d / "audio/se/battle_player.sexp", kCueWave, "../outside.wav");
         },
         0,
         "audio: <data>/audio/se/battle_player.sexp: cue 44: refused file name \"../outside.wav\": "
         "not a plain name inside the data folder",
         "outside.wav"},
        {"buffer above the data folder",
         [](const fs::path& d) {
             // The model's own buffer, so a reader that followed the name would cook it.
             fs::copy_file(d / kBodyBin, d.parent_path() / "secret.bin");
             // The model lies in models/mechs, so three steps up lead out of the data folder to
             // its parent, where secret.bin was just put.
             replace_in(d / kBody, R"("uri":"0310_body_a.bin")", R"("uri":"../../../secret.bin")");
         },
         1, body + R"(buffer 0 names "../../../secret.bin", not a plain name inside its folder)",
         "secret.bin"},
        {"absolute buffer",
         [](const fs::path& d) {
             replace_in(d / kBody, R"("uri":"0310_body_a.bin")", R"("uri":"/etc/passwd")");
         },
         1, body + R"(buffer 0 names "/etc/passwd", not a plain name inside its folder)"},
        {"buffer FIFO", [](const fs::path& d) { fifo_at(d / kBodyBin); }, 1,
         body + "<data>/" + kBodyBin + ": not a regular file"},
        {"model folder", [](const fs::path& d) { folder_at(d / kBody); }, 1, body + "not a regular file"},
        {"huge declared buffer",
         [](const fs::path& d) {
             // The declared size is 2 to the power of 40 while the file keeps its 328 bytes, so
             // the refusal has to come from the declaration, before memory is set aside for it. If
             // the sample's body changes size, the 328 here must follow.
             replace_in(d / kBody, R"("byteLength":328})", R"("byteLength":1099511627776})");
         },
         1, body + "buffer 0 declares 1099511627776 bytes (at most 268435456)"},
        {"deep nesting",
         [](const fs::path& d) {
             // Each of the 100000 brackets is closed again, so the text is still valid JSON and
             // only its depth is wrong. A parser that calls itself once per level without a limit
             // could run out of stack.
             replace_in(d / kBody, R"("asset":{)",
                        R"("extras":)" + std::string(100000, '[') + std::string(100000, ']') +
                            R"(,"asset":{)");
         },
         1, body + "nested deeper than 64 levels"},
        {"node sections the game refuses",
         [](const fs::path& d) {
             // The largest signed 32-bit number: a range check that adds a count to it in 32 bits
             // would overflow instead of refusing it.
             replace_in(d / kBody, R"("first_section":0)", R"("first_section":2147483647)");
         },
         1,
         std::string("cook: body_0: can't cook <data>/") + kBody +
             ": object 0 node 0 sections run outside its 0 sections"},
        {"picture of 16384 x 16384",
         [](const fs::path& d) {
             // An IHDR chunk of 13 bytes with width and height 0x00004000, which is 16384, and
             // 8-bit RGBA pixels. At 4 bytes each that would be 1 GiB decoded. The file stops
             // after the header fields, so the size has to be refused from them alone.
             const std::string ihdr = std::string("\0\0\0\x0dIHDR", 8) +
                                      std::string("\0\0\x40\0\0\0\x40\0", 8) +
                                      std::string("\x08\x06\0\0\0", 5);
             qt_test::write_file(d / "textures/1556_fx_1556/00.png",
                                 std::string("\x89PNG\r\n\x1a\n", 8) + ihdr);
         },
         0,
         "cook: cab_fx_1556: can't load <data>/textures/1556_fx_1556/00.png: 16384 x 16384 pixels, larger "
         "than 8192 x 8192"},
        // The states table as a made-up folder may give it: the start goes on with one line.
        {"states row missing",
         [](const fs::path& d) {
             // Only the row's head word changes, so the brackets still balance and the file
             // parses; the row just isn't a state any more. Id 23 is the 0x17 of the expected
             // line.
             replace_in(d / "tables/states.sexp", "(state (id 23) (name \"net_lobby\")",
                        "(left-out (id 23) (name \"net_lobby\")");
         },
         0, "front end: tables/states.sexp has no state 0x17 (net_lobby); it takes the defaults"},
        {"states row renamed",
         [](const fs::path& d) {
             replace_in(d / "tables/states.sexp", "(name \"club_wired\")", "(name \"club\")");
         },
         0, "front end: tables/states.sexp names state 0x8 \"club\", the screens know it as \"club_wired\""},
        {"states cut",
         [](const fs::path& d) {
             // The text ends inside a quoted name. The same kind of cut in the strings table below
             // lets the start go on, whereas here it ends it.
             qt_test::write_file(d / "tables/states.sexp", "(state (id 0) (name \"adj");
         },
         1, "start: can't parse tables/states.sexp: unterminated string at line 1"},
        {"strings cut",
         [](const fs::path& d) {
             qt_test::write_file(d / "text/strings.sexp", "(string \"str.25bae0\" \"RA");
         },
         0, "text: can't parse text/strings.sexp: unterminated string at line 1; going on without its texts"},
        {"strings noise",
         [](const fs::path& d) { qt_test::write_file(d / "text/strings.sexp", "\x01)\xff(\x7f"); }, 0,
         "text: can't parse text/strings.sexp: unexpected ')' at line 1; going on without its texts"},
        {"strings nested a million deep",
         [](const fs::path& d) { qt_test::write_file(d / "text/strings.sexp", std::string(1000000, '(')); },
         0, "text: can't parse text/strings.sexp: nesting too deep at line 1; going on without its texts"},
        {"image index not UTF-8",
         [](const fs::path& d) {
             const std::string text = qt_test::read_file(d / "ui/images.sexp");
             qt_test::write_file(d / "ui/images.sexp",
                                 "(image (id 1618) (file \"\xff\xfe/1618.png\"))\n" + text);
         },
         1, "start: can't parse <data>/ui/images.sexp: not UTF-8 at line 1"},
        // A fight whose data is damaged ends naming the file and what is wrong with it.
        {"empty fighter assets",
         [](const fs::path& d) { qt_test::write_file(d / "tables/fighter_assets.sexp", ""); }, 1,
         "battle: no build row 1082 in tables/fighter_assets.sexp"},
        // Cooked whole, but no part number of a build names a class any more.
        {"fighter assets of 2147483647s",
         [](const fs::path& d) {
             const fs::path file = d / "tables/fighter_assets.sexp";
             qt_test::write_file(file, numbers_made(qt_test::read_file(file), "2147483647"));
         },
         1,
         "battle: build 1082 has no body or legs: body-classes of tables/fighter_assets.sexp has no row "
         "2147483647 (it holds 0)"},
        {"fighter assets of -1s",
         [](const fs::path& d) {
             // The other end of the range: a check against the upper bound alone would let a row
             // number of -1 through.
             const fs::path file = d / "tables/fighter_assets.sexp";
             qt_test::write_file(file, numbers_made(qt_test::read_file(file), "-1"));
         },
         1,
         "battle: build 1082 has no body or legs: body-classes of tables/fighter_assets.sexp has no row -1 "
         "(it holds 0)"},
        {"route graph cut to its comments",
         [](const fs::path& d) {
             // Keeps what stands before the first "(enpt", so the file parses but holds no nodes.
             // If that word were missing, the whole text would stay and the case would fail on its
             // expected line.
             const std::string text = qt_test::read_file(d / kRouteGraph);
             qt_test::write_file(d / kRouteGraph, text.substr(0, text.find("(enpt")));
         },
         1, std::string("battle: AI: <data>/") + kRouteGraph + ": route graph: no nodes"},
        {"empty collision grid", [](const fs::path& d) { qt_test::write_file(d / kCollisionGrid, ""); }, 1,
         std::string("battle: stage 0 collision: <data>/") + kCollisionGrid +
             ": the cell arrays aren't 32 x 4 x 32 and 32 x 32"},
        {"buffer of 0xFF bytes",
         [](const fs::path& d) {
             // The size stays the same, so the length check is passed and the content is what
             // fails: a 16-bit index of FF FF is 65535, while the mesh has 8 vertices.
             qt_test::write_file(d / kBodyBin, std::string(fs::file_size(d / kBodyBin), '\xff'));
         },
         1,
         std::string("cook: body_0: can't read <data>/") + kBodyBin + " (a buffer of <data>/" + kBody +
             "): mesh 0 primitive 0 index 0 names vertex 65535 of 8"},
        {"cut buffer",
         [](const fs::path& d) {
             // Here the model is untouched and the file is short: 100 bytes against the 328
             // declared.
             qt_test::write_file(d / kBodyBin, qt_test::read_file(d / kBodyBin).substr(0, 100));
         },
         1, body + "<data>/" + kBodyBin + ": holds 100 of the 328 bytes the model declares"},
        {"ten million empty accessors",
         [](const fs::path& d) {
             // Ten million times the three characters "{}," is the 30000000 reserved. They go in
             // front of the model's own 4 accessors, so the last comma is still followed by an
             // entry and the expected count is 10000004.
             std::string empties;
             empties.reserve(30'000'000);
             for (int i = 0; i < 10'000'000; ++i)
                 empties += "{},";
             replace_in(d / kBody, R"("accessors":[)", R"("accessors":[)" + empties);
         },
         1, body + "10000004 accessors (at most 65536)"},
        {"empty manifest", [](const fs::path& d) { qt_test::write_file(d / "manifest.sexp", ""); }, 1,
         "start: <data>/manifest.sexp: empty, it lists no files (move the data folder aside to extract the "
         "game "
         "again)"},
        // A core pack that is no regular file: a folder stays in the way, a FIFO or a device
        // is cooked over without being opened.
        {"core pack folder", [](const fs::path& d) { folder_at(core_pack_of(d)); }, 1,
         "start: core: can't write <cooked>/core.pack: Is a directory"},
        {"core pack FIFO", [](const fs::path& d) { fifo_at(core_pack_of(d)); }, 0,
         "cook: 1 of 75 packs to <cooked> on ", nullptr, true},
        {"core pack /dev/zero", [](const fs::path& d) { dev_zero_at(core_pack_of(d)); }, 0,
         "cook: 1 of 75 packs to <cooked> on ", nullptr, true},
        {"another format in a .png",
         [](const fs::path& d) {
             qt_test::write_file(d / "textures/1556_fx_1556/00.png", "GIF89a\x01\x00\x01\x00");
         },
         0, "cook: cab_fx_1556: can't load <data>/textures/1556_fx_1556/00.png: not a PNG file"},
    };
}

} // namespace

// One cooked copy of the sample folder, which starts as it is; each case starts from a copy of
// both (times kept, so only what the case changes is cooked again).
class HostileData : public testing::Test {
protected:
    // The unchanged folder must start with exit code 0 before any case can put a failure down to
    // its own change. The cases copy the folder as it is after this start.
    static void SetUpTestSuite()
    {
        root_ = new qt_test::TempDir();
        std::string error;
        ASSERT_TRUE(e2e::e2e_cooked_sample(root_->path(), error)) << error;
        const e2e::E2eRun first = run(root_->path(), root_->path() / "data", root_->path() / "cooked");
        ASSERT_EQ(first.exit_code, 0) << first.err;
    }
    static void TearDownTestSuite()
    {
        delete root_;
        root_ = nullptr;
    }
    static e2e::E2eRun run(const fs::path& root, const fs::path& data, const fs::path& cooked)
    {
        // Options already set by the caller are kept and the cap is added behind them; kMemoryCap
        // brings its own colon. The variable is read by the address sanitizer's runtime, so a
        // build without it runs uncapped.
        const char* asan = std::getenv("ASAN_OPTIONS");
        return e2e::e2e_run_program(root,
                                    // The battle state asks for its fight in its first update, the tick
                                    // after its entry; the shell starts it in the one after.
                                    {"--data", data.string(), "--cooked", cooked.string(), "--vs", "2",
                                     "--frames", "3", "--size", "320x240"},
                                    {{"ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") +
                                                          ":verify_asan_link_order=0" + kMemoryCap}});
    }
    static qt_test::TempDir* root_;
};

qt_test::TempDir* HostileData::root_ = nullptr;

namespace {

// Fills in every placeholder: with /tmp/a/data, "<data>/manifest.sexp" becomes
// "/tmp/a/data/manifest.sexp" and "<cooked>" becomes "/tmp/a/cooked". The 6 and 8 are the
// placeholders' lengths.
std::string with_data(std::string line, const std::string& data)
{
    for (std::size_t at; (at = line.find("<data>")) != std::string::npos;)
        line.replace(at, 6, data);
    const std::string cooked = (fs::path(data).parent_path() / "cooked").string();
    for (std::size_t at; (at = line.find("<cooked>")) != std::string::npos;)
        line.replace(at, 8, cooked);
    return line;
}

} // namespace

// Works in stages: all copies are prepared, the starts run in groups, an unchanged copy is started
// for comparison, starts over the limit are repeated alone, and only then is each outcome judged.
// Judging comes last so that a slow start on a busy machine gets its second try before it counts
// as a failure.
TEST_F(HostileData, EachStartSaysWhatIsWrongInOneLine)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        GTEST_SKIP() << "no X display";
    const std::vector<HostileCase> cases = hostile_cases();
    // What a case's starts left behind. A repeat replaces run and took, while outside_opens adds
    // up, so a file opened in the first start still counts.
    struct Outcome {
        e2e::E2eRun run;
        std::chrono::steady_clock::duration took{};
        std::string data;
        std::unique_ptr<qt_test::OpenWatch> outside;
        int outside_opens = 0; // over every start of the case
        bool alone = false;
    };
    // Sized before any thread starts and never resized after, so each thread can write its own
    // element without a lock.
    std::vector<Outcome> outcomes(cases.size());
    std::vector<std::unique_ptr<qt_test::TempDir>> roots(cases.size());
    // A fresh copy of both folders with the case's change, before the clock starts.
    const auto prepare = [&](std::size_t i) {
        // A repeat gets a new folder too, because the first start may have cooked packs or written
        // files in the old one.
        roots[i] = std::make_unique<qt_test::TempDir>();
        const fs::path root = roots[i]->path();
        std::string out;
        ASSERT_EQ(e2e::e2e_shell("cp -a '" + (root_->path() / "data").string() + "' '" +
                                     (root_->path() / "cooked").string() + "' '" + root.string() + "'",
                                 out),
                  0)
            << out;
        outcomes[i].data = (root / "data").string();
        // The change comes before the watch: it creates the file to be watched, and its own
        // writing must not be counted as an open.
        cases[i].change(root / "data");
        outcomes[i].outside.reset();
        if (cases[i].outside != nullptr) {
            outcomes[i].outside = std::make_unique<qt_test::OpenWatch>(root / cases[i].outside);
            ASSERT_TRUE(outcomes[i].outside->ok()) << cases[i].outside;
        }
    };
    const auto start = [&](std::size_t i) {
        const fs::path root = roots[i]->path();
        const auto began = std::chrono::steady_clock::now();
        // Runs on a worker thread in the first round and on the test's own thread in a repeat. The
        // clock around it serves only the failure message; the limit is on processor time.
        outcomes[i].run = run(root, root / "data", root / "cooked");
        outcomes[i].took = std::chrono::steady_clock::now() - began;
        if (outcomes[i].outside)
            outcomes[i].outside_opens += outcomes[i].outside->take();
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        prepare(i);
        // An assertion inside prepare, or inside a change it calls, only leaves that function.
        // Without this check the test would go on with a half-made copy.
        ASSERT_FALSE(HasFatalFailure()) << cases[i].name;
    }
    // The next group waits until the whole group before it has been joined. With 8 cases the
    // groups would be 0 to 5 and 6 to 7, the min cutting the last one short.
    for (std::size_t first = 0; first < cases.size(); first += kCasesAtOnce) {
        std::vector<std::thread> threads;
        for (std::size_t i = first; i < std::min(cases.size(), first + kCasesAtOnce); ++i)
            threads.emplace_back(start, i);
        for (std::thread& t : threads)
            t.join();
    }
    // The unchanged copy's start, alone, as the re-runs below are.
    double unchanged_seconds = 0;
    {
        qt_test::TempDir unchanged;
        std::string out;
        ASSERT_EQ(e2e::e2e_shell("cp -a '" + (root_->path() / "data").string() + "' '" +
                                     (root_->path() / "cooked").string() + "' '" + unchanged.path().string() +
                                     "'",
                                 out),
                  0)
            << out;
        const e2e::E2eRun run_unchanged =
            run(unchanged.path(), unchanged.path() / "data", unchanged.path() / "cooked");
        ASSERT_EQ(run_unchanged.exit_code, 0) << run_unchanged.err;
        unchanged_seconds = run_unchanged.cpu_seconds;
    }
    // An unchanged start of 2 s gives max(5, 3), so the limit stays at 5 s; one of 4 s gives
    // max(5, 6) and raises it to 6 s.
    const double limit = std::max(kStartSecondsLimit, kUnchangedStartFactor * unchanged_seconds);
    // A start past the limit runs again alone on a fresh copy.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The same strict comparison as the EXPECT_LT below, so any start that would fail there
        // has been repeated here first.
        if (outcomes[i].run.cpu_seconds < limit)
            continue;
        prepare(i);
        ASSERT_FALSE(HasFatalFailure()) << cases[i].name;
        start(i);
        outcomes[i].alone = true;
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Outcome& o = outcomes[i];
        EXPECT_EQ(o.run.exit_code, cases[i].exit_code) << o.run.err;
        EXPECT_LT(o.run.cpu_seconds, limit)
            << (o.alone ? "alone, " : "six at once, ") << std::chrono::duration<double>(o.took).count()
            << " s on the clock; the unchanged start took " << unchanged_seconds << " s of processor time";
        const std::string line = with_data(cases[i].line, o.data);
        // The line up to and including its first colon, such as "start:" or "cook:". Only output
        // lines that begin with it are compared.
        const std::string start_word = line.substr(0, line.find(':') + 1);
        bool found = false;
        // Both output streams are searched, and other lines with the same first word are allowed;
        // one match is enough.
        for (const std::string& said : e2e::e2e_lines_starting(o.run.err + o.run.out, start_word))
            found = found || said == line || (cases[i].line_begins && said.starts_with(line));
        EXPECT_TRUE(found) << "no line\n" << line << "\nin\n" << o.run.err;
        // Zero opens prove something only if the watch can see one, so the test then opens the
        // file itself and expects a count.
        if (o.outside) {
            EXPECT_EQ(o.outside_opens, 0) << cases[i].outside << " beside the data folder was opened";
            // The watch sees an open: this test's own read.
            qt_test::read_file(roots[i]->path() / cases[i].outside);
            EXPECT_GT(o.outside->take(), 0) << "the watch on " << cases[i].outside << " saw no open";
        }
    }
}
