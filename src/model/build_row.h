#pragma once

#include "packs/fighter_table.h"

// One build of the fighter table: body, leg and four weapon part numbers (arm A, arm B,
// back A, back B; negative = none), colour, sticker and name. The pack's own record.
using BuildRow = FighterBuild;
