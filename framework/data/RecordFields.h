#pragma once
// The columns of a table record type, in one table per type (`static const RecordFields&
// Fields()`): each entry names a column and the field it fills, read in table order with the
// reader of the field's type (int, float, bool, text, a table enumeration, a list) or the one
// the entry names (an id, a whole number kept as a float, a number with a floor).
#include "engine/core/FieldTable.h"
#include "framework/data/D2Table.h"
#include "framework/data/RefBase.h"

#include <string>
#include <vector>

using RecordFields = engine::FieldTable<RefBase, D2Row, RefBase>;

inline bool ReadField(const D2Row&, const char* column, int& out, RefBase& record) {
    out = record.GetInt(column);
    return true;
}
inline bool ReadField(const D2Row&, const char* column, float& out, RefBase& record) {
    out = record.GetFloat(column);
    return true;
}
inline bool ReadField(const D2Row&, const char* column, bool& out, RefBase& record) {
    out = record.GetBool(column);
    return true;
}
inline bool ReadField(const D2Row&, const char* column, std::string& out, RefBase& record) {
    out = record.GetString(column);
    return true;
}
template <TableEnum E>
bool ReadField(const D2Row&, const char* column, E& out, RefBase& record) {
    out = record.GetEnum<E>(column);
    return true;
}
template <ParsableValue T>
bool ReadField(const D2Row&, const char* column, std::vector<T>& out, RefBase& record) {
    out = record.GetList<T>(column);
    return true;
}

namespace columns {

/// Ids, counts and levels (RefBase::GetId).
struct IdReader {
    void operator()(int& out, const D2Row&, const char* column, RefBase& record) const {
        out = record.GetId(column);
    }
};
inline constexpr IdReader Id{};

/// A whole number kept as a float: a fractional cell reads as 0.
struct WholeNumberReader {
    void operator()(float& out, const D2Row&, const char* column, RefBase& record) const {
        out = static_cast<float>(record.GetInt(column));
    }
};
inline constexpr WholeNumberReader WholeNumber{};

/// A number the models cannot take below `min` (RefBase::GetIntAtLeast, GetFloatAtLeast).
struct AtLeast {
    double min;
    void operator()(int& out, const D2Row&, const char* column, RefBase& record) const {
        out = record.GetIntAtLeast(column, static_cast<int>(min));
    }
    void operator()(float& out, const D2Row&, const char* column, RefBase& record) const {
        out = record.GetFloatAtLeast(column, static_cast<float>(min));
    }
    /// Read in single precision, as every float column is, and kept wider for the sums.
    void operator()(double& out, const D2Row&, const char* column, RefBase& record) const {
        out = record.GetFloatAtLeast(column, static_cast<float>(min));
    }
};

}  // namespace columns
