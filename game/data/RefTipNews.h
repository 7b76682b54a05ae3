/*
 * Holds one news row as a number, a title and a text.
 */
#pragma once
// A news tip.
#include "framework/data/RefRecord.h"

#include <string>

class RefTipNews : public RefRecord<RefTipNews> {
public:
    static constexpr std::string_view ClassName = "RefTipNews";

    int Index = 0;
    std::string Title;
    std::string Desc;

    static const RecordFields& Fields();
};
