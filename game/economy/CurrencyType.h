#pragma once
// The two currencies; the value travels on the bus (ShowFlyCoin) to say which counter a flying
// coin heads for.
#include <cstdint>

enum class CurrencyType : int32_t { Cash = 0, Diamond = 1 };
