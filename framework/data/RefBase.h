#pragma once
// Base of every table record. A record reads its columns from the row being loaded (lineValue)
// with the typed readers below; a bad cell is reported with the record type, the row counter
// and the column, and reads as the type's empty value.
#include "framework/data/D2Table.h"
#include "framework/data/ParseValue.h"

#include <string>
#include <string_view>
#include <vector>

class RefBase {
public:
    virtual ~RefBase() = default;

    /// The row map being read while one record loads; null otherwise.
    static inline const D2Row* lineValue = nullptr;
    /// Row counter of this record, for messages.
    int line = 0;

    /// Stores the row and its counter; each record type calls this and then reads its columns.
    virtual void LoadByLine(const D2Row& row, int lineNumber);
    /// The key column's name.
    virtual std::string GetFirstKeyName() const { return "refbase"; }
    /// The record type's name ("RefFloor"), used in messages and for the table name.
    virtual std::string_view TypeName() const { return "RefBase"; }
    void ClearData() { lineValue = nullptr; }

    int GetInt(std::string_view column) const;
    /// Ids, counts and levels: read as GetInt, but a number outside 0..kMaxId is reported and
    /// rejects the whole row, since the models do arithmetic on them (the next id, the floor
    /// before) that would overflow near the ends of the int range.
    int GetId(std::string_view column) const;
    static constexpr int kMaxId = 1'000'000;
    /// Set by a reader that found a cell the row cannot be loaded with.
    bool Rejected() const { return mRejected; }
    float GetFloat(std::string_view column) const;
    /// Prices and costs: read as GetInt or GetFloat, but a number below `min` is a table error
    /// and reads as 0 (a negative price would pay the buyer).
    int GetIntAtLeast(std::string_view column, int min) const;
    float GetFloatAtLeast(std::string_view column, float min) const;
    bool GetBool(std::string_view column) const;
    std::string GetString(std::string_view column) const;

    template <TableEnum E>
    E GetEnum(std::string_view column) const {
        const std::string* cell = Cell(column);
        if (cell && cell->empty()) return E{};
        const std::string_view text = cell ? std::string_view(*cell) : std::string_view();
        if (auto value = EnumFromText<E>(text)) return *value;
        ReportBadEnum(column, EnumTraits<E>::Name, text);
        return E{};
    }

    /// The cell split at ';', each piece converted with ParseValue.
    template <ParsableValue T>
    std::vector<T> GetList(std::string_view column) const {
        const std::string* cell = Cell(column);
        if (!cell || cell->empty()) return {};
        return GetList<T>(*cell, ';');
    }

    /// `text` split at `separator`, each piece converted with ParseValue; a piece that does not
    /// convert is reported and read as T's default.
    template <ParsableValue T>
    static std::vector<T> GetList(std::string_view text, char separator) {
        std::vector<T> out;
        if (text.empty()) {
            ReportEmptyListText(text);
            return out;
        }
        size_t start = 0;
        while (true) {
            size_t end = text.find(separator, start);
            std::string_view piece = text.substr(
                start, end == std::string_view::npos ? text.size() - start : end - start);
            if (auto value = ParseValue<T>(piece))
                out.push_back(std::move(*value));
            else {
                ReportBadListPiece(text);
                out.push_back(T{});
            }
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        return out;
    }

    template <ParsableValue T>
    static std::optional<T> ParseValue(std::string_view text) {
        return ::ParseValue<T>(text);
    }

protected:
    /// The cell of `column` in lineValue; null (and the missing-column message) when the row has
    /// no such column.
    const std::string* Cell(std::string_view column) const;
    void ReportBadCell(std::string_view column) const;
    void ReportBelow(std::string_view column, std::string_view value, std::string_view min) const;
    void ReportBadEnum(std::string_view column, std::string_view enumName,
                       std::string_view text) const;
    static void ReportEmptyListText(std::string_view text);
    static void ReportBadListPiece(std::string_view text);

private:
    mutable bool mRejected = false;
};
