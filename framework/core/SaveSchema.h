#pragma once
// The keys this version of the game keeps in the store, with the entry each one is kept in and,
// where the model bounds it, the range of values it loads. Every key the game reads or writes
// through LocalSave or a keyed property declares itself here as it does, and the properties
// that bound their values declare the same range they check on loading, so the schema of a
// booted game is exactly what it would accept from a store. A save brought in from elsewhere
// is held against it, key by key, before it may replace the store.
#include "engine/store/PrefsBackend.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

/// How a key's value is encoded in its entry.
enum class SaveKeyKind {
    Int,     // a 32-bit integer entry
    Bool,    // an integer entry holding 1 or 0
    Float,   // a float entry
    Double,  // a text entry holding a number (LocalSave's 15-digit form)
    Long,    // a text entry holding a 64-bit integer
    Text,    // a text entry
};

/// The values a bounded key loads; any other loads as its default.
struct SaveKeyRange {
    double min = 0;
    double max = 0;
    bool Contains(double v) const { return v >= min && v <= max; }  // false for NaN
};

struct SaveKeyRule {
    SaveKeyKind kind = SaveKeyKind::Text;
    std::optional<SaveKeyRange> range;
};

class SaveSchema {
public:
    std::map<std::string, SaveKeyRule, std::less<>> keys;

    /// Why the entry would not load as stored (unknown key, another entry type, a value that
    /// does not parse or lies outside its range), in one line; empty when it would.
    std::string Check(const engine::PrefsEntry& entry) const;

    /// The current engine context's schema (emptied when the context ends).
    static SaveSchema& Current();
    /// A key is read or written as `kind`; the first declaration of a key decides.
    static void Declare(std::string_view key, SaveKeyKind kind);
    /// The key's values are bounded; declares the key as `kind` if it is not yet.
    static void DeclareRange(std::string_view key, SaveKeyKind kind, SaveKeyRange range);
};
