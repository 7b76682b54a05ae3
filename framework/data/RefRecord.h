#pragma once
// What every table record type shares: its static `cacheMap` from integer key to record (in
// file order), `GetRef`, and its type name. A record type derives as
//     class RefFloor : public RefRecord<RefFloor> { static constexpr ... ClassName, RefError }
// where ClassName is the type's own name and RefError the text GetRef logs before a missing key.
#include "engine/core/Log.h"
#include "framework/data/OrderedMap.h"
#include "framework/data/RefBase.h"

#include <memory>
#include <string_view>

template <class Derived>
class RefRecord : public RefBase {
public:
    using CacheMap = OrderedMap<int, std::shared_ptr<Derived>>;
    static inline CacheMap cacheMap;

    /// The record under `key`; null after logging the type's error text and the key.
    static std::shared_ptr<Derived> GetRef(int key) {
        if (const auto* found = cacheMap.Find(key)) return *found;
        engine::LogError("{}{}", Derived::RefError, key);
        return nullptr;
    }

    std::string_view TypeName() const override { return Derived::ClassName; }
};
