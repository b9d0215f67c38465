#include "brindle/sprites/read_sprite_manifest.h"

#include <filesystem>
#include <limits>
#include <string_view>
#include <vector>

#include "brindle/sprites/manifest_text.h"
#include "brindle/sprites/sprite_image_path.h"
#include "sexp/sexp_file.h"

namespace {

constexpr std::string_view kFramesKey = "frames";
constexpr std::string_view kListOpen = "[";
constexpr std::string_view kListClose = "]";

bool wrapped(std::string_view text, char open, char close)
{
    return text.size() >= 2 && text.front() == open && text.back() == close;
}

std::string_view inside(std::string_view wrapped_text)
{
    return manifest_trim(wrapped_text.substr(1, wrapped_text.size() - 2));
}

std::string_view unquote(std::string_view value)
{
    if (value.empty() || value.front() != '"' || value.back() != '"')
        return value;
    return value.size() < 2 ? std::string_view{} : value.substr(1, value.size() - 2);
}

// One bracketed frame: x, y, w, h and an optional extra value.
void read_frame(std::string_view bracketed, std::vector<SpriteFrame>& frames)
{
    const std::vector<std::string> items = manifest_split_list(inside(bracketed));
    if (items.size() < 4)
        return;
    SpriteFrame frame;
    if (!manifest_parse_int(items[0], frame.x) || !manifest_parse_int(items[1], frame.y) ||
        !manifest_parse_int(items[2], frame.w) || !manifest_parse_int(items[3], frame.h))
        return;
    if (items.size() >= 5 && !manifest_parse_float(items[4], frame.extra))
        frame.extra = 0.0f;
    frames.push_back(frame);
}

void read_frame_list(std::string_view value, std::vector<SpriteFrame>& frames)
{
    for (const std::string& item : manifest_split_list(inside(value))) {
        const std::string_view frame = manifest_trim(item);
        if (wrapped(frame, '[', ']'))
            read_frame(frame, frames);
    }
}

void read_pair(std::string_view value, std::array<std::int32_t, 2>& pivot)
{
    if (!wrapped(value, '[', ']'))
        return;
    const std::vector<std::string> items = manifest_split_list(inside(value));
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (items.size() == 2 && manifest_parse_int(items[0], x) && manifest_parse_int(items[1], y))
        pivot = {x, y};
}

void read_pair(std::string_view value, std::array<float, 2>& offset)
{
    if (!wrapped(value, '[', ']'))
        return;
    const std::vector<std::string> items = manifest_split_list(inside(value));
    if (items.size() != 2)
        return;
    manifest_parse_float(items[0], offset[0]);
    manifest_parse_float(items[1], offset[1]);
}

// A grid replaces the frames collected so far. False, with error set, when it asks for
// more frames than we keep or for pixels beyond the 32-bit range.
bool read_grid(std::string_view value, std::vector<SpriteFrame>& frames, std::string& error)
{
    if (!wrapped(value, '{', '}'))
        return true;
    struct Field {
        std::string_view key;
        std::int32_t value = 0;
    };
    Field fields[] = {{"frame_w"}, {"frame_h"}, {"cols"}, {"rows"}, {"origin_x"}, {"origin_y"}};
    for (const std::string& item : manifest_split_list(inside(value))) {
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string_view key = manifest_trim(std::string_view(item).substr(0, eq));
        const std::string_view text = manifest_trim(std::string_view(item).substr(eq + 1));
        for (Field& field : fields) {
            if (field.key == key)
                manifest_parse_int(text, field.value);
        }
    }
    const std::int64_t frame_w = fields[0].value;
    const std::int64_t frame_h = fields[1].value;
    const std::int64_t cols = fields[2].value;
    const std::int64_t rows = fields[3].value;
    const std::int64_t origin_x = fields[4].value;
    const std::int64_t origin_y = fields[5].value;
    if (frame_w <= 0 || frame_h <= 0 || cols <= 0 || rows <= 0)
        return true;
    const std::int64_t count = rows * cols;
    if (count > kMaxSpriteGridFrames) {
        error = "grid asks for " + std::to_string(count) + " frames (" + std::to_string(rows) + " rows x " +
                std::to_string(cols) + " columns), more than " + std::to_string(kMaxSpriteGridFrames);
        return false;
    }
    constexpr std::int64_t kMaxPixel = std::numeric_limits<std::int32_t>::max();
    if (origin_x + (cols - 1) * frame_w > kMaxPixel || origin_y + (rows - 1) * frame_h > kMaxPixel) {
        error = "grid frames reach beyond the 32-bit pixel range";
        return false;
    }
    frames.clear();
    for (std::int64_t r = 0; r < rows; ++r) {
        for (std::int64_t c = 0; c < cols; ++c) {
            frames.push_back(SpriteFrame{static_cast<std::int32_t>(origin_x + c * frame_w),
                                         static_cast<std::int32_t>(origin_y + r * frame_h),
                                         static_cast<std::int32_t>(frame_w),
                                         static_cast<std::int32_t>(frame_h), 0.0f});
        }
    }
    return true;
}

bool read_key_line(std::string_view key, std::string_view value, SpriteDefinition& sprite,
                   std::vector<SpriteFrame>& frames, std::string& error)
{
    if ((key == "name" || key == "image") && value.size() > kMaxSpriteNameBytes) {
        error = std::string(key) + " longer than " + std::to_string(kMaxSpriteNameBytes) + " bytes";
        return false;
    }
    if (key == "name") {
        sprite.name = value;
    } else if (key == "image") {
        sprite.image = value;
    } else if (key == "loop") {
        if (value == "true" || value == "True" || value == "TRUE")
            sprite.loop = true;
        else if (value == "false" || value == "False" || value == "FALSE")
            sprite.loop = false;
    } else if (key == "fps") {
        manifest_parse_float(value, sprite.fps);
    } else if (key == "pivot_px") {
        read_pair(value, sprite.pivot_px);
    } else if (key == "world_offset") {
        read_pair(value, sprite.world_offset);
    } else if (key == "grid") {
        return read_grid(value, frames, error);
    }
    return true;
}

} // namespace

bool read_sprite_manifest(const std::string& manifest_path, SpriteDefinition& out, std::string& error)
{
    std::string text;
    std::string read_error;
    const bsexp::TextFileRead read =
        bsexp::read_text_file(manifest_path, kMaxSpriteManifestBytes, text, read_error);
    if (read != bsexp::TextFileRead::read) {
        error = read == bsexp::TextFileRead::missing || read_error.starts_with("can't open ")
                    ? "failed to open"
                    : read_error;
        return false;
    }
    SpriteDefinition sprite;
    std::vector<SpriteFrame> frames;
    bool list_open = false;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view raw = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (frames.size() > static_cast<std::size_t>(kMaxSpriteGridFrames)) {
            error = "more than " + std::to_string(kMaxSpriteGridFrames) + " frames";
            return false;
        }
        const std::string_view line = manifest_trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        if (list_open) {
            if (line == kListClose) {
                list_open = false;
                continue;
            }
            std::string_view frame = line;
            if (frame.back() == ',')
                frame.remove_suffix(1);
            if (wrapped(frame, '[', ']'))
                read_frame(frame, frames);
            continue;
        }
        const std::size_t eq = line.find('=');
        if (line.starts_with(kFramesKey)) {
            if (eq == std::string_view::npos)
                continue;
            const std::string_view value = manifest_trim(line.substr(eq + 1));
            if (wrapped(value, '[', ']'))
                read_frame_list(value, frames);
            else if (value == kListOpen)
                list_open = true;
            continue;
        }
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = manifest_trim(line.substr(0, eq));
        const std::string_view value = unquote(manifest_trim(line.substr(eq + 1)));
        std::string line_error;
        if (!read_key_line(key, value, sprite, frames, line_error)) {
            error = line_error;
            return false;
        }
    }
    if (sprite.name.empty())
        sprite.name = std::filesystem::path(manifest_path).stem().string();
    if (sprite.image.empty()) {
        error = "image not specified";
        return false;
    }
    const std::string image_error = sprite_image_text_error(sprite.image);
    if (!image_error.empty()) {
        error = image_error;
        return false;
    }
    if (frames.size() > static_cast<std::size_t>(kMaxSpriteGridFrames)) {
        error = "more than " + std::to_string(kMaxSpriteGridFrames) + " frames";
        return false;
    }
    if (frames.empty())
        frames.push_back(SpriteFrame{});
    sprite.frames = std::move(frames);
    out = std::move(sprite);
    return true;
}
