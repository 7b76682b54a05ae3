#pragma once
// One factory (world): its scene template, kind and unlock terms.
#include "framework/data/RefRecord.h"
#include "game/data/TableEnums.h"

#include <string>

class RefFactory : public RefRecord<RefFactory> {
public:
    static constexpr std::string_view ClassName = "RefFactory";
    static constexpr std::string_view RefError = "error RefMap key:";

    int Index = 0;
    std::string PrefabName;
    ::FactoryType FactoryType{};
    float UnlockTime = 0;
    float UnlockCost = 0;

    std::string GetFirstKeyName() const override { return "Index"; }
    static const RecordFields& Fields();
};
