/*
 * Number and bool conversions behind the ParseValue template and RefBase's cell readers. Each
 * returns whether the text converted and leaves the result in `out`.
 */
#include "framework/data/ParseValue.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Text.h"

#include <cmath>

namespace parse_detail {

bool ParseBool(std::string_view text, bool& out) {
    text = engine::text::Trim(text);
    if (engine::text::EqualsIgnoreCase(text, "true")) {
        out = true;
        return true;
    }
    if (engine::text::EqualsIgnoreCase(text, "false")) {
        out = false;
        return true;
    }
    // Callers may use `out` after a failure: RefBase::GetBool reports the cell and still returns
    // this false.
    out = false;
    return false;
}

bool ParseInt(std::string_view text, int32_t& out) {
    return engine::NumberFormat::TryParseInt32(text, out);
}

bool ParseLong(std::string_view text, int64_t& out) {
    return engine::NumberFormat::TryParseInt64(text, out);
}

bool ParseFloat(std::string_view text, float& out) {
    // A parse that succeeds with infinity or NaN counts as a failure, and `out` is reset so
    // neither leaks to the caller.
    if (engine::NumberFormat::TryParseFloat(text, out) && std::isfinite(out)) return true;
    out = 0;
    return false;
}

void ReportFailure(std::string_view type, std::string_view text, std::string_view error) {
    engine::LogError("ParseValue type:{}, value:{}, failed: {}", type, text, error);
}

}  // namespace parse_detail
