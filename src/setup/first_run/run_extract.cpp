/*
 * Runs the chosen families in table order, saves each one's manifest and joins the manifests last.
 * A cancel seen here or a failed family ends the run before the join. The progress record is
 * shared with the families through the context: this code sets the bar's base and share, and the
 * families add to the count.
 */
#include "setup/first_run/run_extract.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cstdio>

#include "setup/family_manifest.h"
#include "setup/first_run/manifest_write.h"

namespace {

bool extract_row_chosen(const ExtractFamily& family, const std::vector<std::string>& only)
{
    return only.empty() || std::find(only.begin(), only.end(), family.name) != only.end();
}

} // namespace

bool run_extract(GameDisc& disc, ExtractContext& context, const std::vector<std::string>& only,
                 ExtractProgress* progress, std::string& error, std::span<const ExtractFamily> table)
{
    context.progress = progress;
    std::int32_t total = 0;
    for (const ExtractFamily& family : table) {
        if (extract_row_chosen(family, only)) {
            total += family.weight;
        }
    }
    // Keeps the divisions below defined when the chosen weights add up to 0.
    total = std::max(total, 1);

    std::int32_t running = 0;
    for (std::size_t row = 0; row < table.size(); ++row) {
        const ExtractFamily& family = table[row];
        if (!extract_row_chosen(family, only)) {
            continue;
        }
        if (progress != nullptr) {
            if (progress->cancel.load()) {
                error = "stopped";
                return false;
            }
            progress->family.store(static_cast<std::int32_t>(row));
            progress->done.store(0);
            progress->expected.store(family.expected);
            progress->share.store(family.weight * 1000 / total);
        }
        FamilyManifest manifest;
        manifest.family = family.name;
        const std::uint64_t start = SDL_GetTicksNS();
        const bool ran = family.run(disc, context, manifest);
        const std::uint64_t end = SDL_GetTicksNS();
        const int asked = progress != nullptr ? progress->done.load() : -1;
        std::printf("extract: %s in %.1f s (%d assets asked)\n", family.name,
                    static_cast<double>(end - start) / 1e9, asked);
        std::fflush(stdout);
        // Tested before the result, so a cancelled family ends as "stopped" whatever it returned,
        // and its manifest isn't written.
        if (progress != nullptr && progress->cancel.load()) {
            error = "stopped";
            return false;
        }
        if (!ran || !write_family_manifest(context, manifest)) {
            error = std::string("the ") + family.name + " family failed";
            return false;
        }
        running += family.weight;
        if (progress != nullptr) {
            // Cleared before base moves on, or the finished share would be counted twice for a
            // moment.
            progress->expected.store(0);
            // Taken from the running sum: over the full family table the truncated shares add up
            // to 999, while 998 * 1000 / 998 gives 1000.
            progress->base.store(running * 1000 / total);
        }
    }
    if (!write_joined_manifest(context)) {
        error = "can't write " + context.out_dir + "/manifest.sexp";
        return false;
    }
    if (progress != nullptr) {
        // Also covers a run where no row was chosen and the loop stored no base.
        progress->base.store(1000);
    }
    return true;
}
