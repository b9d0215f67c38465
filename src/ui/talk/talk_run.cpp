/*
 * Plays the timing of a talk, one update per call. Each update starts again at resume_pc and runs
 * ops until one holds or a wait completes, then only walks on to the next end op. high_pc marks
 * how far ops have completed, so a delay or page wait once passed is not waited for again on the
 * next walk. talk_reset must come before the first talk_run.
 */
#include "ui/talk/talk_run.h"

#include <limits>

#include "ui/talk/talk_player.h"
#include "ui/talk/talk_script.h"
#include "ui/talk/talk_view.h"

namespace {

constexpr std::uint8_t kTalkPress = 0x1;
constexpr std::uint8_t kTalkChord = 0x2;

// Runs the op at pc: true when it is complete and the walk may go on. Texts, sprites and
// portraits complete at once and draw nothing yet; only the talk's timing is played.
bool talk_step(TalkPlayer& p, const TalkOp& op, std::uint8_t input, std::vector<std::uint32_t>& sounds)
{
    const bool seen = p.pc < p.high_pc;
    const bool skip = (input & kTalkChord) != 0 && (p.flags & kTalkIgnoreChord) == 0;
    switch (op.type) {
    case kTalkOpClear:
        p.wait_count = 0;
        p.delay_count = 0;
        p.page_wait_count = 0;
        return true;
    case kTalkOpWait:
        // A negative count holds for good; the skip chord does not pass it either.
        if (op.arg < 0)
            return false;
        if (p.wait_count < std::numeric_limits<std::int32_t>::max())
            p.wait_count += 1;
        // Wait 3 holds at counts 1 and 2 and completes on the third update; wait 0 and wait 1 both
        // complete on the first.
        if (!skip && p.wait_count < op.arg)
            return false;
        p.wait_count = 0;
        return true;
    case kTalkOpDelay:
        if (seen)
            return true;
        if (op.arg < 0)
            return false;
        // Delay 3 holds at counts 1 to 3 and completes at 4, one update later than wait 3. The
        // chord sets the count to 4 at once.
        p.delay_count = skip ? op.arg + 1 : p.delay_count + 1;
        if (p.delay_count <= op.arg)
            return false;
        p.delay_count = 0;
        return true;
    case kTalkOpPageWait:
        if (seen)
            return true;
        p.page_wait_count += 1;
        if (p.page_wait_count <= 1)
            return false;
        if (!skip && (input & kTalkPress) == 0)
            return false;
        sounds.push_back(kTalkPageWaitPassed);
        return true;
    case kTalkOpEnd:
        p.running = false;
        return false;
    default:
        return true;
    }
}

} // namespace

void talk_reset(TalkPlayer& player, std::uint32_t flags, std::uint32_t serial)
{
    player = TalkPlayer{};
    player.running = true;
    player.flags = flags;
    player.seed = serial;
}

bool talk_run(TalkPlayer& player, const TalkScript& script, TalkView& view, std::uint8_t input,
              std::vector<SpriteQuad>& draws, std::vector<std::uint32_t>& sounds)
{
    (void)view;
    (void)draws;
    if (!player.running)
        return false;
    const auto count = static_cast<std::int32_t>(script.ops.size());
    // A script without its end op, or a player of another script, has nothing left to run.
    if (player.resume_pc < 0 || player.resume_pc >= count) {
        player.running = false;
        return false;
    }
    player.pc = player.resume_pc;
    bool go = true;
    while (player.pc < count) {
        const TalkOp& op = script.ops[std::size_t(player.pc)];
        player.op_type = op.type;
        if (op.type == kTalkOpEnd)
            break;
        if (go) {
            go = talk_step(player, op, input, sounds);
            // pc also steps past an op that held, but high_pc does not, so that op is not taken as
            // seen next time.
            player.pc += 1;
            if (go) {
                if (player.pc > player.high_pc)
                    player.high_pc = player.pc;
                // The next update starts behind this wait, so at most one wait completes per
                // update.
                if (op.type == kTalkOpWait) {
                    player.resume_pc = player.pc;
                    go = false;
                }
            }
        } else {
            player.pc += 1;
        }
    }
    if (player.pc >= count) {
        player.running = false;
        return false;
    }
    // pc stands on an end op here; it stops the talk only if nothing held on the way.
    if (go)
        (void)talk_step(player, script.ops[std::size_t(player.pc)], input, sounds);
    return player.running;
}
