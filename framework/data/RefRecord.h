#pragma once
// What every table record type shares: its static `cacheMap` from integer key to record (in
// file order), `GetRef`, its type name and its key column, the first of its field table. A
// record type derives as
//     class RefFloor : public RefRecord<RefFloor> { static constexpr ... ClassName; Fields() }
// where ClassName is the type's own name. GetRef logs "error <ClassName> key:" before a missing
// key, or the type's own RefError text where it has one.
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "framework/data/OrderedMap.h"
#include "framework/data/RecordFields.h"
#include "framework/data/RefBase.h"

#include <memory>
#include <string_view>

template <class Derived>
class RefRecord : public RefBase {
public:
    /// Records by key. The type's own cacheMap is emptied when the engine context it was filled
    /// in ends; other maps of the type (a loader's scratch map) are the owner's business.
    class CacheMap : public OrderedMap<int, std::shared_ptr<Derived>> {
        using Base = OrderedMap<int, std::shared_ptr<Derived>>;

    public:
        void Set(const int& key, std::shared_ptr<Derived> value) {
            Arm();
            Base::Set(key, std::move(value));
        }
        bool TryAdd(const int& key, std::shared_ptr<Derived> value) {
            Arm();
            return Base::TryAdd(key, std::move(value));
        }

    private:
        void Arm() {
            if (this == &cacheMap) engine::context::AtEndOnce(mMark, [] { cacheMap.Clear(); });
        }
        engine::context::Mark mMark;
    };
    static inline CacheMap cacheMap;

    /// The record under `key`; null after logging the type's error text and the key.
    static std::shared_ptr<Derived> GetRef(int key) {
        if (const auto* found = cacheMap.Find(key)) return *found;
        if constexpr (requires { Derived::RefError; })
            engine::LogError("{}{}", Derived::RefError, key);
        else
            engine::LogError("error {} key:{}", Derived::ClassName, key);
        return nullptr;
    }

    std::string_view TypeName() const override { return Derived::ClassName; }
    std::string GetFirstKeyName() const override {
        const auto& columns = Derived::Fields().entries();
        return columns.empty() ? RefBase::GetFirstKeyName() : columns.front().name;
    }

    /// Reads the row's columns through the record type's field table, in the table's order.
    void LoadByLine(const D2Row& row, int lineNumber) override {
        RefBase::LoadByLine(row, lineNumber);
        const RecordFields& fields = Derived::Fields();
        for (const auto& column : fields.entries()) fields.Read(column, *this, row, *this);
    }
};
