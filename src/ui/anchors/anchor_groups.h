#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/anchors/anchor_rule.h"

// The groups of an anchors file while it is read: a name to the rules a use copies.
using AnchorGroups = std::map<std::string, std::vector<AnchorRule>, std::less<>>;
