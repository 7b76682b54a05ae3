#pragma once
// The tab-separated table parser and the record builder. Format: line 1 free text, the header
// (tab-separated column names) on line h, data rows from line c; line feeds separate lines and
// zero-length lines are dropped before numbering; cells are trimmed; a short row reads the
// empty text for its missing columns; the first cell identifies a row and must be unique.
#include "engine/assets/TextAsset.h"
#include "framework/data/D2Table.h"
#include "framework/data/EnumTraits.h"
#include "framework/data/RefBase.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

class D2TableMgr {
public:
    /// The parsed table of a text resource; an absent resource gives an empty table.
    static D2Table LoadTable(const std::shared_ptr<const engine::TextAsset>& asset, int headerLine,
                             int firstDataLine);
    /// The parser proper; `name` appears only in messages.
    static D2Table LoadTableByText(std::string_view name, std::string_view text, int headerLine,
                                   int firstDataLine);

    /// One record per parsed row, in file order, the row counter starting at 3.
    template <class TKey, class TValue, class TMap>
    static bool LoadByTable(TMap& target, const D2Table& table) {
        int counter = 3;
        for (const auto& [firstCell, row] : table)
            LoadGenericLineBySelf<TKey, TValue>(target, row, counter++);
        return true;
    }

    /// Builds one record from `row` and stores it under its key (replacing an earlier record
    /// with the same key); a record that rejected its row is dropped.
    template <class TKey, class TValue, class TMap>
    static void LoadGenericLineBySelf(TMap& target, const D2Row& row, int line) {
        auto record = std::make_shared<TValue>();
        auto cell = row.find(record->GetFirstKeyName());
        const std::string keyText = cell == row.end() ? std::string() : cell->second;
        TKey key = KeyFromText<TKey>(keyText);
        record->LoadByLine(row, line);
        record->ClearData();
        if (record->Rejected()) return;
        target.Set(key, std::move(record));
    }

    template <class TKey>
    static TKey KeyFromText(const std::string& text) {
        if constexpr (std::is_same_v<TKey, std::string>) {
            return text;
        } else if constexpr (TableEnum<TKey>) {
            return EnumFromText<TKey>(text).value_or(TKey{});
        } else {
            static_assert(std::is_same_v<TKey, int>, "table keys are int, text or enumerations");
            int value = 0;
            return parse_detail::ParseInt(text, value) ? value : 0;
        }
    }
};
