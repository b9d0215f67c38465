// libFuzzer target for the extraction's text decoding: parses the input as default.xbe,
// builds the font's glyph map, runs the talk reader, and decodes every text it found and
// writes it as a script (its trigger lines and its commands); then scans every section
// whole for command arrays. Every array ends with its end command, holds a text and starts
// inside its range; the arrays of one scan never overlap. A script starts with its first
// page label, has one more label per wait, every line is indented, and its counter rises
// by the commands less the merged pairs. The event text builder counts one line per pair
// (into a folder that doesn't exist, so nothing is written), and the string harvest gives
// the table strings first, then loose strings named by address that its selection allows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "extract/scripts/script_commands.h"
#include "extract/scripts/script_names.h"
#include "extract/scripts/script_triggers.h"
#include "extract/scripts/text_pair.h"
#include "extract/text/event_text.h"
#include "extract/text/event_text_lines.h"
#include "extract/text/extract_talks.h"
#include "extract/text/glyph_map.h"
#include "extract/text/group_talks.h"
#include "extract/text/harvest_xbe_strings.h"
#include "extract/text/section_view.h"
#include "extract/text/sjis_text.h"
#include "fuzz_check.h"
#include "setup/xbe_image.h"

namespace {

bool talk_fuzz_has_text(const extract::CommandArray& array)
{
    for (const extract::EventCommand& c : array.commands)
        if (c.opcode() == extract::event_op_text)
            return true;
    return false;
}

void talk_fuzz_check_array(const extract::CommandArray& array, std::uint64_t from, std::uint64_t to)
{
    CHECK(!array.commands.empty());
    CHECK(array.commands.back().opcode() == extract::event_op_end);
    CHECK(talk_fuzz_has_text(array));
    CHECK(array.address >= from && std::uint64_t{array.address} + 52 <= to);
}

void talk_fuzz_decode(const XbeImage& image, const extract::GlyphMap& map, const extract::CommandArray& array)
{
    for (std::size_t k = 0; k < array.commands.size(); ++k) {
        const extract::EventCommand& c = array.commands[k];
        if (c.opcode() != extract::event_op_text)
            continue;
        const std::vector<std::uint16_t> codes = extract::xbe_read_glyph_string(image, c.words[1]);
        CHECK(codes.size() < 8192);
        const std::string text = extract::decode_event_text(map, codes);
        CHECK(extract::flatten_event_text(text).size() <= text.size() + 2 * codes.size());
        CHECK(!extract::make_text_id(array.name, static_cast<std::int32_t>(k)).empty());
    }
}

std::size_t talk_fuzz_count(const std::string& text, std::string_view what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Every line starts with two spaces and, but for the last, ends with a line feed.
void talk_fuzz_check_lines(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        CHECK(text.compare(at, 2, "  ") == 0);
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
}

void talk_fuzz_write(const XbeImage& image, const extract::GlyphMap& map, const extract::CommandArray& array)
{
    extract::ScriptNames names;
    names.actors.assign(extract::script_actor_count, "actor");
    names.backgrounds.assign(extract::script_background_count, "place");
    std::int32_t unpaired = -1;
    const std::vector<extract::TextPair> pairs = extract::pair_text_commands(array, unpaired);
    std::size_t texts = 0, waits = 0, merged = 0;
    for (const extract::EventCommand& c : array.commands) {
        texts += c.opcode() == extract::event_op_text;
        waits += c.opcode() == extract::event_op_wait;
    }
    for (const extract::TextPair& p : pairs)
        merged += p.furigana >= 0;
    CHECK(unpaired >= 0 && pairs.size() + merged + static_cast<std::size_t>(unpaired) == texts);

    std::int32_t counter = 0;
    const std::string lines = extract::write_script_commands(image, map, names, array, counter);
    CHECK(lines.rfind("  (label page-0)\n", 0) == 0);
    CHECK(talk_fuzz_count(lines, "(label page-") == waits + 1);
    CHECK(static_cast<std::size_t>(counter) == array.commands.size() - merged);
    talk_fuzz_check_lines(lines);

    const std::string triggers = extract::write_script_triggers(image, names, array.state);
    CHECK(triggers.empty() || triggers.back() == '\n');
    CHECK(talk_fuzz_count(triggers, "  (policy ") == (triggers.empty() ? 0u : 1u));
    talk_fuzz_check_lines(triggers);
}

void talk_fuzz_harvest(const XbeImage& image, const extract::GlyphMap& map)
{
    std::vector<extract::HarvestedString> strings;
    std::string error;
    if (!extract::harvest_xbe_strings(image, map, strings, error)) {
        CHECK(strings.empty() && error == "the XBE has no .rdata or .data");
        return;
    }
    bool loose = false;
    for (const extract::HarvestedString& s : strings) {
        CHECK(s.missing >= 0);
        if (!s.table.empty()) {
            CHECK(!loose && s.used_by.empty() && s.key.rfind(s.table + ".", 0) == 0);
            continue;
        }
        loose = true;
        CHECK(s.key.rfind("str.", 0) == 0 && s.key.size() >= 10);
        CHECK(s.missing == 0 || !s.used_by.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XbeImage image;
    std::string error;
    if (!xbe_parse(image, std::vector<std::uint8_t>(data, data + size), "default.xbe", error))
        return 0;

    extract::GlyphMap map;
    error.clear();
    if (extract::build_glyph_map(image, map, error)) {
        CHECK(map.glyphs.size() == 2297);
        CHECK(map.by_sjis.size() <= 2297);
        CHECK(map.named_count >= 0 && map.named_count <= 2297);
        for (std::size_t i = 1; i < map.disagreeing.size(); ++i)
            CHECK(map.disagreeing[i - 1] < map.disagreeing[i]);
    } else {
        CHECK(!error.empty());
    }
    const std::string_view head(reinterpret_cast<const char*>(data), size < 256 ? size : 256);
    int missing = -1;
    extract::sjis_text_to_utf8(map, head, missing);
    CHECK(missing >= 0 && static_cast<std::size_t>(missing) <= (head.size() + 1) / 2);

    std::vector<extract::CommandArray> talks;
    error.clear();
    const bool found = extract::extract_talks(image, talks, error);
    CHECK(found == error.empty());
    for (std::size_t i = 0; i < talks.size(); ++i) {
        const extract::CommandArray& array = talks[i];
        if (array.kind == "talk") {
            CHECK(i < 110 && array.state == static_cast<std::int32_t>(0x30 + i));
            CHECK(array.name.size() == 7);
        } else {
            CHECK(found && array.state == -1);
            CHECK(array.kind == "bio" || array.kind == "bark" || array.kind == "maker");
            const std::uint64_t from = array.kind == "bio"    ? 0x1DE230
                                       : array.kind == "bark" ? 0x291260
                                                              : 0x40E180;
            const std::uint64_t to = array.kind == "bio"    ? 0x1EFC9C
                                     : array.kind == "bark" ? 0x400024
                                                            : 0x40E68C;
            CHECK(array.address >= from && array.address < to);
        }
        talk_fuzz_check_array(array, 0, 0x100000000ULL);
        talk_fuzz_decode(image, map, array);
        talk_fuzz_write(image, map, array);
    }

    std::int32_t lines = 0;
    FamilyManifest manifest;
    extract::write_event_text_lines(image, map, talks, "/nonexistent-fuzz-folder", manifest, lines);
    std::size_t pairs = 0;
    for (const extract::CommandArray& array : talks) {
        std::int32_t unpaired = 0;
        pairs += extract::pair_text_commands(array, unpaired).size();
    }
    CHECK(static_cast<std::size_t>(lines) == pairs && manifest.entries.empty());
    talk_fuzz_harvest(image, map);

    // Every section scanned whole, whatever its name.
    for (const XbeSection& section : image.sections) {
        const extract::SectionView view = extract::section_view(image, section);
        const std::uint64_t end = view.end() > 0xFFFFFFFFu ? 0xFFFFFFFFu : view.end();
        std::vector<extract::CommandArray> arrays;
        extract::group_talks(view, section.virtual_address, static_cast<std::uint32_t>(end), "any", arrays);
        std::uint64_t next = 0;
        for (const extract::CommandArray& array : arrays) {
            talk_fuzz_check_array(array, section.virtual_address, view.end());
            CHECK(array.address >= next);
            next = std::uint64_t{array.address} + 52 * array.commands.size();
            talk_fuzz_decode(image, map, array);
            talk_fuzz_write(image, map, array);
        }
    }
    return 0;
}
