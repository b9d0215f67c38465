/*
 * Gives the extraction families one common signature, so that a caller can run each through the
 * same function type. The disc is the source, the context says where output goes, and the manifest
 * gathers a line for what was written.
 */
#pragma once

// The run operations of the seventeen extraction families, in the family table's order.
// Each has the contract of ExtractRun.

#include "setup/extract_run.h"

namespace extract {

// The parameter types and the bool result have to stay the same across these declarations for them
// to fit one table.
bool extract_textures(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
bool extract_systemdata(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
bool extract_models(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
bool extract_stages(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
bool extract_stage_props(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
// Returns false, with no manifest entry added, when its file can't be written.
bool extract_fighters(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
bool extract_skeletons(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
bool extract_motion(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
bool extract_tables(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
bool extract_effects(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
bool extract_audio(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
bool extract_text(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
bool extract_scripts(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
bool extract_collision(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
bool extract_nav(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
bool extract_ui(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
bool extract_scenes(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);

} // namespace extract
