#pragma once

#include <cstdint>

#include "make_test_disc/disc_random.h"
#include "make_test_disc/test_disc.h"

// The articulation graph nodes the machine graph roots lead to, in a corner of .data no
// other table uses.
inline constexpr std::uint32_t kTestDiscGraphNodes = 0x400000;
inline constexpr int kTestDiscGraphNodeCount = 4;
// Motion sets the motion family writes (the leg attachment asset, of the same kind, it skips).
inline constexpr int kTestDiscMotionSets = 2;
inline constexpr int kTestDiscWeaponBlocks = 2;

// Motion sets, a leg attachment asset, weapon blocks and the tables that name them: block
// lists, leg motions and attachments, paints, motion timing, leg radius and root motion,
// and the skeleton graph roots and nodes.
bool add_machines_content(TestDisc& disc, DiscRandom& random);
