#pragma once
// The kinds of advert request the publisher's bundle knows.
#include <cstdint>

namespace Orbwell {

enum class RequestType : int32_t {
    Inter = 0,
    Reward = 1,
    Banner = 2,
};

}  // namespace Orbwell
