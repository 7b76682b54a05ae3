/*
 * Holds one shop row, pairing an item type with two whole numbers, Param and Value, and a text.
 */
#pragma once
// A shop item.
#include "framework/data/RefRecord.h"
#include "game/data/TableEnums.h"

#include <string>

class RefShop : public RefRecord<RefShop> {
public:
    static constexpr std::string_view ClassName = "RefShop";

    int ItemId = 0;
    ::ItemType ItemType{};
    int Param = 0;
    int Value = 0;
    std::string Desc;

    static const RecordFields& Fields();
};
