/*
 * Implements the column readers that record types call from their LoadByLine. The readers get
 * their text through Cell, which searches the shared lineValue, so they work only between
 * RefBase::LoadByLine and ClearData, and one record loads at a time. Cell reports a missing column
 * itself, and the reader then returns its empty value.
 */
#include "framework/data/RefBase.h"

#include "engine/core/Log.h"

void RefBase::LoadByLine(const D2Row& row, int lineNumber) {
    // Only the address is kept, so the row must outlive the loading of the record.
    lineValue = &row;
    line = lineNumber;
}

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
    // An empty cell is a plain 0. Resetting after a failed parse gives 0 whatever the parser left
    // in `value`.
    if (cell && !cell->empty() && !parse_detail::ParseInt(*cell, value)) value = 0;
    return value;
}

int RefBase::GetId(std::string_view column) const {
    const int value = GetInt(column);
    // Both ends are allowed: 0 and 1000000 pass, -1 and 1000001 reject the row. An empty cell
    // reads as 0 and passes.
    if (value >= 0 && value <= kMaxId) return value;
    engine::LogError("Table \"{}\" row {} column {}: {} is outside 0..{}; the row is skipped",
                     TypeName(), line, column, value, kMaxId);
    // Reading continues with 0 for this column; D2TableMgr checks Rejected() once the whole row is
    // read and then drops the record.
    mRejected = true;
    return 0;
}

float RefBase::GetFloat(std::string_view column) const {
    const std::string* cell = Cell(column);
    float value = 0;
    if (cell && !cell->empty() && !parse_detail::ParseFloat(*cell, value)) value = 0;
    return value;
}

bool RefBase::GetBool(std::string_view column) const {
    const std::string* cell = Cell(column);
    if (!cell || cell->empty()) return false;
    bool value = false;
    // ParseBool has set `value` to false when it fails, so the reported cell reads as false.
    if (!parse_detail::ParseBool(*cell, value)) ReportBadCell(column);
    return value;
}

std::string RefBase::GetString(std::string_view column) const {
    const std::string* cell = Cell(column);
    return cell ? *cell : std::string();
}
