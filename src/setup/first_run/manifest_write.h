#pragma once

#include "setup/extract_context.h"
#include "setup/family_manifest.h"

// out_dir + "/manifest/" + family + ".sexp": a header line naming the family, then each entry
// and a line feed, made in place. True only when the whole file reached the disk.
bool write_family_manifest(const ExtractContext& context, const FamilyManifest& manifest);

// out_dir + "/manifest.sexp": a header line, then every manifest/*.sexp file byte for byte in
// path order, also those left by earlier runs. Its presence says the data folder is ready, so
// it is built in memory and written whole (never half there) after one sync of the data
// folder's file system, so every file it vouches for is on disk before it; a family file that
// can't be read fails the join rather than leave a family out.
bool write_joined_manifest(const ExtractContext& context);
