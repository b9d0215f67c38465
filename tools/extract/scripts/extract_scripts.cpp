// The family "scripts": every command array of the executable as a script of
// scripts/<key>.sexp, one file per story conversation and one per other kind.

#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include <SDL3/SDL_log.h>

#include "base/append_formatted.h"
#include "base/path_from_utf8.h"
#include "extract/families.h"
#include "extract/scripts/script_commands.h"
#include "extract/scripts/script_names.h"
#include "extract/scripts/script_triggers.h"
#include "extract/text/extract_talks.h"
#include "extract/text/glyph_map.h"
#include "setup/extract_write.h"

namespace extract {

namespace {

struct ScriptFile {
    std::string blocks;
    std::size_t scripts = 0;
};

std::string scripts_file_key(const CommandArray& array)
{
    return array.kind == "talk" ? array.name : array.kind;
}

std::string scripts_block(const XbeImage& xbe, const GlyphMap& map, const ScriptNames& names,
                          const CommandArray& array, std::int32_t& counter)
{
    std::string out = "\n(script " + array.name;
    append_formatted(out, " (address 0x%x) (commands %zu)", array.address, array.commands.size());
    if (array.state < 0) {
        out += "\n";
    } else {
        append_formatted(out, " (state 0x%x)\n", static_cast<std::uint32_t>(array.state));
        out += write_script_triggers(xbe, names, array.state);
    }
    if (!array.used_by.empty()) {
        out += "  (used-by";
        for (const std::string& use : array.used_by)
            out += " " + use;
        out += ")\n";
    }
    out += write_script_commands(xbe, map, names, array, counter);
    out += ")\n";
    return out;
}

std::string scripts_header(const std::string& key)
{
    const std::string group = key.starts_with("talk_") ? "talk" : key;
    return ";; Event scripts (docs/text-and-scripts.md): commands in order, text pairs merged, a\n"
           ";; label wherever the interpreter's walk restarts (after each wait). Text ids are in\n"
           ";; data/text/" +
           group + ".sexp; the comment is that text for reading.\n";
}

} // namespace

bool extract_scripts(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    const std::string folder = context.out_dir + "/scripts";
    std::error_code ignored; // a folder that can't be made shows up as the first failed write
    std::filesystem::create_directories(path_from_utf8(folder), ignored);

    GlyphMap map;
    std::string error;
    if (!build_glyph_map(disc.xbe, map, error)) {
        SDL_Log("scripts: %s", error.c_str());
        return false;
    }
    std::vector<CommandArray> arrays;
    if (!extract_talks(disc.xbe, arrays, error)) {
        SDL_Log("scripts: %s", error.c_str());
        return false;
    }
    const ScriptNames names = read_script_names(disc);

    std::int32_t counter = 0;
    std::map<std::string, ScriptFile> files; // byte order of the keys is the writing order
    for (const CommandArray& array : arrays) {
        if (extract_cancelled(context))
            return false;
        ScriptFile& file = files[scripts_file_key(array)];
        file.blocks += scripts_block(disc.xbe, map, names, array, counter);
        ++file.scripts;
    }

    for (const auto& [key, file] : files) {
        if (extract_cancelled(context))
            return false;
        // The writer flushes and closes before it says written: a disk that fills at the
        // end fails here, not later with the file already in the manifest.
        std::string write_error;
        if (write_extract_file(context.out_dir, "scripts/" + key + ".sexp", scripts_header(key) + file.blocks,
                               write_error) != ExtractWrite::written) {
            SDL_Log("scripts: can't write %s/%s.sexp", folder.c_str(), key.c_str());
            return false;
        }
        manifest.entries.push_back("(scripts (file \"scripts/" + key + ".sexp\") (scripts " +
                                   std::to_string(file.scripts) + "))");
    }
    std::printf("scripts: %zu scripts in %zu files, %d commands (text pairs counted once)\n", arrays.size(),
                files.size(), counter);
    return true;
}

} // namespace extract
