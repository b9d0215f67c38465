#pragma once

#include <string>
#include <vector>

#include "audio/movie_entry.h"
#include "audio/subtitle.h"

// The movie slots (always 11 after a read) and the ending movie's subtitles, read once at the
// front end's start from the data folder.
inline constexpr int movie_slot_count = 11;

// Reads audio/movies.sexp; true when at least one movie row was taken. An unreadable file
// leaves the list as it was.
bool movie_load_list(std::vector<MovieEntry>& list, const std::string& data_dir);
// Reads tables/ending_subtitles.sexp; true when it was read and parsed. A missing file says
// nothing and leaves the list as it was.
bool movie_load_subtitles(std::vector<Subtitle>& list, const std::string& data_dir);
