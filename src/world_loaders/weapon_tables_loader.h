#pragma once

#include <string>

#include "world/data/weapon_tables.h"

struct PackFile;

// Fills fresh tables from the core pack; false with the reason in error.
bool load_weapon_tables(WeaponTables& tables, const PackFile& core, std::string& error);
