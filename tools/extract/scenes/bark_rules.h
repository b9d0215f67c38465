#pragma once

#include <cstdint>
#include <string>

#include "extract/tables/tables_context.h"
#include "setup/xbe_image.h"

namespace extract {

inline constexpr std::uint32_t kBarkSpeakerRules = 0x203768;
inline constexpr std::uint32_t kBarkChanceHuman = 0x2037B0;
inline constexpr std::uint32_t kBarkChanceFixedOpponent = 0x203840;
inline constexpr std::uint32_t kBarkChanceAi = 0x2038D0;
inline constexpr std::uint32_t kRankerDefeatScripts = 0x2430CC;
inline constexpr std::int32_t kBarkKinds = 35;
inline constexpr int kRankerDefeatAreas = 3;

// The text of tables/barks.sexp: who may say each bark kind, the chance a request is kept
// per class of speaker, and the Area Rankers' defeat scripts (addresses, not followed).
std::string bark_rules_text(const XbeImage& xbe);

bool write_ranker_defeat_scripts(TablesContext& context);

} // namespace extract
