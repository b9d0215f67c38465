#pragma once

#include "setup/extract_run.h"

namespace extract {

// Copies the executable's 256-entry millibel curve of the volume levels to
// audio/volume.sexp (the audio folder must exist) and adds its manifest line.
bool write_volume_table(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);

} // namespace extract
