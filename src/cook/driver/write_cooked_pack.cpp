/*
 * Turns a job's cooked textures into pack entries and writes the finished pack file. It runs after
 * the gathering has filled the builder and every texture slot is settled, and it consumes the job:
 * texture data is moved out, and builder and slots are emptied after the write.
 */
#include "cook/driver/write_cooked_pack.h"

#include <cstdio>
#include <utility>

#include <SDL3/SDL_log.h>

#include "packs/cook_plan_entry.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_writer.h"

bool write_cooked_pack(const CookOptions& options, const CookPlan& plan, PackCookJob& job,
                       std::uint64_t& bytes)
{
    const std::string& pack = job.plan->name;
    for (std::size_t j = 0; j < job.textures.size(); ++j) {
        const PackTexture& texture = job.textures[j];
        const std::string& failure = job.texture_errors[j];
        if (!failure.empty()) {
            if (!texture.optional) {
                job.error = failure;
                return false;
            }
            // A skipped texture gets neither an entry nor a source name in the pack.
            SDL_Log("cook: %s: %s (skipped)", pack.c_str(), failure.c_str());
            continue;
        }
        CookedTexture& cooked = job.cooked[j];
        PackBuilderEntry& entry =
            job.builder.add_entry(pack_kind_texture, kPackNoId, texture.name, std::move(cooked.data));
        // A 1024 by 512 texture with 11 levels stores its format, 1024, 512 and 11, in that order.
        entry.record.kind_words[0] = static_cast<std::uint32_t>(cooked.format);
        entry.record.kind_words[1] = static_cast<std::uint32_t>(cooked.width);
        entry.record.kind_words[2] = static_cast<std::uint32_t>(cooked.height);
        entry.record.kind_words[3] = static_cast<std::uint32_t>(cooked.levels);
        job.builder.sources.push_back(texture.name);
    }
    // pack_is_current compares this same hash to decide whether the pack must be cooked again.
    const std::uint64_t plan_hash = pack_plan_hash(plan, *job.plan);
    const bool written = write_pack_file(job.builder, pack_file_path(options.packs_folder, pack),
                                         options.data_folder, plan_hash, bytes, job.error);
    // Memory holds only the packs not yet written.
    job.builder = PackBuilder{};
    // Swapping with an empty temporary frees the storage, which clear() would keep.
    std::vector<CookedTexture>().swap(job.cooked);
    return written;
}
