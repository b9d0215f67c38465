/*
 * Plays a cached timeline into a row of sprite slots and queues those slots for drawing. Starting
 * binds the timeline and leaves mode 0, so the first draw sizes the slots from frame 0 and applies
 * it. Later draws apply a frame's commands on its first tick and then count ticks. Slots persist
 * between frames, so a frame has to place only what changes. Passing the last frame sets mode 0
 * again, and the next draw rebuilds the slots from frame 0.
 */
#include "ui/timelines/ui_timeline_player.h"

#include <cmath>

#include "ui/sprites/ui_sprite.h"
#include "ui/timelines/ui_timelines.h"
#include "ui/ui.h"

namespace {

constexpr std::int32_t kTimelineTicksPerSecond = 60;
constexpr std::int32_t kTimelineBlendBase = 260;
constexpr float kTimelineIntLimit = 2147483648.0f; // 2^31

// Draws a frame lasts; an fps of 0 or less would divide by zero and plays at the default 60.
std::int32_t timeline_frame_draws(std::int32_t fps)
{
    // Whole-number division: 24 fps gives 2 draws and 120 gives 0. A 0 still plays one frame per
    // draw, because the caller raises tick to 1 before comparing.
    return kTimelineTicksPerSecond / (fps > 0 ? fps : kTimelineTicksPerSecond);
}

// 255 times a multiplier, truncated; values no int holds (NaN among them) give 0.
std::uint32_t timeline_colour_byte(float multiplier)
{
    const float v = 255.0f * multiplier;
    // Tested before the cast, since converting a float outside the int range is undefined. The
    // negated form catches NaN, for which both comparisons are false.
    if (!(v > -kTimelineIntLimit && v < kTimelineIntLimit))
        return 0;
    // The mask wraps and does not clamp: 2.0 gives 510, which is 0x1FE, and leaves 0xFE.
    return std::uint32_t(std::int32_t(v)) & 0xFFu;
}

std::uint32_t timeline_colour(const std::array<float, 4>& m)
{
    return timeline_colour_byte(m[0]) << 24 | timeline_colour_byte(m[1]) << 16 |
           timeline_colour_byte(m[2]) << 8 | timeline_colour_byte(m[3]);
}

// The slot of the first part at the depth; -1 when none or past the slots.
std::int32_t timeline_slot(const Timeline& timeline, std::size_t slot_count, std::int32_t depth)
{
    // Bounded by both lengths: depths come from the parts list, while the slot count comes from
    // frame 0's commands, so they can differ.
    for (std::size_t i = 0; i < timeline.depths.size() && i < slot_count; ++i) {
        if (timeline.depths[i] == depth)
            return std::int32_t(i);
    }
    return -1;
}

void timeline_restart(TimelinePlayer& player)
{
    const Timeline& timeline = *player.timeline;
    std::size_t slots = 0;
    // One slot fewer than frame 0 has commands of all kinds: a background and three places count 4
    // and give 3 slots. The test for at least 1 keeps 0 - 1 from wrapping to a huge size.
    if (!timeline.frames.empty() && timeline.frames[0].command_count >= 1)
        slots = std::size_t(timeline.frames[0].command_count - 1);
    player.slot_marks.assign(slots, 0);
    player.slots.assign(slots, SpriteDraw{});
    player.mode = 1;
    player.frame = 0;
    player.tick = 0;
}

void timeline_draw_slots(Ui& ui, const TimelinePlayer& player)
{
    // Taken by value, so the added flags stay off the player's own slots.
    for (SpriteDraw sprite : player.slots) {
        sprite.flags |= kSpriteCentred | kSpriteCentreOnSource;
        ui_draw_sprite(ui, sprite);
    }
}

} // namespace

void ui_timeline_start(Ui& ui, TimelinePlayer& player, std::string_view name)
{
    // The reset also puts mode back to 0, which makes the next draw restart.
    player = TimelinePlayer{};
    player.timeline = ui_timeline(ui, name);
    player.loaded = player.timeline != nullptr;
}

void ui_timeline_draw(Ui& ui, TimelinePlayer& player)
{
    if (!player.loaded || player.timeline == nullptr)
        return;
    const Timeline& timeline = *player.timeline;
    const std::int32_t n = std::int32_t(timeline.frames.size());
    // The restarting draw leaves tick at 0, so the next draw applies frame 0 again and starts
    // counting. At 30 fps frame 0 therefore shows for 3 draws and a later frame for 2.
    if (player.mode == 0) {
        timeline_restart(player);
        if (n > 0)
            timeline_apply_frame(ui, player, 0);
    } else {
        if (player.tick == 0 && player.frame < n)
            timeline_apply_frame(ui, player, player.frame);
        ++player.tick;
        if (player.tick >= timeline_frame_draws(timeline.fps)) {
            player.tick = 0;
            ++player.frame;
            // The slots are left alone here, so this draw still shows the last frame and the
            // restart waits for the next one.
            if (player.frame >= n) {
                player.mode = 0;
                player.frame = 0;
            }
        }
    }
    timeline_draw_slots(ui, player);
}

void timeline_apply_frame(Ui& ui, TimelinePlayer& player, std::int32_t frame)
{
    if (player.timeline == nullptr || frame < 0 || std::size_t(frame) >= player.timeline->frames.size())
        return;
    const Timeline& timeline = *player.timeline;
    for (const TimelinePlace& place : timeline.frames[std::size_t(frame)].places) {
        const std::int32_t i = timeline_slot(timeline, player.slots.size(), place.depth);
        if (i < 0)
            continue;
        SpriteDraw& slot = player.slots[std::size_t(i)];
        std::int32_t& mark = player.slot_marks[std::size_t(i)];
        const std::int32_t part_depth = timeline.depths[std::size_t(i)];
        const auto [a, b, c, d] = place.matrix;
        // Absent coordinates read as 0, so 0, 0 counts as no position. This branch ignores the
        // matrix and takes only the colour from the command.
        if (place.x == 0.0f && place.y == 0.0f && place.move == 1 && mark == part_depth) {
            // A move without a position keeps the sprite where it is.
            slot.scale_x = 1.0f;
            slot.scale_y = 1.0f;
            slot.angle = 0.0f;
        } else {
            mark = part_depth;
            // The same i serves sprites and depths because the reader adds to both for each part.
            const SpriteDraw part = ui_sprite(ui, timeline.sprites[std::size_t(i)]);
            slot.key = part.key;
            slot.src_x0 = part.src_x0;
            slot.src_y0 = part.src_y0;
            slot.src_x1 = part.src_x1;
            slot.src_y1 = part.src_y1;
            slot.sheet_w = part.sheet_w;
            slot.sheet_h = part.sheet_h;
            slot.x = place.x;
            slot.y = place.y;
            // The scales are the lengths of the matrix rows and the angle is the direction of the
            // first: 0 2 -2 0 gives scales 2 and 2 and a quarter turn.
            slot.scale_x = std::sqrt(a * a + b * b);
            slot.scale_y = std::sqrt(c * c + d * d);
            slot.angle = std::atan2(b, a);
            // Added in 64 bits so a depth near the int maximum can't overflow in the sum; depth 3
            // gives blend 263.
            slot.blend = std::int32_t(std::int64_t(place.depth) + kTimelineBlendBase);
            slot.alpha = 1.0f;
        }
        slot.color = timeline_colour(place.color);
    }
}
