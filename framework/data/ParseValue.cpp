#include "framework/data/ParseValue.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"

namespace parse_detail {

std::string_view Trim(std::string_view text) {
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

bool ParseBool(std::string_view text, bool& out) {
    text = Trim(text);
    if (enum_detail::EqualsIgnoreCase(text, "true")) {
        out = true;
        return true;
    }
    if (enum_detail::EqualsIgnoreCase(text, "false")) {
        out = false;
        return true;
    }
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
    return engine::NumberFormat::TryParseFloat(text, out);
}

void ReportFailure(std::string_view type, std::string_view text, std::string_view error) {
    engine::LogError("ParseValue type:{}, value:{}, failed: {}", type, text, error);
}

}  // namespace parse_detail
