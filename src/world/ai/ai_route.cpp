/*
 * Leads the pilot along a graph of nodes, each holding a chain of cubic curve segments and links
 * to other nodes. ai_nearest_route_point attaches the pilot to a node, ai_route_step and
 * ai_route_advance move the goal point along its curve and on through a link, and ai_route_drive
 * turns that goal into wants and buttons. They share the route fields of AiState, where a node, a
 * segment and a step within the segment together locate the goal. Steering needs a goal point
 * first, so a pick must come before driving.
 */
#include "world/ai/ai_route.h"

#include <vector>

#include "world/ai/ai_helpers.h"
#include "world/ai/ai_steering.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_locomotion.h"
#include "world/fighter/fighter_queries.h"

namespace {

using fixed::kOne;

constexpr std::int32_t kStartBest = 1000 * kOne;
constexpr std::int32_t kAheadNear = 20 * kOne;
constexpr std::int32_t kAheadWide = 100 * kOne;
// A cosine of about 0.154 in 16.16, so a point counts as ahead within roughly 81 degrees of the
// direction.
constexpr std::int32_t kAheadDot = 10108;
// One less than 391250 squared, a flat radius of about 5.97 units.
constexpr std::int64_t kSpecialRadiusSq = 153076562499;
constexpr std::uint32_t kSpecialHeight = 688126;
constexpr std::int32_t kReachDirect = 2 * kOne;
constexpr std::int32_t kReachNormal = 6 * kOne;
constexpr std::int32_t kReachHeight = 3 * kOne;
constexpr std::int32_t kStepsDirect = 20;
constexpr std::int32_t kStepsNormal = 5;
constexpr std::int32_t kKindCruise = 0;
constexpr std::int32_t kKindPulse = 2;
constexpr std::int32_t kKindCapped = 3;
constexpr std::int32_t kKindPush = 5;
constexpr std::int32_t kKindDirect = 7;
// About 0.69 of full stick, just below the 0.7 that kCapAbove and kPush stand around.
constexpr std::int32_t kCruise = 45220;
constexpr std::int32_t kCapAbove = 45874;
constexpr std::int32_t kPush = 45875;
constexpr std::int32_t kPulseWait = 30;
constexpr std::int32_t kPulseCycle = 120;
constexpr std::int32_t kDirectPull = 39322;
constexpr std::int32_t kStallRepick = 120;
constexpr std::int32_t kJumpSpeed = 6553;
constexpr std::int32_t kJumpAngle = 429496904;
constexpr std::int32_t kStandMotion = 28;
constexpr std::int32_t kStandState = 11;

const RouteGraph& graph(const AiPilotContext& c)
{
    return c.tables.route_graph;
}

// Node by index; node 0 for an index outside the graph, null for an empty graph.
const RouteNode* route_node_at(const AiPilotContext& c, std::int32_t index)
{
    const std::vector<RouteNode>& nodes = graph(c).nodes;
    if (nodes.empty()) {
        return nullptr;
    }
    return &nodes[index >= 0 && static_cast<std::size_t>(index) < nodes.size()
                      ? static_cast<std::size_t>(index)
                      : 0];
}

// Falls back to node 0 just as route_node_at does, so the stored index and the node read agree.
std::int32_t node_index(const AiPilotContext& c, std::int32_t index)
{
    return index >= 0 && static_cast<std::size_t>(index) < graph(c).nodes.size() ? index : 0;
}

bool has_kind_bit(std::uint32_t mask, std::int32_t kind)
{
    // The range check comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined.
    return kind >= 0 && kind < 32 && ((mask >> kind) & 1u) != 0;
}

// Clamps the index to the ends of the list, so a curve short of control points repeats its last
// one. A node without points gives the origin.
fixed::Vec3 point_at(const RouteNode& n, std::int64_t i)
{
    if (n.points.empty()) {
        return {};
    }
    const std::int64_t last = static_cast<std::int64_t>(n.points.size()) - 1;
    return n.points[static_cast<std::size_t>(i < 0 ? 0 : (i > last ? last : i))];
}

void random_mirror_pick(const AiPilotContext& c)
{
    // Uses one draw even when ai_route_pick then keeps the present node.
    ai_route_pick(c, (ai_rand(c) & 1) != 0);
}

// Moves the pilot to the start of the linked node. The graph must not be empty, since the node is
// dereferenced; ai_route_advance checks that before coming here.
void enter_node(const AiPilotContext& c, std::int32_t link)
{
    AiState& ai = c.ai;
    const RouteNode* m = route_node_at(c, link);
    // The next-node field keeps the entered node's id, as the route data has always had it.
    ai.route_node_next = m->id;
    ai.route_node = node_index(c, link);
    ai.route_segment = 0;
    ai.route_segments = m->segments;
    ai.route_point_index = 0;
    const fixed::Vec3 p = point_at(*m, 0);
    ai.route_point[0] = p.x;
    ai.route_point[1] = p.y;
    ai.route_point[2] = p.z;
    ai.route_point_valid = 1;
}

// Picks a random starting link, then goes round the list to the first whose node kind is not in
// the mask. With three links and a draw of 7 the order is 1, 2, 0. The list must not be empty, as
// its size is the divisor.
std::int32_t link_by_chance(const AiPilotContext& c, const RouteNode& n, std::uint32_t avoid_mask)
{
    const std::int64_t r = ai_rand(c);
    const std::int64_t count = static_cast<std::int64_t>(n.links.size());
    const std::int64_t start = r % count;
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int32_t link = n.links[static_cast<std::size_t>((start + k) % count)];
        if (!has_kind_bit(avoid_mask, route_node_at(c, link)->kind)) {
            return link;
        }
    }
    // When every link leads to an avoided kind, the random start is used anyway, so the pilot is
    // not left without a way on.
    return n.links[static_cast<std::size_t>(start)];
}

// The link of n that leads first to a node of kind 0 or 1; -1 when none does.
std::int32_t link_toward_open(const AiPilotContext& c, const RouteNode& n, std::int32_t from)
{
    const std::vector<RouteNode>& nodes = graph(c).nodes;
    std::vector<std::uint8_t> seen(nodes.size(), 0);
    if (from >= 0 && static_cast<std::size_t>(from) < nodes.size()) {
        // Marking the current node as seen keeps the search from counting paths that lead back
        // through it.
        seen[static_cast<std::size_t>(from)] = 1;
    }
    struct Item {
        std::int32_t node;
        // Position in n.links of the first step that led here; it is passed on unchanged, so the
        // result is a position in that list and not a node index.
        std::size_t origin;
    };
    std::vector<Item> queue;
    for (std::size_t k = 0; k < n.links.size(); ++k) {
        const std::int32_t l = n.links[k];
        if (l >= 0 && static_cast<std::size_t>(l) < nodes.size() && seen[static_cast<std::size_t>(l)] == 0) {
            seen[static_cast<std::size_t>(l)] = 1;
            queue.push_back({l, k});
        }
    }
    // Breadth-first search: nodes come out in order of hops, so the first open node found is one
    // of the nearest, and ties go to the earlier link.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const Item it = queue[head];
        const RouteNode& m = nodes[static_cast<std::size_t>(it.node)];
        if (m.kind == 0 || m.kind == 1) {
            return static_cast<std::int32_t>(it.origin);
        }
        for (const std::int32_t l : m.links) {
            if (l >= 0 && static_cast<std::size_t>(l) < nodes.size() &&
                seen[static_cast<std::size_t>(l)] == 0) {
                seen[static_cast<std::size_t>(l)] = 1;
                queue.push_back({l, it.origin});
            }
        }
    }
    return -1;
}

// Writes the position directly, without going through the sticks. Each call closes about 0.6 of
// the gap on each axis: a gap of 10 units moves the fighter 6 and leaves 4.
void pull_to_point(const AiPilotContext& c)
{
    for (int k = 0; k < 3; ++k) {
        const std::int64_t gap = std::int64_t{c.ai.route_point[k]} - c.fighter.position[k];
        c.fighter.position[k] =
            fixed::saturate32(std::int64_t{c.fighter.position[k]} + fixed::round16(gap * kDirectPull));
    }
}

// Age grows by one per decision, so its parity picks the side. The opposite button is released so
// that both are not down together.
void side_step_by_age(const AiPilotContext& c)
{
    if ((c.ai.age & 1) != 0) {
        ai_press(c, kAiButtonDashRight);
        ai_release(c, kAiButtonDashLeft);
    } else {
        ai_press(c, kAiButtonDashLeft);
        ai_release(c, kAiButtonDashRight);
    }
}

std::int32_t route_abs(std::int32_t v)
{
    return v < 0 ? -v : v;
}

} // namespace

std::int32_t ai_route_node_kind(const AiPilotContext& c)
{
    if (c.ai.route_node < 0) {
        return -1;
    }
    const RouteNode* n = route_node_at(c, c.ai.route_node);
    return n != nullptr ? n->kind : -1;
}

void ai_route_pick(const AiPilotContext& c, bool mirror)
{
    // A pilot already on a node of kind 0 keeps it, and its progress along the curve is not reset.
    if (c.ai.route_node >= 0 && ai_route_node_kind(c) == kKindCruise) {
        return;
    }
    fixed::Vec3 dir = ai_facing(c);
    if (mirror) {
        dir.x = -dir.x;
    }
    const std::uint32_t mask = ai_in_air(c) ? kAiRouteKindsAir : kAiRouteKindsGround;
    // The mirror flag is also passed as the wide flag, so a mirrored pick accepts points ahead up
    // to 100 units away and not just 20.
    ai_nearest_route_point(c, ai_position(c.fighter), dir, mask, mirror, true);
}

void ai_nearest_route_point(const AiPilotContext& c, const fixed::Vec3& position,
                            const fixed::Vec3& direction, std::uint32_t kind_mask, bool wide,
                            bool use_direction)
{
    AiState& ai = c.ai;
    // Only without a valid goal does the search forget the old node and look at the special
    // points; otherwise the old goal remains the fallback.
    if (ai.route_point_valid == 0) {
        ai.route_node_next = 0;
        for (const fixed::Vec3& s : c.world.battle_data->route_special_points) {
            const std::int64_t dx = std::int64_t{position.x} - s.x;
            const std::int64_t dz = std::int64_t{position.z} - s.z;
            // Subtracting one in unsigned arithmetic tests both bounds at once. A height
            // difference of 1 to 688127 passes, while zero or below wraps to a huge value and
            // fails.
            const std::uint32_t above =
                static_cast<std::uint32_t>(position.y) - static_cast<std::uint32_t>(s.y) - 1u;
            if (dx * dx + dz * dz < kSpecialRadiusSq && above <= kSpecialHeight) {
                // Leaves only kind 0 nodes in the search, whatever mask the caller passed.
                kind_mask = 1;
                break;
            }
        }
    }
    std::int32_t best_node = ai.route_node_next;
    fixed::Vec3 best_point{ai.route_point[0], ai.route_point[1], ai.route_point[2]};
    // A point 1000 units or farther away cannot win by distance alone.
    std::int32_t best = kStartBest;
    bool ahead_found = false;
    const std::int32_t ahead_limit = wide ? kAheadWide : kAheadNear;
    const std::vector<RouteNode>& nodes = graph(c).nodes;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const RouteNode& node = nodes[n];
        if (!has_kind_bit(kind_mask, node.kind) || node.segments < 1) {
            continue;
        }
        // Three points per segment leave out the closing point of the curve, and the list size
        // guards nodes that have fewer points than their segments call for.
        const std::int64_t last = std::min<std::int64_t>(std::int64_t{3} * node.segments,
                                                         static_cast<std::int64_t>(node.points.size()));
        for (std::int64_t i = 0; i < last; ++i) {
            const fixed::Vec3& p = node.points[static_cast<std::size_t>(i)];
            const std::int64_t dx = std::int64_t{p.x} - position.x;
            const std::int64_t dy = std::int64_t{p.y} - position.y;
            const std::int64_t dz = std::int64_t{p.z} - position.z;
            const std::int32_t d = ai_length(dx, dy, dz);
            // Until a point ahead is found, the nearest in any direction leads.
            bool take = d < best;
            if (use_direction) {
                const bool ahead = ai_dot(ai_unit_vector(dx, dy, dz, kOne), direction) > kAheadDot;
                if (ahead_found) {
                    if (!ahead) {
                        // Once a point ahead is known, the first one not ahead ends the scan of
                        // this node, and later points of the node are not tried.
                        break;
                    }
                } else if (ahead && d < ahead_limit) {
                    // The first point ahead within the limit wins even if it is farther. A point 5
                    // units behind gives way to one 12 units ahead; after that, only nearer points
                    // ahead replace it.
                    take = true;
                    ahead_found = true;
                }
            }
            if (take) {
                best = d;
                best_node = static_cast<std::int32_t>(n);
                best_point = p;
            }
        }
    }
    const RouteNode* chosen = route_node_at(c, best_node);
    ai.route_node_next = best_node;
    ai.route_node = best_node;
    ai.route_point_valid = 1;
    // The chosen point may lie anywhere on the node, but it is only the first goal. Once it is
    // reached, ai_route_advance continues with step 1 of segment 0.
    ai.route_segment = 0;
    ai.route_segments = chosen != nullptr ? chosen->segments : 0;
    ai.route_point_index = 0;
    ai.route_point[0] = best_point.x;
    ai.route_point[1] = best_point.y;
    ai.route_point[2] = best_point.z;
}

// Returns 0 when the goal is not reached or there is no route, 1 when the goal moved within the
// node, and 2 when the node's end was reached. Mode 0 picks links by chance, 2 searches for an
// open node, and other values are a mask of kinds that take their first link.
std::int32_t ai_route_advance(const AiPilotContext& c, std::int32_t mode, std::uint32_t avoid_mask)
{
    AiState& ai = c.ai;
    if (ai.route_node < 0 || graph(c).nodes.empty()) {
        return 0;
    }
    const std::int32_t k = ai_route_node_kind(c);
    const std::int64_t radius = k == kKindDirect ? kReachDirect : kReachNormal;
    const std::int64_t dx = std::int64_t{ai.route_point[0]} - c.fighter.position[0];
    const std::int64_t dy = std::int64_t{ai.route_point[1]} - c.fighter.position[1];
    const std::int64_t dz = std::int64_t{ai.route_point[2]} - c.fighter.position[2];
    // A goal well above or below counts as reached by flat distance alone. At 4 units flat and 10
    // units up the full distance is over 10, yet the goal is passed.
    const bool reached = ai_length(dx, dy, dz) < radius ||
                         (ai_length(dx, 0, dz) < radius && (dy < 0 ? -dy : dy) > kReachHeight);
    if (!reached) {
        return 0;
    }
    // The next-node field is used as an index here, whatever it holds.
    const RouteNode& n = *route_node_at(c, ai.route_node_next);
    ai.route_point_index += 1;
    const std::int32_t i = ai.route_point_index;
    const std::int32_t count = k == kKindDirect ? kStepsDirect : kStepsNormal;
    if (i < count) {
        const std::int64_t t = fixed::div_round(std::int64_t{i} * kOne, count);
        const std::int64_t s = kOne - t;
        const std::int64_t s2 = fixed::round16(s * s);
        const std::int64_t t2 = fixed::round16(t * t);
        // Cubic Bezier weights in 16.16. At step 1 of 5, t is 0.2 and the weights are about 0.512,
        // 0.384, 0.096 and 0.008.
        const std::int64_t w[4] = {fixed::round16(s2 * s), 3 * fixed::round16(s2 * t),
                                   3 * fixed::round16(s * t2), fixed::round16(t2 * t)};
        // Neighbouring segments share an end point, so each begins three points after the last.
        const std::int64_t base = std::int64_t{3} * ai.route_segment;
        std::int64_t sum[3] = {0, 0, 0};
        for (int j = 0; j < 4; ++j) {
            const fixed::Vec3 p = point_at(n, base + j);
            sum[0] += fixed::round16(w[j] * p.x);
            sum[1] += fixed::round16(w[j] * p.y);
            sum[2] += fixed::round16(w[j] * p.z);
        }
        for (int j = 0; j < 3; ++j) {
            ai.route_point[j] = fixed::saturate32(sum[j]);
        }
        return 1;
    }
    // The last step of a segment is not computed: the next segment's first point is the same
    // place.
    if (ai.route_segment < ai.route_segments - 1) {
        ai.route_segment += 1;
        ai.route_point_index = 0;
        const fixed::Vec3 p = point_at(n, std::int64_t{3} * ai.route_segment);
        ai.route_point[0] = p.x;
        ai.route_point[1] = p.y;
        ai.route_point[2] = p.z;
        return 1;
    }
    // At a dead end the node and goal stay as they are, and the result still reports the end of
    // the node.
    if (n.links.empty()) {
        return 2;
    }
    std::int32_t link = 0;
    bool chosen = false;
    if (mode == 2) {
        const std::int32_t origin = link_toward_open(c, n, node_index(c, ai.route_node_next));
        if (origin >= 0) {
            link = n.links[static_cast<std::size_t>(origin)];
            chosen = true;
        } else if (k == 1) {
            // On a kind 1 node the first link serves when the search finds no open node; other
            // kinds fall through to a random link.
            link = n.links[0];
            chosen = true;
        }
    } else if (mode != 0 && k >= 0 && k < 32 && ((static_cast<std::uint32_t>(mode) >> k) & 1u) != 0) {
        link = n.links[0];
        chosen = true;
    }
    if (!chosen) {
        link = link_by_chance(c, n, avoid_mask);
    }
    enter_node(c, link);
    return 2;
}

std::int32_t ai_route_step(const AiPilotContext& c, std::int32_t mode, std::uint32_t avoid_mask)
{
    // Read before the advance, which may enter another node; the motion change below depends on
    // the kind being left.
    const std::int32_t k = ai_route_node_kind(c);
    // Progress waits during the standing part of the pulse cycle that ai_route_drive counts down.
    if (k == kKindPulse && c.ai.route_pulse <= kPulseWait) {
        return 0;
    }
    const std::int32_t r = ai_route_advance(c, mode, avoid_mask);
    if (r != 0) {
        // Any progress clears the stall count, which otherwise makes ai_route_drive pick a new
        // route at 120.
        c.ai.route_stall = 0;
        if (k == kKindDirect && r == 2) {
            fighter_set_motion(c.fighter, *c.world.battle_data, kStandMotion, kStandState, 0, 0);
        }
    }
    return r;
}

// A jump needs its enable bit, a goal more than 3 units above the fighter, enough movement, and a
// steep enough angle.
bool ai_needs_jump(const AiPilotContext& c)
{
    const AiState& ai = c.ai;
    const FighterSlot& f = c.fighter;
    if ((ai.jump_enable & 2) == 0 || std::int64_t{ai.route_point[1]} - f.position[1] <= kReachHeight) {
        return false;
    }
    // The applied velocity is doubled before the test, so its own length need only exceed about
    // 0.05 units.
    const std::int64_t speed =
        2 * std::int64_t{ai_length(f.applied_velocity[0], f.applied_velocity[1], f.applied_velocity[2])};
    if (speed <= kJumpSpeed) {
        return false;
    }
    const std::int32_t flat = ai_length(std::int64_t{ai.route_point[0]} - f.position[0], 0,
                                        std::int64_t{ai.route_point[2]} - f.position[2]);
    // The angle takes the point's own height, not the height above the fighter.
    const std::int32_t angle = static_cast<std::int32_t>(fixed::atan2(ai.route_point[1], flat));
    return angle > kJumpAngle;
}

// Works in two stages: the first steers by air state, obstacles and counters, and the second
// adjusts the forward want by node kind. The second must come last, because it overrides part of
// the first.
void ai_route_drive(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    FighterSlot& f = c.fighter;
    // Cleared first, so that only the branches below that want boost or jump leave them pressed.
    ai_release(c, kAiButtonBoost | kAiButtonJump);
    // Counts calls without progress on nodes other than kind 0. At 120 the pilot picks again,
    // facing either its own way or the mirrored one.
    if (ai.route_node < 0 || ai_route_node_kind(c) != kKindCruise) {
        ai.route_stall = static_cast<std::int16_t>(ai.route_stall + 1);
        if (ai.route_stall == kStallRepick) {
            ai.route_stall = 0;
            random_mirror_pick(c);
        }
    }
    // Damage on a kind 7 node makes the pilot take the nearest point of an air kind, in any
    // direction, since pulling on toward the old goal would hold it to that path.
    if (f.combat.durability < ai.last_durability && ai_route_node_kind(c) == kKindDirect) {
        ai_nearest_route_point(c, ai_position(f), fixed::Vec3{}, kAiRouteKindsAir, false, false);
    }
    // Tells the second stage whether the pilot is travelling normally; it is false while backing
    // away or turning on the spot.
    bool full = true;
    if (!ai_in_air(c) && ai_needs_jump(c)) {
        ai.takeoff_height = f.position[1];
        ai_press(c, kAiButtonBoost | kAiButtonJump);
        ai.want_forward = kOne;
        ai.want_turn = 0;
    } else if (f.move_state == kAiMoveFall && f.move_phase == 3) {
        ai.want_forward = kOne;
        ai.want_turn = 0;
        ai_press(c, kAiButtonBoost);
    } else if (ai_in_air(c)) {
        ai.takeoff_height = f.position[1];
        ai_press(c, kAiButtonBoost);
        ai_steer_to(c, ai.route_point[0], ai.route_point[2]);
        // A low count is held at zero in the air, so the backing phase starts from its beginning
        // after landing.
        if (ai.route_count_b <= 9) {
            ai.route_count_b = 0;
        }
    } else {
        ai_steer_to(c, ai.route_point[0], ai.route_point[2]);
        // Decisions since the last obstacle set the phase: below 15 back away, 15 to 29 turn on
        // the spot, 30 pause, and above 30 drive on. ai_pilot_tick advances the count.
        const std::int32_t d = ai.route_count_b;
        if (ai.blocked != 0 && d > 30) {
            // A jump over the obstacle is tried only when the last one is at least 90 counts old;
            // otherwise the pilot restarts the backing phase.
            if (ai.route_count_a > 89) {
                ai_press(c, kAiButtonBoost | kAiButtonJump);
                ai.route_count_a = 0;
            } else {
                ai.want_forward = -kOne;
                ai.route_count_b = 0;
                full = false;
            }
        } else if (d == 30) {
            ai.want_forward = 0;
            if (ai_chance(c, 1, 4)) {
                side_step_by_age(c);
            }
        } else if (d >= 15 && d < 30) {
            ai_steer_to(c, ai.route_point[0], ai.route_point[2]);
            ai.want_forward = 0;
            full = false;
        } else if (d < 15) {
            ai.want_forward = -kOne;
            // Tested for the exact count so that the new pick happens once, at the end of backing
            // away and before the turn toward the goal.
            if (d == 14 && ai.route_node >= 0 && ai_route_node_kind(c) != kKindCruise) {
                random_mirror_pick(c);
            }
            full = false;
        } else {
            ai_release(c, kAiButtonFixed);
            if (ai_needs_jump(c)) {
                ai_press(c, kAiButtonBoost | kAiButtonJump);
            } else {
                ai_release(c, kAiButtonBoost | kAiButtonJump);
            }
            ai.flags &= ~1u;
        }
    }
    ai_release(c, kAiButtonFixed);
    const std::int32_t kind = ai_route_node_kind(c);
    const bool ranked = battle_slot_rank(c.world, c.slot) >= 2;
    if (full) {
        switch (kind) {
        case kKindCruise:
            ai.want_forward = kCruise;
            break;
        case kKindPulse:
            // route_kind still holds the kind from the previous decision, so a mismatch means the
            // pilot has just arrived and must begin with the wait.
            if (ai.route_kind == kKindPulse) {
                ai.want_forward = ai.route_pulse > kPulseWait ? kCruise : 0;
                // Counts down by one and wraps: 30 goes to 29 and 0 goes to 119. Values 31 to 119
                // drive and 0 to 30 stand; adding the cycle first keeps the remainder from going
                // negative.
                ai.route_pulse = static_cast<std::int16_t>((ai.route_pulse + kPulseCycle - 1) % kPulseCycle);
            } else {
                ai.want_forward = 0;
                ai.route_pulse = kPulseWait - 1;
            }
            break;
        case kKindCapped:
            // Limits strong wants only; a demand of 0.7 or less keeps the value steering gave it.
            if (route_abs(ai.want_forward) > kCapAbove) {
                ai.want_forward = kCruise;
            }
            break;
        case kKindPush:
            if (ranked) {
                ai_press(c, kAiButtonFixed);
            }
            // The reverse of the capped kind: weak or backward wants are raised to a forward 0.7.
            if (route_abs(ai.want_forward) <= kCapAbove) {
                ai.want_forward = kPush;
            }
            break;
        case kKindDirect:
            pull_to_point(c);
            break;
        default:
            break;
        }
    } else {
        // Kinds not listed keep the backward or zero want of the first stage. Kind 0 drives
        // forward even here, so backing away does not take effect on it.
        switch (kind) {
        case kKindCruise:
            ai.want_forward = kCruise;
            break;
        case kKindPush:
            if (ranked) {
                ai_press(c, kAiButtonFixed);
            }
            break;
        case kKindDirect:
            pull_to_point(c);
            break;
        default:
            break;
        }
    }
    // Without a target the view is recentred; with one, the button must be up even if it was
    // pressed earlier in the decision.
    if (ai_has_target(c)) {
        ai_release(c, kAiButtonRecentre);
    } else {
        ai_press(c, kAiButtonRecentre);
    }
}
