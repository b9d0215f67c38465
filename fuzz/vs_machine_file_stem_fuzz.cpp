// Turns random glyph tables and name codes into kept machines' file stems and checks what
// the versus save store relies on: the stem always ends " for VS", holds no slash, NUL or
// character below U+0020, is never "." or "..", and names a file of the versus folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/versus/vs_machine_file_stem.h"
#include "fuzz_check.h"
#include "save/vs_save_store.h"
#include "ui/ui.h"

namespace {

struct StemFuzzReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    bool more() const { return at < size; }

    std::uint32_t take(std::size_t bytes)
    {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes && at < size; ++i)
            value = (value << 8) | data[at++];
        return value;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Ui* ui = new Ui;
    ui->font.glyphs.clear();
    StemFuzzReader in{data, size};
    // First byte: how many characters the font maps; each is a code point and a glyph,
    // the code points mostly near the full-width block and the ASCII punctuation.
    const std::uint32_t glyphs = in.take(1) % 32;
    for (std::uint32_t i = 0; i < glyphs && in.more(); ++i) {
        const std::uint32_t kind = in.take(1) % 4;
        std::uint32_t character = in.take(kind == 3 ? 4 : 1);
        if (kind == 1)
            character += 0xFF00;
        else if (kind == 2)
            character += 0x3000;
        const auto glyph = std::int32_t(in.take(1) % 40);
        ui->font.glyphs.emplace(character, glyph);
    }
    std::vector<std::int16_t> name;
    while (in.more() && name.size() < 16)
        name.push_back(std::int16_t(std::int32_t(in.take(1) % 44) - 2));

    const std::string stem = vs_machine_file_stem(*ui, name);
    static const std::string tail = " for VS";
    CHECK(stem.size() >= tail.size() && stem.compare(stem.size() - tail.size(), tail.size(), tail) == 0);
    CHECK(stem != "." && stem != "..");
    for (const char c : stem)
        CHECK(c != '/' && c != '\\' && static_cast<unsigned char>(c) >= 0x20);
    for (const char c : std::string_view(stem).substr(0, stem.size() - tail.size()))
        CHECK(std::string_view("\"*:<>?|.").find(c) == std::string_view::npos);
    const std::string folder = "/fuzz/saves";
    CHECK(vs_save_name_allowed(folder, stem));
    const std::filesystem::path file =
        std::filesystem::path(folder + "/vs/" + stem + ".sexp").lexically_normal();
    CHECK(file.parent_path() == std::filesystem::path(folder + "/vs"));
    return 0;
}
