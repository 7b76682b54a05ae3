#pragma once
// A gift tip.
#include "framework/data/RefRecord.h"
#include "game/data/TableEnums.h"

#include <string>

class RefTipGift : public RefRecord<RefTipGift> {
public:
    static constexpr std::string_view ClassName = "RefTipGift";
    static constexpr std::string_view RefError = "error RefTipGift key:";

    int Index = 0;
    ::TipGiftType TipGiftType{};
    std::string Desc;

    std::string GetFirstKeyName() const override { return "Index"; }
    static const RecordFields& Fields();
};
