/*
 * Holds one guide tip row: its type, an icon given as a string, a text and a fractional Time.
 */
#pragma once
// A guide tip.
#include "framework/data/RefRecord.h"
#include "game/data/TableEnums.h"

#include <string>

class RefTipGuide : public RefRecord<RefTipGuide> {
public:
    static constexpr std::string_view ClassName = "RefTipGuide";

    int Index = 0;
    ::TipGuideType TipGuideType{};
    std::string IconStr;
    std::string Desc;
    float Time = 0;

    static const RecordFields& Fields();
};
