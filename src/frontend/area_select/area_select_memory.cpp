/*
 * Turns the layout's tables into a map from data address to 32-bit word, then plays keyframed
 * sprite animations by following the pointers held in those words. The map is built on the first
 * request and kept in the caller's cache, and the readers here work on that copy. An address with
 * no word reads as 0, which the track readers take as a null pointer. A drawing call reads its
 * tracks afresh, finds the keys around the time, blends them and reports whether the tracks have
 * ended.
 */
#include "frontend/area_select/area_select_memory.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "ui/layouts/ui_layout.h"
#include "ui/sprites/sprite_draw.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"

namespace {

constexpr std::uint32_t kWordBytes = 4;
// Position and scale keys are a time and two values, 12 bytes apart. Alpha keys are a time and one
// value, hence the separate 8-byte stride below.
constexpr std::uint32_t kKeyWords = 3;
constexpr std::uint32_t kAlphaKeyBytes = 8;
constexpr std::size_t kWordTableWords = 8;

// With overwrite false a word that is already there stays. Plain number tables are laid out that
// way, so they give way to sprite and pointer tables at the same address whichever comes first in
// the layout.
void put_word(AreaSelectMemory& memory, std::uint32_t address, double value, bool is_unsigned, bool overwrite)
{
    const MemoryWord word{value, is_unsigned};
    if (overwrite)
        memory.words[address] = word;
    else
        memory.words.try_emplace(address, word);
}

std::uint32_t hex_value(std::string_view text)
{
    // strtoul needs a terminating zero, which a string_view doesn't promise, hence the copy. Text
    // that doesn't start with a hexadecimal number gives 0.
    const std::string copy(text);
    return std::uint32_t(std::strtoul(copy.c_str(), nullptr, 16));
}

// "NAME+1C" or "D_001DA200+8": a table's address or a literal one, plus a hexadecimal
// offset; a name that is neither gives 0.
std::uint32_t element_address(const LayoutFile& layout, std::string_view text)
{
    // Without a '+' the position is npos, so the name is the whole text and the offset 0. With no
    // table of that name, "D_001DA200+8" becomes 0x1DA200 + 8 = 0x1DA208.
    const std::size_t plus = text.find('+');
    const std::string_view name = text.substr(0, plus);
    const std::uint32_t offset = plus == std::string_view::npos ? 0 : hex_value(text.substr(plus + 1));
    // Table names are tried first, so a table that is itself named "D_..." gives its own address
    // and not the one spelled in its name.
    for (const LayoutTable& table : layout) {
        if (table.name == name)
            return table.va + offset;
    }
    if (name.size() > 2 && name.substr(0, 2) == "D_")
        return hex_value(name.substr(2)) + offset;
    return 0;
}

bool starts_with(std::string_view text, std::string_view head)
{
    // substr cuts at the end of the text, so a text shorter than the head simply compares unequal.
    return text.substr(0, head.size()) == head;
}

// A number as a 32-bit integer: truncated, saturated, NaN 0.
std::int32_t truncate_word(double value)
{
    if (std::isnan(value))
        return 0;
    // Converting a double outside the target's range is undefined, so both limits are handled
    // before the cast.
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return std::int32_t(value);
}

// An unsigned word's bit pattern, kept to its low 32 bits.
std::uint32_t word_bits(double value)
{
    if (std::isnan(value) || value <= -9.2e18 || value >= 9.2e18)
        return 0;
    // Going through a signed 64-bit integer lets negative numbers wrap: -1 gives 0xFFFFFFFF. The
    // test above keeps that first cast within range.
    return std::uint32_t(std::uint64_t(std::int64_t(value)));
}

const MemoryWord* find_word(const AreaSelectMemory& memory, std::uint32_t address)
{
    const auto it = memory.words.find(address);
    return it == memory.words.end() ? nullptr : &it->second;
}

// Reads words at rising addresses, walking the map forward from the first instead of
// looking each one up: a track's words lie next to one another.
class WordCursor {
public:
    WordCursor(const AreaSelectMemory& memory, std::uint32_t first)
        : it_(memory.words.lower_bound(first)), end_(memory.words.end())
    {
    }

    // Addresses must not fall from one call to the next: the iterator only moves forward, so a
    // word already passed is reported as absent. Gaps between words are fine and give null.
    const MemoryWord* at(std::uint32_t address)
    {
        while (it_ != end_ && it_->first < address)
            ++it_;
        return it_ != end_ && it_->first == address ? &it_->second : nullptr;
    }

private:
    std::map<std::uint32_t, MemoryWord>::const_iterator it_;
    std::map<std::uint32_t, MemoryWord>::const_iterator end_;
};

std::int32_t word_int(const MemoryWord* word)
{
    if (word == nullptr)
        return 0;
    // A bit pattern keeps its bits where a number would saturate: unsigned 0xFF000000 gives
    // -16777216, while the same value as a plain number gives INT32_MAX.
    return word->is_unsigned ? std::int32_t(word_bits(word->value)) : truncate_word(word->value);
}

float word_float(const MemoryWord* word)
{
    if (word == nullptr)
        return 0.0f;
    // A bit pattern is reinterpreted, not converted: 0x3F800000 gives 1.0.
    if (word->is_unsigned)
        return std::bit_cast<float>(word_bits(word->value));
    // Past the float range the value is an infinity, not an undefined conversion.
    if (std::fabs(word->value) > double(std::numeric_limits<float>::max()))
        return word->value > 0 ? std::numeric_limits<float>::infinity()
                               : -std::numeric_limits<float>::infinity();
    return float(word->value);
}

// Up to 17 keys from `first`, `stride` bytes apart, ending after a negative time. A track
// that wraps past the top of the address space is read by single look-ups.
KeyTrack read_track(const AreaSelectMemory& memory, std::uint32_t first, std::uint32_t stride,
                    std::size_t values, bool as_float)
{
    KeyTrack track;
    track.keys.reserve(kMaxTrackKeys);
    // The sum is taken in 64 bits so that a wrap shows. Once addresses wrap they are no longer
    // rising, and the forward-only cursor would miss them.
    const bool rising = std::uint64_t(first) + std::uint64_t(stride) * kMaxTrackKeys < 0x100000000ull;
    WordCursor cursor(memory, first);
    const auto word = [&](std::uint32_t address) {
        return rising ? cursor.at(address) : find_word(memory, address);
    };
    for (std::size_t k = 0; k < kMaxTrackKeys; ++k) {
        const std::uint32_t at = first + stride * std::uint32_t(k);
        KeyTrack::Key key;
        // Time first, then the values, then the next key: this order keeps the addresses rising,
        // as the cursor requires.
        key.time = word_int(word(at));
        for (std::size_t v = 0; v < values; ++v) {
            const MemoryWord* w = word(at + kWordBytes * std::uint32_t(v + 1));
            key.values[v] = as_float ? word_float(w) : float(word_int(w));
        }
        // The key with the negative time is stored too, because keyframe_find recognises the end
        // of a track by it. Absent words read as time 0 and don't end a track, so such a track
        // runs to 17 keys.
        track.keys.push_back(key);
        if (key.time < 0)
            break;
    }
    return track;
}

struct TrackValue {
    float a = 0.0f;
    float b = 0.0f;
    bool ended = true;
};

// The track must not be empty, since the span's indexes are used unchecked. With keys of value 10
// at time 0 and 30 at time 20, t = 5 gives the fraction 0.25 and so 30 * 0.25 + 10 * 0.75 = 15.
TrackValue track_value(const KeyTrack& track, std::int32_t t)
{
    const KeyframeSpan span = keyframe_find(track.keys, t);
    const KeyTrack::Key& lower = track.keys[span.lower];
    const KeyTrack::Key& upper = track.keys[span.upper];
    if (!span.between)
        return {lower.values[0], lower.values[1], true};
    const float f = span.fraction;
    return {upper.values[0] * f + lower.values[0] * (1.0f - f),
            upper.values[1] * f + lower.values[1] * (1.0f - f), false};
}

} // namespace

AreaSelectMemory area_select_memory_build(const LayoutFile& layout)
{
    AreaSelectMemory memory;
    memory.built = true;
    for (const LayoutTable& table : layout) {
        std::uint32_t at = table.va;
        // A table is laid out by the first form that fits: sprite rows, plain numbers, or rows of
        // words. Tables of other kinds add nothing.
        if (!table.sprites.empty()) {
            for (const LayoutSprite& row : table.sprites) {
                put_word(memory, at, row.sprite, false, true);
                put_word(memory, at + 4, row.x, false, true);
                put_word(memory, at + 8, row.y, false, true);
                put_word(memory, at + 12, row.blend, false, true);
                // Colour and flags are marked unsigned so that their bits survive reading. A row
                // takes seven words, so the second one starts 28 bytes after the table's address.
                put_word(memory, at + 16, row.color, true, true);
                put_word(memory, at + 20, row.z, false, true);
                put_word(memory, at + 24, row.flags, true, true);
                at += 7 * kWordBytes;
            }
        } else if (table.layout == "int" || table.layout == "float") {
            for (const double value : table.values) {
                put_word(memory, at, value, false, false);
                at += kWordBytes;
            }
        } else if (starts_with(table.layout, "Words_") && !table.row_numbers.empty()) {
            for (std::size_t r = 0; r < table.row_numbers.size(); ++r) {
                const std::vector<double>& numbers = table.row_numbers[r];
                const std::vector<std::string>* texts =
                    r < table.row_texts.size() ? &table.row_texts[r] : nullptr;
                for (std::size_t e = 0; e < numbers.size(); ++e) {
                    // The text rows may be fewer or shorter than the number rows. A non-empty text
                    // stands for a pointer and is resolved to an address; otherwise the number is
                    // used.
                    const bool is_text = texts != nullptr && e < texts->size() && !(*texts)[e].empty();
                    const double value = is_text ? double(element_address(layout, (*texts)[e])) : numbers[e];
                    put_word(memory, at, value, false, true);
                    at += kWordBytes;
                }
            }
        }
    }
    return memory;
}

// The result refers to the caller's cache, so it is valid only as long as that object lives.
const AreaSelectMemory& area_select_memory(AreaSelectMemory& cache, Ui& ui)
{
    if (!cache.built)
        cache = area_select_memory_build(ui_layout(ui, "area_select"));
    return cache;
}

std::int32_t memory_int(const AreaSelectMemory& memory, std::uint32_t address)
{
    return word_int(find_word(memory, address));
}

float memory_float(const AreaSelectMemory& memory, std::uint32_t address)
{
    return word_float(find_word(memory, address));
}

std::int32_t area_select_word(const AreaSelectMemory& memory, std::int32_t n)
{
    // The unsigned conversion before the remainder keeps negative n in range: -1 gives index 7,
    // the word at 0x1DAB44, and 9 gives index 1.
    const std::uint32_t index = std::uint32_t(n) % kWordTableWords;
    return memory_int(memory, kAreaSelectWordTable + kWordBytes * index);
}

KeyTrack keyframe_track_read(const AreaSelectMemory& memory, std::uint32_t address, bool as_float)
{
    // The address holds a pointer to the track, not the track itself.
    const std::uint32_t first = std::uint32_t(memory_int(memory, address));
    if (first == 0)
        return {};
    return read_track(memory, first, kKeyWords * kWordBytes, 2, as_float);
}

SpriteAnimation sprite_animation_read(const AreaSelectMemory& memory, std::uint32_t address)
{
    SpriteAnimation animation;
    // Three pointers lie side by side: position, scale and alpha. Each may be null by itself,
    // which leaves that track empty.
    animation.position = keyframe_track_read(memory, address, false);
    animation.scale = keyframe_track_read(memory, address + 4, true);
    const std::uint32_t alpha = std::uint32_t(memory_int(memory, address + 8));
    if (alpha != 0)
        animation.alpha = read_track(memory, alpha, kAlphaKeyBytes, 1, true);
    return animation;
}

KeyframeSpan keyframe_find(const std::vector<KeyTrack::Key>& keys, std::int32_t t)
{
    KeyframeSpan span;
    if (keys.empty())
        return span;
    span.lower = span.upper = keys.size() - 1;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // The first key that is later than t, or that ends the track, is the upper one. With times
        // 0, 10, -1, t = 4 gives keys 0 and 1 and the fraction 0.4, while t = 12 gives keys 1 and
        // 2 and counts as ended.
        if (keys[k].time < 0 || keys[k].time > t) {
            span.upper = k;
            span.lower = k == 0 ? 0 : k - 1;
            break;
        }
    }
    const double span_time = double(keys[span.upper].time) - double(keys[span.lower].time);
    // Equal times (t before the first key, or a track without an end) give 0, not a
    // division by zero.
    const double fraction = span_time == 0.0 ? 0.0 : (double(t) - double(keys[span.lower].time)) / span_time;
    // The clamp matters at the end key: for t = 12 between times 10 and -1 the raw fraction is 2 /
    // -11, which becomes 0.
    span.fraction = float(std::clamp(fraction, 0.0, 1.0));
    span.between = keys[span.upper].time >= 1;
    return span;
}

bool ui_draw_keyframed_sprite(Ui& ui, std::int32_t t, std::int32_t texture, const SpriteAnimation& animation,
                              float x, std::int32_t layer, float y, float x_offset)
{
    bool finished = true;
    // Without a position track the sprite keeps (x, y) as its top-left corner, so half the
    // texture's size is added to get the centre. A position track replaces both coordinates
    // outright; x_offset is added either way.
    float px = x + float(ui_texture_width(ui, texture)) / 2.0f;
    float py = y + float(ui_texture_height(ui, texture)) / 2.0f;
    if (!animation.position.keys.empty()) {
        const TrackValue v = track_value(animation.position, t);
        px = v.a;
        py = v.b;
        finished = finished && v.ended;
    }
    float sx = 1.0f;
    float sy = 1.0f;
    if (!animation.scale.keys.empty()) {
        const TrackValue v = track_value(animation.scale, t);
        sx = v.a;
        sy = v.b;
        finished = finished && v.ended;
    }
    float alpha = 1.0f;
    if (!animation.alpha.keys.empty()) {
        const TrackValue v = track_value(animation.alpha, t);
        alpha = v.a;
        finished = finished && v.ended;
    }
    SpriteDraw sprite = ui_sprite(ui, texture);
    sprite.x = x_offset + px;
    sprite.y = py;
    sprite.scale_x = sx;
    sprite.scale_y = sy;
    sprite.alpha = alpha;
    sprite.blend = layer;
    sprite.flags |= kSpriteCentred;
    ui_draw_sprite(ui, sprite);
    return finished;
}

bool ui_draw_tab_animation(Ui& ui, const AreaSelectMemory& memory, std::int32_t new_texture,
                           std::int32_t old_texture, std::int32_t start_tick, float x, float y,
                           std::int32_t layer, float x_offset)
{
    // The still picture is placed by its top-left corner, without the centring that the animated
    // ones use, and is reported as not running.
    if (start_tick == -1) {
        SpriteDraw sprite = ui_sprite(ui, new_texture);
        sprite.x = x + x_offset;
        sprite.y = y;
        sprite.blend = layer;
        ui_draw_sprite(ui, sprite);
        return false;
    }
    // Key times count sixtieths of a second when cadence is updates per second: at 30 the rate is
    // 2, so 15 ticks after the start t is 30.
    const std::int32_t rate = 60 / std::max(ui.cadence, 1);
    const std::int32_t t = std::int32_t(std::int64_t(ui.tick - start_tick) * rate);
    // Matched by index with kTabAnimations. Each picture is drawn one layer above the one before.
    const std::int32_t textures[4] = {old_texture, new_texture, kTabFlashTexture, kTabFlashTexture};
    bool all_finished = true;
    for (std::size_t i = 0; i < kTabAnimations.size(); ++i) {
        const SpriteAnimation animation = sprite_animation_read(memory, kTabAnimations[i]);
        // The draw call stands left of && so that it runs for every picture; the other way round,
        // the first unfinished one would stop the later ones from being drawn.
        all_finished = ui_draw_keyframed_sprite(ui, t, textures[i], animation, x, layer + std::int32_t(i), y,
                                                x_offset) &&
                       all_finished;
    }
    return !all_finished;
}
