#pragma once

#include <vector>

#include "ui/layouts/layout_table.h"

// The tables of one layout file, in file order.
using LayoutFile = std::vector<LayoutTable>;
