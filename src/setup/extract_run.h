#pragma once

#include "setup/extract_context.h"
#include "setup/family_manifest.h"
#include "setup/game_disc.h"

// One extraction family's work: reads what it needs from the copy, writes only below the
// context's out_dir (making its folders), appends a manifest entry per file written and
// prints its own lines. True when it wrote everything it had to; false alone says it failed.
using ExtractRun = bool (*)(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
