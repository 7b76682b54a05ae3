/*
 * Turns the named cells of one table row into typed values, with an empty value and usually a log
 * message when a cell is unusable. LoadByLine must come first: it sets the row that Cell searches,
 * and the getters build on Cell. That row pointer is static, so all records share it and loads
 * cannot overlap.
 */
#include "framework/data/RefBase.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Text.h"
#include "framework/data/TableName.h"

#include <cmath>

void RefBase::LoadByLine(const D2Row& row, int lineNumber) {
    // Only the address is kept, so the row must stay alive until the last column is read.
    lineValue = &row;
    line = lineNumber;
}

// Null means no row is set or the column is absent, and has already been logged. An empty cell
// gives a pointer to an empty string, which lets readers treat it as a silent default.
const std::string* RefBase::Cell(std::string_view column) const {
    if (lineValue) {
        auto it = lineValue->find(std::string(column));
        if (it != lineValue->end()) return &it->second;
    }
    ReportBadCell(column);
    return nullptr;
}

void RefBase::ReportBadCell(std::string_view column) const {
    engine::LogError("表\"{}\"：第{}行第{}列数据填写错误: {}", TypeName(), line, column, "");
}

void RefBase::ReportBadEnum(std::string_view column, std::string_view enumName,
                            std::string_view text) const {
    engine::LogError("字段名{}:填写错误 {}枚举不存在{}这个值, 将返回一个默认值", column, enumName,
                     text);
}

void RefBase::ReportEmptyListText(std::string_view text) {
    engine::LogError("原字符串{}：为空", text);
}

void RefBase::ReportBadListPiece(std::string_view text) {
    engine::LogError("字符串转换失败,原字符串为{}", text);
}

int RefBase::GetInt(std::string_view column) const {
    const std::string* cell = Cell(column);
    int32_t value = 0;
    // Text that does not parse reads as 0 without a message, the same as an empty cell.
    if (cell && !cell->empty() && !parse_detail::ParseInt(*cell, value)) value = 0;
    return value;
}

int RefBase::GetId(std::string_view column) const {
    const int value = GetInt(column);
    if (value >= 0 && value <= kMaxId) return value;
    engine::LogError("Table \"{}\" row {} column {}: {} is outside 0..{}; the row is skipped",
                     TypeName(), line, column, value, kMaxId);
    // The 0 returned is only a filler; whoever loads the record has to check Rejected(). With a
    // cell of 1000001 the row is rejected, while unparsable text arrives here as 0 and passes.
    mRejected = true;
    return 0;
}

namespace {

// The spellings of infinity and NaN that number readers of other languages accept ("inf",
// "nan", "-Infinity"); the en-US reader refuses some of them, but a table holding one means a
// number that is not finite all the same.
bool SpellsNonFinite(std::string_view text) {
    text = engine::text::Trim(text);
    // One sign is dropped before comparing, so "-Infinity" matches "infinity".
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    for (std::string_view word : {"nan", "inf", "infinity", "\xE2\x88\x9E"})
        if (engine::text::EqualsIgnoreCase(text, word)) return true;
    return false;
}

}  // namespace

// A number that is not finite ("NaN", "Infinity", or one beyond single precision) would spread
// through every sum it enters, so it is a table error rather than a silent 0.
float RefBase::GetFloat(std::string_view column) const {
    const std::string* cell = Cell(column);
    if (!cell || cell->empty()) return 0;
    float value = 0;
    const bool parsed = engine::NumberFormat::TryParseFloat(*cell, value);
    if (parsed && std::isfinite(value)) return value;
    // Other malformed text, such as "abc", falls through to a silent 0.
    if (parsed || SpellsNonFinite(*cell))
        engine::LogError(
            "Table refdata/{} row {} column {}: \"{}\" is not a finite number; reading 0",
            TableNameOf(TypeName()), line, column, *cell);
    return 0;
}

void RefBase::ReportBelow(std::string_view column, std::string_view value,
                          std::string_view min) const {
    engine::LogError("Table refdata/{} row {} column {}: {} is below {}; reading 0",
                     TableNameOf(TypeName()), line, column, value, min);
}

int RefBase::GetIntAtLeast(std::string_view column, int min) const {
    const int value = GetInt(column);
    // The fallback is 0, not `min`: with a `min` of 1, an empty cell is reported and the result is
    // still 0.
    if (value >= min) return value;
    ReportBelow(column, engine::NumberFormat::Integer(value), engine::NumberFormat::Integer(min));
    return 0;
}

float RefBase::GetFloatAtLeast(std::string_view column, float min) const {
    const float value = GetFloat(column);
    // GetFloat returns finite values only, so NaN cannot upset this comparison.
    if (value >= min) return value;
    ReportBelow(column, engine::NumberFormat::General(value, 7),
                engine::NumberFormat::General(min, 7));
    return 0;
}

bool RefBase::GetBool(std::string_view column) const {
    const std::string* cell = Cell(column);
    if (!cell || cell->empty()) return false;
    bool value = false;
    if (!parse_detail::ParseBool(*cell, value)) ReportBadCell(column);
    return value;
}

std::string RefBase::GetString(std::string_view column) const {
    const std::string* cell = Cell(column);
    // The cell is copied untrimmed, unlike ParseValue for text, which trims.
    return cell ? *cell : std::string();
}
