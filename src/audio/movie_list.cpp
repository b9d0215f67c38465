#include "audio/movie_list.h"

#include <SDL3/SDL_log.h>

#include "audio/audio_file_values.h"
#include "base/plain_name.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

namespace {

bool row_headed(bsexp::SexpRef form, const char* head)
{
    return bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), head);
}

// name when it is a plain name inside the data folder, else empty with a line saying so.
std::string plain_file(const std::string& path, std::int32_t index, const std::string& name)
{
    if (name.empty() || is_plain_relative_name(name))
        return name;
    SDL_Log("movie: %s: movie %d: refused file name \"%s\": not a plain name inside the data folder",
            path.c_str(), int(index), name.c_str());
    return {};
}

} // namespace

bool movie_load_list(std::vector<MovieEntry>& list, const std::string& data_dir)
{
    const std::string path = data_dir + "/audio/movies.sexp";
    bsexp::SexpDocument doc;
    std::string error;
    if (!bsexp::read_sexp_file(path, doc, error, kAudioTableBytesMax)) {
        // A file that is there but refused (a FIFO, a folder, too large) says why.
        if (error.rfind("can't read ", 0) == 0)
            SDL_Log("movie: %s", error.c_str());
        else
            SDL_Log("movie: can't read %s", path.c_str());
        return false;
    }
    list.assign(movie_slot_count, MovieEntry{});
    int count = 0;
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        std::optional<std::int32_t> index = bsexp::sexp_int_by_key(form, "index");
        if (!row_headed(form, "movie") || !index || *index < 0 || *index >= movie_slot_count) {
            continue;
        }
        MovieEntry& entry = list[static_cast<std::size_t>(*index)];
        entry.name = bsexp::sexp_string_by_key(form, "name").value_or("");
        // A row without a file, or with a name that leaves the data folder, keeps a path
        // that plays nothing.
        entry.file =
            data_dir + "/" + plain_file(path, *index, bsexp::sexp_string_by_key(form, "file").value_or(""));
        bsexp::SexpRef audio = bsexp::sexp_find_list(form, "audio");
        std::optional<std::string> sound = bsexp::sexp_string_by_key(audio, "file");
        if (sound && !plain_file(path, *index, *sound).empty()) {
            entry.audio = data_dir + "/" + *sound;
            entry.seconds = bsexp::sexp_float_by_key(audio, "seconds").value_or(0.0f);
        }
        ++count;
    }
    if (count != movie_slot_count) {
        SDL_Log("movie: %s has %d of the %d movies", path.c_str(), count, movie_slot_count);
    }
    return count > 0;
}

bool movie_load_subtitles(std::vector<Subtitle>& list, const std::string& data_dir)
{
    const std::string path = data_dir + "/tables/ending_subtitles.sexp";
    bsexp::SexpDocument doc;
    std::string error;
    if (!bsexp::read_sexp_file(path, doc, error)) {
        return false;
    }
    list.clear();
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!row_headed(form, "subtitle")) {
            continue;
        }
        std::optional<std::int32_t> start = bsexp::sexp_int_by_key(form, "start");
        std::optional<std::int32_t> end = bsexp::sexp_int_by_key(form, "end");
        // The rows are in time order: one without a usable time ends the list.
        if (!start || !end || *start < 0 || *end < 0) {
            break;
        }
        list.push_back({*start, *end, bsexp::sexp_string_by_key(form, "text").value_or("")});
    }
    return true;
}
