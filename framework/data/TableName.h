#pragma once
// The file a record type is read from: its class name without the "Ref" prefix, in lower case
// (RefTipGift reads "refdata/tipgift").
#include <string>
#include <string_view>

inline std::string TableNameOf(std::string_view className) {
    std::string name(className.size() > 3 ? className.substr(3) : std::string_view());
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

template <class TValue>
std::string TableNameOf() {
    return TableNameOf(TValue::ClassName);
}
