/*
 * Holds one gift tip row, its type and text, with Index as a whole number.
 */
#pragma once
// A gift tip.
#include "framework/data/RefRecord.h"
#include "game/data/TableEnums.h"

#include <string>

class RefTipGift : public RefRecord<RefTipGift> {
public:
    static constexpr std::string_view ClassName = "RefTipGift";

    int Index = 0;
    ::TipGiftType TipGiftType{};
    std::string Desc;

    static const RecordFields& Fields();
};
