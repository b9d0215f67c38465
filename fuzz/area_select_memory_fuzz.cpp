// Builds the area-select layout memory from layout tables generated out of the bytes (int,
// float, sprite and Words_ tables at overlapping addresses, Words_ elements that point at
// other tables, at themselves, at missing names or at literal addresses), then reads the
// tab animations and a track at every table's address. Every track keeps to 17 keys, only
// its last key may have a negative time, and every time finds keys inside the track with
// a fraction in 0..1.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/area_select/area_select_memory.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"

namespace {

constexpr std::uint32_t kBase = 0x1DAB00;
const char* const kTypes[] = {"int", "float", "SpriteSlot", "Words_pi", "string"};

std::string hex(std::uint32_t v)
{
    char text[16];
    __builtin_snprintf(text, sizeof text, "%X", v);
    return text;
}

std::string element(qt_fuzz::FuzzBytes& in, std::size_t tables)
{
    switch (in.next() % 4) {
    case 0:
        return "t" + std::to_string(in.next() % (tables + 2)) + "+" + hex(in.next() % 64); // maybe missing
    case 1:
        return "D_" + hex(kBase + std::uint32_t(in.next()) * 4);
    case 2:
        return "t" + std::to_string(in.next() % (tables + 1));
    default:
        return "nowhere";
    }
}

void check_track(const KeyTrack& track)
{
    CHECK(track.keys.size() <= kMaxTrackKeys);
    for (std::size_t k = 0; k + 1 < track.keys.size(); ++k)
        CHECK(track.keys[k].time >= 0);
    if (track.keys.empty())
        return;
    for (const std::int32_t t : {-100, 0, 1, 17, 1000, track.keys.back().time}) {
        const KeyframeSpan span = keyframe_find(track.keys, t);
        CHECK(span.lower <= span.upper);
        CHECK(span.upper < track.keys.size());
        CHECK(span.fraction >= 0.0f && span.fraction <= 1.0f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qt_fuzz::FuzzBytes in{data, size};
    LayoutFile layout;
    const std::size_t tables = 1 + in.next() % 12;
    for (std::size_t i = 0; i < tables && in.more(); ++i) {
        LayoutTable table;
        table.name = "t" + std::to_string(i);
        table.layout = kTypes[in.next() % 5];
        table.va = kBase + std::uint32_t(in.next()) * 4;
        const std::size_t rows = in.next() % 8;
        for (std::size_t r = 0; r < rows; ++r) {
            if (table.layout == "SpriteSlot") {
                LayoutSprite s;
                s.sprite = in.word();
                s.x = float(in.word()) / 256.0f;
                s.color = std::uint32_t(in.word());
                s.flags = std::uint32_t(in.word());
                table.sprites.push_back(s);
            } else if (table.layout == "Words_pi") {
                std::vector<double> numbers;
                std::vector<std::string> texts;
                const std::size_t elements = in.next() % 6;
                for (std::size_t e = 0; e < elements; ++e) {
                    if (in.next() % 2 == 0) {
                        numbers.push_back(double(in.word()));
                        texts.emplace_back();
                    } else {
                        numbers.push_back(0.0);
                        texts.push_back(element(in, tables));
                    }
                }
                table.row_numbers.push_back(numbers);
                table.row_texts.push_back(texts);
            } else {
                const std::uint8_t kind = in.next();
                table.values.push_back(kind == 0 ? 1e300 : (kind == 1 ? -1e300 : double(in.word())));
            }
        }
        layout.push_back(table);
    }
    const AreaSelectMemory memory = area_select_memory_build(layout);
    CHECK(memory.built);
    for (std::int32_t n = -9; n < 9; ++n)
        (void)area_select_word(memory, n);
    std::vector<std::uint32_t> addresses(kTabAnimations.begin(), kTabAnimations.end());
    for (const LayoutTable& table : layout)
        addresses.push_back(table.va);
    for (const std::uint32_t address : addresses) {
        const SpriteAnimation animation = sprite_animation_read(memory, address);
        check_track(animation.position);
        check_track(animation.scale);
        check_track(animation.alpha);
        check_track(keyframe_track_read(memory, address, true));
    }
    return 0;
}
