#pragma once
// A news tip.
#include "framework/data/RefRecord.h"

#include <string>

class RefTipNews : public RefRecord<RefTipNews> {
public:
    static constexpr std::string_view ClassName = "RefTipNews";
    static constexpr std::string_view RefError = "error RefTipNews key:";

    int Index = 0;
    std::string Title;
    std::string Desc;

    std::string GetFirstKeyName() const override { return "Index"; }
    static const RecordFields& Fields();
};
