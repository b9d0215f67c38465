/*
 * Rebuilds the list of screen sprites on an update: queued picture strips and noise rows first,
 * then the sun's glare. Overlay requests wait in fixed queues whose entries count down as they are
 * drawn, and a count of zero frees the entry. The glare projects the sun into the view, measures
 * how far it lies from the centre, and compares its state with the previous one to start a fade.
 * The visibility test runs after the drawing, so what it decides shows in the next update.
 */
#include "battle/effects/screen_overlays.h"

#include <cmath>

#include "battle/effects/fx_random.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/screen_sprite_textures.h"
#include "model/mat4_transform.h"
#include "model/vec3_ops.h"

namespace {

constexpr std::uint32_t kQueueScanLines = 0;
constexpr std::uint32_t kQueueNoiseRows = 1;
constexpr float kQueueRowOffset = 10.0f;
constexpr float kOverlayPlayBottom = 448.0f;
constexpr std::uint8_t kOverlayAnchorMode = 4;

constexpr std::int32_t kFlareOff = 0;
constexpr std::int32_t kFlareShown = 1;
constexpr std::int32_t kFlareFadingIn = 2;
constexpr std::int32_t kFlareFadingOut = 3;
// Distances are in half diagonals of the 576 x 448 frame, so 1 is a corner and 2.5 lies well
// outside.
constexpr float kFlareFarthest = 2.5f;
constexpr float kFlareHalfDiagonal = 364.85614f; // of the 576 x 448 frame
constexpr float kFlareDiagonal = 729.7123f;
constexpr float kFlareFullTurn = 6.2831855f;
constexpr float kFlareFrameAspect = 0.7777778f; // 448 / 576
constexpr std::int32_t kFlareNoGlareSelector = 4;

// A record as the overlays fill it: every field the overlays do not name at its neutral value.
SpriteQuad overlay_sprite(std::int32_t texture, float sheet_w, float sheet_h)
{
    SpriteQuad q;
    q.key = texture;
    q.sheet_w = sheet_w;
    q.sheet_h = sheet_h;
    q.anchor_mode = kOverlayAnchorMode;
    return q;
}

void overlay_scan_lines(FxState& fx)
{
    for (OverlayEntry& entry : fx.overlay_queues[kQueueScanLines]) {
        if (entry.count <= 0)
            continue;
        // The strip shows the picture from about five rows below its own place, with a random
        // height. Position 10.5 gives a = 31.5; with r = 0.7, b is 33.2, so the source runs from
        // 31 to 33 and is drawn at y 26.5.
        const float a = entry.position + 21.0f;
        const float r = fx_rand_float(fx.random, 1.0f);
        const float b = a + 1.0f + r;
        const float y0 = std::trunc(a);
        const float y1 = std::trunc(b);
        SpriteQuad q = overlay_sprite(kScreenTexture, 640.0f, 480.0f);
        q.src_x0 = 32.0f;
        q.src_y0 = y0;
        q.src_x1 = 608.0f;
        q.src_y1 = y1;
        q.x = 32.0f;
        q.y = entry.position + 16.0f;
        q.w = 576.0f;
        q.h = y1 - y0;
        q.color = 0xFFFFFFFFu;
        q.alpha = 1.0f;
        q.blend = 258;
        q.centre_x = 288.0f;
        q.centre_y = (b - a) * 0.5f;
        q.flags = 0x1006;
        fx.screen_sprites.push_back(q);
        entry.position += entry.speed;
        if (entry.position > kOverlayPlayBottom)
            entry.count = 0;
        else
            entry.count -= 1;
    }
}

void overlay_noise_rows(FxState& fx)
{
    for (int i = 0; i < FxState::kOverlayEntries; ++i) {
        OverlayEntry& entry = fx.overlay_queues[kQueueNoiseRows][i];
        if (entry.count <= 0)
            continue;
        // The remainder keeps the row within the eight of the sheet: a draw of 6.4 for entry 3
        // gives (6 + 3) % 8 = 1.
        const float k = float((std::int32_t(std::trunc(fx_rand_float(fx.random, 8.0f))) + i) % 8);
        SpriteQuad q = overlay_sprite(kNoiseTexture, 128.0f, 8.0f);
        q.src_x0 = 0.0f;
        q.src_y0 = k;
        q.src_x1 = 128.0f;
        q.src_y1 = k + 1.0f;
        q.x = 32.0f;
        q.y = entry.position + 16.0f;
        q.w = 640.0f;
        q.h = 1.0f;
        q.color = 0x80FFFFFFu;
        q.alpha = 0.8f;
        q.blend = 259;
        q.centre_x = 320.0f;
        q.centre_y = 0.5f;
        q.flags = 4;
        fx.screen_sprites.push_back(q);
        // Unlike the strips, noise rows stay in place, and the entry's speed is not read.
        entry.count -= 1;
    }
}

// One sprite of the glare from a cell of the flare picture: its source edges truncated, its
// size from the truncated cell and its pivot from the cell as given.
struct FlareCellSize {
    float w = 0.0f; // the cell's size
    float h = 0.0f;
    float wt = 0.0f; // the truncated cell's
    float ht = 0.0f;
};

SpriteQuad flare_sprite(const FlareCell& cell, std::uint32_t colour, FlareCellSize& size)
{
    SpriteQuad q = overlay_sprite(kFlareTexture, 128.0f, 128.0f);
    q.src_x0 = std::trunc(cell.rect[0]);
    q.src_y0 = std::trunc(cell.rect[1]);
    q.src_x1 = std::trunc(cell.rect[2]);
    q.src_y1 = std::trunc(cell.rect[3]);
    size.w = cell.rect[2] - cell.rect[0];
    size.h = cell.rect[3] - cell.rect[1];
    size.wt = q.src_x1 - q.src_x0;
    size.ht = q.src_y1 - q.src_y0;
    q.color = colour;
    q.alpha = 1.0f;
    q.blend = 257;
    q.flags = 0x15;
    return q;
}

// A view without a size gives no number here: no alpha then, rather than an undefined
// conversion.
std::uint32_t flare_alpha_of(float value)
{
    const float whole = std::trunc(value);
    // The test is negated so that NaN, which fails the comparison, ends here along with negative
    // values.
    if (!(whole >= 0.0f))
        return 0;
    // The limit is the largest float below 2^32; converting anything from 2^32 up would be
    // undefined.
    return whole < 4294967040.0f ? std::uint32_t(whole) : 0xFFFFFF00u;
}

void flare_draw(FxState& fx, std::int32_t& s, float u, float v)
{
    FxFlare& flare = fx.flare;
    const float distance = flare.distance;
    // The target falls with distance: at distance 2 and depth 1, 63.75 truncates to 63 and leaves
    // 192. The step is then 38, and a fade-in from 0 reaches a steady target on its sixth update.
    flare.target = flare_alpha_of((255.0f - std::trunc(distance * 0.125f * 255.0f)) * flare.depth);
    const std::uint32_t step = flare.target / 5;
    std::uint32_t alpha = 0;
    if (s == kFlareFadingIn) {
        flare.level += step;
        if (flare.level > flare.target) {
            flare.level = flare.target;
            s = kFlareShown;
        }
        alpha = flare.level;
    } else if (s == kFlareFadingOut) {
        // Signed 64-bit arithmetic lets the difference go below zero if the step has outgrown the
        // level. A remainder smaller than a step ends the fade: with a step of 38, 192 goes to
        // 154, 116, 78, 40, 0.
        const std::int64_t left = std::int64_t(flare.level) - std::int64_t(step);
        if (left < std::int64_t(step)) {
            flare.level = 0;
            s = kFlareOff;
        } else {
            flare.level = std::uint32_t(left);
        }
        alpha = flare.level;
    } else if (s == kFlareShown) {
        alpha = flare.target;
    }
    const std::uint32_t high = (alpha & 0xFFu) << 24;
    const std::uint32_t glare = high | 0xFFFFFFu;
    // This is half a turn with the sun in the middle of the frame and a full one at the corner 0,
    // 0. The second sprite turns the opposite way.
    const float angle = std::sqrt((u - 576.0f) * (u - 576.0f) + (v - 448.0f) * (v - 448.0f)) /
                        kFlareDiagonal * kFlareFullTurn;
    const float px = flare.point[0];
    const float py = flare.point[1];
    const EffectsTables& tables = fx.tables;
    FlareCellSize c;

    SpriteQuad q = flare_sprite(tables.flare_cells[0], glare, c);
    // Growth falls from 5 with the sun central to 2.5 at the farthest distance. The pivot is half
    // the size before truncation, so subtracting it centres the sprite on the sun.
    const float grow = 5.0f - distance;
    q.w = c.wt * 2.0f * grow;
    q.h = c.ht * 2.0f * grow;
    q.centre_x = c.w * grow;
    q.centre_y = c.h * grow;
    q.x = px - q.centre_x;
    q.y = py - q.centre_y;
    q.angle = angle;
    q.flags = 0x1D;
    fx.screen_sprites.push_back(q);

    q = flare_sprite(tables.flare_cells[1], glare, c);
    q.w = c.wt * 2.0f;
    q.h = c.ht * 2.0f;
    q.x = px - 64.0f;
    q.y = py - 64.0f;
    q.centre_x = c.w;
    q.centre_y = c.h;
    q.angle = -angle;
    fx.screen_sprites.push_back(q);

    q = flare_sprite(tables.flare_cells[2], glare, c);
    const float g = 2.0f * (kFlareFarthest - distance);
    q.w = c.wt * g;
    q.h = c.ht * g;
    q.x = px - 32.0f * g;
    q.y = py - 32.0f * g;
    q.centre_x = c.w * g / 2.0f;
    q.centre_y = c.h * g / 2.0f;
    fx.screen_sprites.push_back(q);

    // The pieces lie on the line from the sun through the view centre.
    const float axis_x = 2.0f * ((fx.view_extent[0] - 32.0f) - px);
    const float axis_y = 2.0f * ((fx.view_extent[1] - 16.0f) - py);
    for (const FlarePiece& piece : tables.flare_pieces) {
        if (piece.cell < 0 || piece.cell >= EffectsTables::kFlareCells)
            continue;
        q = flare_sprite(tables.flare_cells[piece.cell], piece.color | high, c);
        q.w = c.wt * piece.scale;
        q.h = c.ht * piece.scale;
        q.centre_x = c.w * piece.scale / 2.0f;
        q.centre_y = c.h * piece.scale / 2.0f;
        // An along of 0 is the sun, 0.5 the view centre and 1 the sun's mirror point. With the
        // centre at 288 and px at 188, axis_x is 200 and 0.5 lands on 288.
        q.x = px + piece.along * axis_x - q.centre_x;
        q.y = py + piece.along * axis_y - q.centre_y;
        fx.screen_sprites.push_back(q);
    }
    flare.state = s;
}

// The glare's switch: on once the renderer saw the sun whole in two updates in a row, off
// when it lost it, each through its fade.
void flare_close(FxFlare& flare, float screen_scale)
{
    // Keeps the state from before this test, so the next update sees a switch as a difference
    // between the two: off then shown starts a fade-in, shown then off a fade-out.
    flare.previous_state = flare.state;
    if (flare.distance > kFlareFarthest) {
        flare.state = kFlareOff;
        return;
    }
    const bool seen_now = screen_scale >= 1.0f;
    if (seen_now && flare.seen) {
        if (flare.state != kFlareFadingIn)
            flare.state = kFlareShown;
    } else if (flare.state != kFlareFadingOut) {
        flare.state = kFlareOff;
    }
    flare.seen = seen_now;
}

void sun_glare_update(FxState& fx)
{
    FxFlare& flare = fx.flare;
    const float cx = fx.view_extent[0];
    const float cy = fx.view_extent[1];
    const float hx = fx.view_extent[2];
    const float hy = fx.view_extent[3];
    const Vec3f p = mat4_transform_vector(vec3_normalize(fx.sun_direction), fx.view_matrix);
    flare.point[0] = cx - 32.0f + p.x * hx;
    flare.point[1] = cy - 16.0f - p.y * hy;
    flare.screen_point[0] = (flare.point[0] - cx) / hx * 320.0f + 320.0f;
    flare.screen_point[1] = (flare.point[1] - cy) / hy * 240.0f + 240.0f;
    // The points above are stored even if the sun fails this depth test, while distance and depth
    // keep their last values.
    if (p.z < 0.0f || p.z > 1.0f) {
        flare_close(flare, fx.screen_scale);
        return;
    }
    // In a 576 to 448 view the aspect factors cancel, and x from -1 to 1 spans 0 to 576. A sun at
    // x = 1, y = 1 gives u = 576, v = 0 and a distance of 1.
    const float u = p.x * (hx / hy) * kFlareFrameAspect * 288.0f + 288.0f;
    const float v = 224.0f - p.y * 224.0f;
    flare.distance =
        std::sqrt((u - 288.0f) * (u - 288.0f) + (v - 224.0f) * (v - 224.0f)) / kFlareHalfDiagonal;
    flare.depth = p.z;

    std::int32_t s = flare.state;
    if (flare.previous_state == kFlareOff) {
        if (s == kFlareShown) {
            s = kFlareFadingIn;
            flare.level = 0;
        } else {
            flare.previous_state = s;
            if (s == kFlareOff) {
                flare_close(flare, fx.screen_scale);
                return;
            }
        }
    } else if (flare.previous_state == kFlareShown) {
        if (s == kFlareOff) {
            s = kFlareFadingOut;
            // A shown glare is drawn at the target alpha, so the fade starts from there without a
            // jump.
            flare.level = flare.target;
        } else {
            flare.previous_state = s;
        }
    } else {
        flare.previous_state = s;
        if (s == kFlareOff) {
            flare_close(flare, fx.screen_scale);
            return;
        }
    }
    if (flare.distance > kFlareFarthest) {
        flare.previous_state = s;
        flare.state = kFlareOff;
        return;
    }
    flare_draw(fx, s, u, v);
    flare_close(flare, fx.screen_scale);
}

} // namespace

void overlay_queue_add(FxState& fx, std::int32_t count, std::uint32_t queue, float position, float speed)
{
    if (queue >= std::uint32_t(FxState::kOverlayQueues))
        return;
    // The first entry with no count left is taken; when all are busy the request is dropped.
    for (OverlayEntry& entry : fx.overlay_queues[queue]) {
        if (entry.count > 0)
            continue;
        entry.position = position + kQueueRowOffset;
        entry.count = count;
        entry.speed = speed;
        return;
    }
}

void screen_overlays_update(FxState& fx)
{
    fx.screen_sprites.clear();
    overlay_scan_lines(fx);
    overlay_noise_rows(fx);
    // Counts the strips and noise rows, so it has to be taken before the glare appends its own
    // sprites.
    fx.screen_sprites_wide = std::int32_t(fx.screen_sprites.size());
    // The sun shines on day stages only, and never on the fourth selector's.
    if (fx.stage_selector % 2 != 0 || fx.stage_selector == kFlareNoGlareSelector)
        return;
    sun_glare_update(fx);
}
