#pragma once
// A parsed table: for each data row, in file order, the row's first cell and its map from
// column name to cell text.
#include "framework/data/OrderedMap.h"

#include <string>
#include <unordered_map>

using D2Row = std::unordered_map<std::string, std::string>;
using D2Table = OrderedMap<std::string, D2Row>;
