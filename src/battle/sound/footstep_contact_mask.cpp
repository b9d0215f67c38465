/*
 * Works out which ground contacts of a fighter's skeleton fire in one step. The entry function
 * rejects fighters that can't step, fills a Walk with the motion interval and two rules for
 * counting, then recurses from the body's root node. Nodes marked as contacts end their branch and
 * take the next number in walk order, and that number is their bit in the mask. The numbering
 * therefore rests on the order of the walk, whatever fires.
 */
#include "battle/sound/footstep_contact_mask.h"

#include <vector>

#include "battle/sound/sound_world_fields.h"
#include "world/data/battle_data.h"
#include "world/data/fighter_model.h"
#include "world/fighter/track_sample.h"

// Named around the unnamed namespace: the library is built in batches.
namespace footstep_contacts {
namespace {

constexpr std::uint32_t kContactNode = 0x20000; // the node touches the ground; its branch ends
constexpr std::uint32_t kContactTrackBits = 0x3800;
constexpr std::int32_t kOutState = 10;
constexpr std::int32_t kPulseSteps = 6;
constexpr int kMaskBits = 32;

struct Walk {
    const std::vector<SkeletonNode>* nodes = nullptr;
    const FighterModel* model = nullptr;
    std::int32_t motion = 0;
    std::int64_t now = 0;    // l, 16.16
    std::int64_t before = 0; // m, 16.16
    bool allowance = false;
    bool pulse = false;
    // 0 while the body is walked, 1 or 2 inside an attached part.
    int part = 0;
    int next_contact = 0;
    std::uint32_t mask = 0;
    // Skeleton data with a cycle ends here instead of walking for ever.
    std::int64_t visits_left = 0;
};

const SkeletonNode* node_at(const Walk& w, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= w.nodes->size())
        return nullptr;
    return &(*w.nodes)[static_cast<std::size_t>(index)];
}

const FixedTrack* track_of(const FixedClip* clip, std::int32_t index)
{
    if (clip == nullptr || index < 0 || static_cast<std::size_t>(index) >= clip->size())
        return nullptr;
    return &(*clip)[static_cast<std::size_t>(index)];
}

// Keys are whole frames, shifted to 16.16 for the comparison. The normal window is half open, so a
// key on a boundary fires once: with key 5, a step from 4.5 to 5 misses it and the step starting
// at 5 takes it.
bool key_crossed(const Walk& w, const FixedTrack& track)
{
    for (const std::vector<std::uint16_t>& keys : track.extra_keys) {
        for (const std::uint16_t raw : keys) {
            const std::int64_t k = std::int64_t{static_cast<std::int16_t>(raw)} * 65536;
            // Time ran backwards, as when a motion loops or restarts, so only the last frame
            // before now is tested: at 0.5 the window is -0.5 to 0.5 and key 0 fires.
            if (w.now < w.before) {
                if (w.now - 65536 <= k && k < w.now)
                    return true;
            } else if (w.allowance && w.now > w.before) {
                // With the allowance there is no lower bound, so keys passed before this step
                // count too.
                if (k < w.now)
                    return true;
            } else if (w.before <= k && k < w.now) {
                return true;
            }
        }
    }
    return false;
}

void contact(Walk& w, const SkeletonNode& n, const FixedClip* clip)
{
    // The number is taken before anything is decided, so a silent contact still uses one up and
    // later bits keep their meaning.
    const int e = w.next_contact++;
    bool counts = false;
    // A node without a track has no keys, so only the pulse can fire it. A tracked node needs one
    // of the contact bits on its track even for the pulse.
    if (n.track >= 0) {
        const FixedTrack* t = track_of(clip, n.track);
        counts = t != nullptr && (t->flags & kContactTrackBits) != 0 && (w.pulse || key_crossed(w, *t));
    } else {
        counts = w.pulse;
    }
    // Contacts from 32 on are numbered but have no bit, and shifting by that much would be
    // undefined.
    if (counts && e < kMaskBits)
        w.mask |= 1u << e;
}

void walk_node(Walk& w, std::int32_t index, const FixedClip* clip);

void walk_children(Walk& w, const SkeletonNode& n, std::size_t from, const FixedClip* clip)
{
    for (std::size_t i = from; i < n.children.size(); ++i)
        walk_node(w, n.children[i], clip);
}

std::int32_t first_child(const SkeletonNode& n)
{
    return n.children.empty() ? -1 : n.children.front();
}

// A leg's chain of hip, knee, ankle and foot, in the order the pose walks it: the chain
// first, then what hangs off each joint.
void walk_leg_chain(Walk& w, const SkeletonNode& h, const FixedClip* clip)
{
    // The joints are reached directly and never go through walk_node, so their own contact flags
    // aren't tested. A chain that breaks off early adds no contacts at all.
    const SkeletonNode* k = node_at(w, first_child(h));
    const SkeletonNode* a = k != nullptr ? node_at(w, first_child(*k)) : nullptr;
    if (a == nullptr)
        return;
    const bool short_chain = a->type == SkeletonNode::kShortChainEnd;
    const SkeletonNode* f = short_chain ? a : node_at(w, first_child(*a));
    if (f == nullptr)
        return;
    // Each joint's first child is the next joint, hence the start at 1. A short chain ends at the
    // ankle, so all of that node's children are walked. Reordering these calls would renumber the
    // contacts.
    walk_children(w, h, 1, clip);
    walk_children(w, *k, 1, clip);
    walk_children(w, *a, short_chain ? 0 : 1, clip);
    if (!short_chain)
        walk_children(w, *f, 0, clip);
}

void walk_node(Walk& w, std::int32_t index, const FixedClip* clip)
{
    const SkeletonNode* np = node_at(w, index);
    if (np == nullptr || w.visits_left <= 0)
        return;
    w.visits_left -= 1;
    const SkeletonNode& n = *np;
    if ((n.flags & kContactNode) != 0) {
        contact(w, n, clip);
        return;
    }
    if (n.type == SkeletonNode::kLegChain) {
        walk_leg_chain(w, n, clip);
        return;
    }
    if (n.type == SkeletonNode::kPartSwitch) {
        // The two attached parts, each with its own motion's tracks.
        for (std::size_t i = 0; i < n.children.size(); ++i) {
            // Only the number of children matters here, not their indices: the first visit takes
            // part 1, the second part 2.
            w.part = w.part == 1 ? 2 : 1;
            walk_node(w, w.model->part_roots[w.part], w.model->clip_maps[w.part].clip_for(w.motion));
        }
        w.part = 0;
        return;
    }
    walk_children(w, n, 0, clip);
}

} // namespace
} // namespace footstep_contacts

std::uint32_t footstep_contact_mask(const World& world, const FighterSlot& before, const FighterSlot& after)
{
    using namespace footstep_contacts;
    const FighterSlot& p = after;
    // Equal motion times leave no interval for a key to fall in.
    if (world.battle_data == nullptr || !sound_present(p) || p.grounded == 0 || sound_state(p) == kOutState ||
        p.motion_time == p.previous_motion_time)
        return 0;
    const BattleData& data = *world.battle_data;
    const FighterModel* model = build_pose_find(data, p.loadout_id);
    if (model == nullptr)
        return 0;
    const FixedClip* clip = model->clip_maps[0].clip_for(p.motion);
    const std::int32_t root = model->part_roots[0];
    if (clip == nullptr || root < 0 || static_cast<std::size_t>(root) >= data.skeleton_nodes.size())
        return 0;

    Walk w;
    w.nodes = &data.skeleton_nodes;
    w.model = model;
    w.motion = p.motion;
    w.now = static_cast<std::int32_t>(p.motion_time);
    w.before = static_cast<std::int32_t>(p.previous_motion_time);
    const bool same = p.motion == before.motion && sound_state(p) == sound_state(before);
    // After a change of motion or state the previous time belongs to something else, so the
    // allowance is on; grounded is already known to be set here. Within one motion it takes a
    // landing.
    w.allowance = same ? p.landed != 0 : p.grounded != 0;
    w.pulse = sound_pulse(p) && sound_life_counter(p) % kPulseSteps == 0;
    // Leaves room for shared nodes while bounding cycles: 100 nodes allow 464 visits. When it runs
    // out, the bits found so far are still returned.
    w.visits_left = static_cast<std::int64_t>(data.skeleton_nodes.size()) * 4 + 64;
    walk_node(w, root, clip);
    return w.mask;
}
