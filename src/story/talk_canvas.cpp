/*
 * Renders a list of sprite quads into an RGBA byte buffer in software and can save the result as a
 * PNG. A build fills the buffer with one colour, sorts the quads, then looks up each quad's key in
 * the texture map to get a path, loads that path through a cache held by the canvas, and blends
 * the picture in; a negative key means a flat coloured quad. Later quads go over earlier ones, so
 * the sort has to come before the blending. Saving reads only the finished pixels, so it needs a
 * build first.
 */
#include "story/talk_canvas.h"

#include <SDL3/SDL.h>
#include <SDL3/SDL_log.h>
#include <SDL3_image/SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "story/draw_talk_text.h"

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_DestroySurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Half-open bounds: columns 32 to 607 and rows 16 to 463 can be touched by a quad whose blend
// value draw_order_clipped accepts.
constexpr std::int32_t kFrameLeft = 32;
constexpr std::int32_t kFrameTop = 16;
constexpr std::int32_t kFrameRight = 608;
constexpr std::int32_t kFrameBottom = 464;

// A picture tried and failed keeps an empty entry, so it is tried once per canvas.
const CanvasPicture& canvas_picture(TalkCanvas& canvas, const std::string& path)
{
    const auto found = canvas.pictures.find(path);
    if (found != canvas.pictures.end())
        return found->second;
    // The entry goes into the map before loading, so every early return below leaves empty rgba
    // behind; the build skips such pictures and later lookups find the entry without touching the
    // disk.
    CanvasPicture& entry = canvas.pictures[path];
    // A texture a set names without a file has no picture: only its folder, or nothing.
    if (path.empty())
        return entry;
    if (path.back() == '/') {
        SDL_Log("talk canvas: picture name is empty (%s)", path.c_str());
        return entry;
    }
    const SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        SDL_Log("talk canvas: %s: %s", path.c_str(), SDL_GetError());
        return entry;
    }
    // RGBA32 puts the bytes in memory as R, G, B, A on either endianness, which is the order the
    // blending indexes.
    const SurfacePtr converted(SDL_ConvertSurface(loaded.get(), SDL_PIXELFORMAT_RGBA32));
    if (!converted || converted->w <= 0 || converted->h <= 0)
        return entry;
    const std::size_t row = static_cast<std::size_t>(converted->w) * 4;
    entry.rgba.resize(row * static_cast<std::size_t>(converted->h));
    const auto* src = static_cast<const std::uint8_t*>(converted->pixels);
    // Rows are copied one by one because a surface's pitch may be larger than width times 4, while
    // rgba is tightly packed.
    for (int y = 0; y < converted->h; ++y)
        std::memcpy(&entry.rgba[static_cast<std::size_t>(y) * row],
                    src + static_cast<std::size_t>(y) * static_cast<std::size_t>(converted->pitch), row);
    entry.width = converted->w;
    entry.height = converted->h;
    return entry;
}

std::uint8_t canvas_round(double v)
{
    return static_cast<std::uint8_t>(std::clamp(std::round(v), 0.0, 255.0));
}

// Truncates a source position to a texel of a picture of size texels, the sheet mapping
// sheet texels onto the picture; a sheet of no size samples texel 0.
std::int32_t canvas_texel(double position, std::int32_t size, float sheet)
{
    if (!(sheet > 0.0f))
        return 0;
    // Position 10.5 on a sheet of 64 with a picture of 128 texels gives texel 21. The negated
    // comparisons around this also send NaN to texel 0, and the upper check keeps the index inside
    // the picture.
    const double t = position * size / sheet;
    if (!(t > 0.0))
        return 0;
    if (t >= size)
        return size - 1;
    return static_cast<std::int32_t>(t);
}

// Saturates instead of casting directly, because an out-of-range double to int conversion is
// undefined; NaN ends up as INT_MIN.
std::int32_t canvas_clamp_int(double v)
{
    if (!(v > INT_MIN))
        return INT_MIN;
    if (v >= INT_MAX)
        return INT_MAX;
    return static_cast<std::int32_t>(v);
}

// Blends one quad over the canvas with nearest-texel sampling, or as a flat colour when picture is
// null. The pixels must already be sized for the canvas, and a given picture must have texels.
void canvas_draw(TalkCanvas& canvas, const SpriteQuad& q, const CanvasPicture* picture)
{
    // Position is floored and size rounded separately: x 10.7 with w 20.5 covers columns 10 to 30.
    const std::int32_t x0 = canvas_clamp_int(std::floor(q.x));
    const std::int32_t y0 = canvas_clamp_int(std::floor(q.y));
    const std::int32_t w = canvas_clamp_int(std::round(q.w));
    const std::int32_t h = canvas_clamp_int(std::round(q.h));
    const bool framed = draw_order_clipped(q.blend);
    const std::int64_t left = framed ? kFrameLeft : 0;
    const std::int64_t top = framed ? kFrameTop : 0;
    const std::int64_t right = framed ? kFrameRight : canvas.width;
    const std::int64_t bottom = framed ? kFrameBottom : canvas.height;
    // The sums are done in 64 bits because x0 and w may both sit at the int limits after clamping.
    const std::int64_t j0 = std::max<std::int64_t>(x0, left);
    const std::int64_t j1 =
        std::min<std::int64_t>(std::int64_t{x0} + w, std::min<std::int64_t>(right, canvas.width));
    const std::int64_t i0 = std::max<std::int64_t>(y0, top);
    const std::int64_t i1 =
        std::min<std::int64_t>(std::int64_t{y0} + h, std::min<std::int64_t>(bottom, canvas.height));
    // Also catches quads of zero or negative size, not just those outside the clip.
    if (j0 >= j1 || i0 >= i1)
        return;
    // Overall opacity: the colour's top byte times the quad's alpha. The lower three bytes are
    // red, green and blue multipliers.
    const double k = static_cast<double>(q.color >> 24) / 255.0 * static_cast<double>(q.alpha);
    const double mc[3] = {static_cast<double>((q.color >> 16) & 0xff) / 255.0,
                          static_cast<double>((q.color >> 8) & 0xff) / 255.0,
                          static_cast<double>(q.color & 0xff) / 255.0};
    // Source distance per destination pixel: 32 source texels over 64 pixels give 0.5, so the
    // first two pixels sample at 0.25 and 0.75. A reversed source range gives a negative step and
    // mirrors the picture.
    const double hs = w > 0 ? static_cast<double>(q.src_x1 - q.src_x0) / w : 0.0;
    const double vs = h > 0 ? static_cast<double>(q.src_y1 - q.src_y0) / h : 0.0;
    const std::size_t stride = static_cast<std::size_t>(canvas.width) * 4;
    if (picture == nullptr && !(k > 0.0))
        return;
    // Untextured, a channel's result depends on its old value only: one table per channel
    // does the blend once per value instead of once per pixel.
    std::uint8_t flat[3][256];
    if (picture == nullptr) {
        // With white at opacity 0.5, an old value of 100 becomes 50 + 127.5, stored as 178.
        for (int c = 0; c < 3; ++c)
            for (int v = 0; v < 256; ++v)
                flat[c][v] = canvas_round(v * (1.0 - k) + mc[c] * k * 255.0);
    }
    for (std::int64_t i = i0; i < i1; ++i) {
        std::uint8_t* row = &canvas.pixels[static_cast<std::size_t>(i) * stride];
        std::int32_t sy = 0;
        // Measured from the unclipped y0 at the pixel's centre, so clipping cuts the picture
        // without shifting it. The source row is the same for the whole line.
        if (picture != nullptr)
            sy = canvas_texel(static_cast<double>(i - y0 + 0.5) * vs + q.src_y0, picture->height, q.sheet_h);
        for (std::int64_t j = j0; j < j1; ++j) {
            std::uint8_t* px = row + static_cast<std::size_t>(j) * 4;
            if (picture == nullptr) {
                for (int c = 0; c < 3; ++c)
                    px[c] = flat[c][px[c]];
                px[3] = 255;
                continue;
            }
            const std::int32_t sx =
                canvas_texel(static_cast<double>(j - x0 + 0.5) * hs + q.src_x0, picture->width, q.sheet_w);
            const std::uint8_t* t =
                &picture->rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(picture->width) +
                                static_cast<std::size_t>(sx)) *
                               4];
            // The texel's own alpha scales the opacity; a fully transparent texel leaves the pixel
            // as it was.
            const double u = t[3] / 255.0 * k;
            if (!(u > 0.0))
                continue;
            for (int c = 0; c < 3; ++c)
                px[c] = canvas_round(t[c] / 255.0 * mc[c] * u * 255.0 + px[c] * (1.0 - u));
            px[3] = 255;
        }
    }
}

} // namespace

void talk_sort_draws(std::vector<SpriteQuad>& draws)
{
    // The class is compared first, so a high blend value in a lower class still lies underneath.
    std::stable_sort(draws.begin(), draws.end(), [](const SpriteQuad& a, const SpriteQuad& b) {
        const std::int32_t ca = draw_class_of_code(a.blend);
        const std::int32_t cb = draw_class_of_code(b.blend);
        return ca != cb ? ca < cb : a.blend < b.blend;
    });
}

// The caller's draws are left in sorted order. Picture files are loaded here on first use.
void talk_canvas_build(TalkCanvas& canvas, const TexturesInUse& in_use, std::vector<SpriteQuad>& draws,
                       std::uint32_t background)
{
    const std::int32_t width = std::max(canvas.width, 0);
    const std::int32_t height = std::max(canvas.height, 0);
    canvas.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t p = 0; p < canvas.pixels.size(); p += 4) {
        canvas.pixels[p] = static_cast<std::uint8_t>(background >> 16);
        canvas.pixels[p + 1] = static_cast<std::uint8_t>(background >> 8);
        canvas.pixels[p + 2] = static_cast<std::uint8_t>(background);
        canvas.pixels[p + 3] = 255;
    }
    talk_sort_draws(draws);
    for (const SpriteQuad& q : draws) {
        if (q.key < 0) {
            canvas_draw(canvas, q, nullptr);
            continue;
        }
        const auto file = in_use.find(q.key);
        if (file == in_use.end())
            continue;
        const CanvasPicture& picture = canvas_picture(canvas, file->second);
        if (!picture.rgba.empty())
            canvas_draw(canvas, q, &picture);
    }
}

bool talk_canvas_save_png(const TalkCanvas& canvas, const std::string& path, std::int32_t scale)
{
    // A scale below 1 counts as 1.
    const std::int64_t s = std::max<std::int32_t>(scale, 1);
    const std::int64_t out_w = std::int64_t{canvas.width} * s;
    const std::int64_t out_h = std::int64_t{canvas.height} * s;
    // The row size in bytes must fit the int pitch passed to SDL. The pixel count check refuses a
    // canvas not built at its present size.
    if (canvas.width <= 0 || canvas.height <= 0 || out_w * 4 > INT_MAX || out_h > INT_MAX ||
        canvas.pixels.size() !=
            static_cast<std::size_t>(canvas.width) * static_cast<std::size_t>(canvas.height) * 4)
        return false;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(out_w * out_h * 4));
    for (std::int64_t y = 0; y < out_h; ++y) {
        const std::uint8_t* src = &canvas.pixels[static_cast<std::size_t>((y / s) * canvas.width * 4)];
        std::uint8_t* dst = &out[static_cast<std::size_t>(y * out_w * 4)];
        // Integer division repeats pixels: at scale 3, output columns 6 to 8 all copy source
        // column 2.
        for (std::int64_t x = 0; x < out_w; ++x)
            std::memcpy(dst + x * 4, src + (x / s) * 4, 4);
    }
    // The surface borrows the memory of out instead of copying it, so out has to outlive it; being
    // declared earlier, it is destroyed later.
    const SurfacePtr surface(SDL_CreateSurfaceFrom(static_cast<int>(out_w), static_cast<int>(out_h),
                                                   SDL_PIXELFORMAT_RGBA32, out.data(),
                                                   static_cast<int>(out_w * 4)));
    return surface != nullptr && IMG_SavePNG(surface.get(), path.c_str());
}
