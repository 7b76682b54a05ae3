#pragma once
// A map that remembers insertion order: iteration visits entries in the order their keys were
// first added, and replacing a value keeps its place. Tables rely on it: models walk records
// in file order and "the first matching row" means the first row of the file.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    const_iterator begin() const { return mEntries.begin(); }
    const_iterator end() const { return mEntries.end(); }
    size_t Count() const { return mEntries.size(); }
    bool Empty() const { return mEntries.empty(); }
    bool Contains(const K& key) const { return mIndex.count(key) != 0; }

    const V* Find(const K& key) const {
        auto it = mIndex.find(key);
        return it == mIndex.end() ? nullptr : &mEntries[it->second].second;
    }
    V* Find(const K& key) {
        auto it = mIndex.find(key);
        return it == mIndex.end() ? nullptr : &mEntries[it->second].second;
    }

    /// Stores `value` under `key`; an existing entry is replaced in place.
    void Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        mIndex.emplace(key, mEntries.size());
        mEntries.emplace_back(key, std::move(value));
    }
    /// Stores `value` only when `key` is new; false (and nothing changed) otherwise.
    bool TryAdd(const K& key, V value) {
        if (Contains(key)) return false;
        mIndex.emplace(key, mEntries.size());
        mEntries.emplace_back(key, std::move(value));
        return true;
    }
    void Clear() {
        mEntries.clear();
        mIndex.clear();
    }

private:
    std::vector<Entry> mEntries;
    std::unordered_map<K, size_t> mIndex;
};
