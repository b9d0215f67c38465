#pragma once

#include <cstdint>

#include "cook/driver/pack_cook_job.h"
#include "packs/cook_options.h"
#include "packs/cook_plan.h"

// Turns a finished job into its pack file: the cooked textures become kind-1 entries after
// all others (format, width, height and levels in their first four kind words) and sources
// of the pack; a failed optional texture is left out with a "(skipped)" line on standard
// error; a failed required one fails the pack with its error. Then writes the pack with its
// plan hash and releases the job's entries and cooked blocks, whatever the outcome. False
// with job.error set on failure; bytes is the pack file's size after true.
bool write_cooked_pack(const CookOptions& options, const CookPlan& plan, PackCookJob& job,
                       std::uint64_t& bytes);
