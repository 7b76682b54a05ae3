#pragma once
// One layout level of a factory. UnlockCost is read in single precision and kept as a double, so it
// carries single precision only.
#include "framework/data/RefRecord.h"

#include <string>

class RefLayout : public RefRecord<RefLayout> {
public:
    static constexpr std::string_view ClassName = "RefLayout";
    static constexpr std::string_view RefError = "error data key:";

    int LayoutID = 0;
    int FactoryID = 0;
    int Level = 0;
    std::string PrefabName;
    double UnlockCost = 0;

    static const RecordFields& Fields();
};
