/*
 * Holds a table of key rules for each engine context and tests save entries against it.
 * Declarations go into the current context's table, while Check reads the table of the object it
 * is called on. Check goes from key to entry type to value to range and returns the first
 * complaint, so each stage can rely on the ones before it.
 */
#include "framework/core/SaveSchema.h"

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"

#include <fmt/format.h>

#include <variant>

namespace {

SaveSchema* sCurrent = nullptr;
engine::context::Mark sMark;

const char* EntryName(SaveKeyKind kind) {
    // Names the entry type rather than the kind: Double, Long and Text all fall to the default
    // because each is stored as text.
    switch (kind) {
        case SaveKeyKind::Int:
        case SaveKeyKind::Bool:
            return "an integer";
        case SaveKeyKind::Float:
            return "a float";
        default:
            return "a text";
    }
}

const char* HeldName(const engine::PrefsValue& v) {
    if (std::holds_alternative<int32_t>(v)) return "an integer";
    if (std::holds_alternative<float>(v)) return "a float";
    return "a text";
}

std::string Number(double v) {
    return engine::NumberFormat::General(v, 15);
}

}  // namespace

SaveSchema& SaveSchema::Current() {
    if (!sCurrent) {
        sCurrent = new SaveSchema();
        engine::context::AtEndOnce(sMark, [] {
            delete sCurrent;
            // Without the reset, the next Current would return the deleted schema instead of
            // making an empty one.
            sCurrent = nullptr;
        });
    }
    return *sCurrent;
}

void SaveSchema::Declare(std::string_view key, SaveKeyKind kind) {
    auto& keys = Current().keys;
    if (keys.find(key) == keys.end()) keys.emplace(std::string(key), SaveKeyRule{kind, {}});
}

void SaveSchema::DeclareRange(std::string_view key, SaveKeyKind kind, SaveKeyRange range) {
    Declare(key, kind);
    // Declare has just ensured the key exists, so find cannot miss. A key already declared keeps
    // its first kind but takes the new range: declared Int, then ranged as Float 0..1, it stays
    // Int with 0..1.
    Current().keys.find(key)->second.range = range;
}

std::string SaveSchema::Check(const engine::PrefsEntry& entry) const {
    // The printable form is for messages only; the lookup uses the raw key.
    const std::string key = engine::log::Printable(entry.key);
    auto it = keys.find(entry.key);
    if (it == keys.end())
        return fmt::format("key {} is not one this version of the game keeps", key);
    const SaveKeyRule& rule = it->second;
    const engine::PrefsValue& v = entry.value;
    // The match is exact, with no conversion: a Long key accepts the text "42" but refuses the
    // integer 42. The std::get calls below depend on this, as they throw on another type.
    const bool typeOk = (rule.kind == SaveKeyKind::Int || rule.kind == SaveKeyKind::Bool)
                            ? std::holds_alternative<int32_t>(v)
                        : rule.kind == SaveKeyKind::Float ? std::holds_alternative<float>(v)
                                                          : std::holds_alternative<std::string>(v);
    if (!typeOk)
        return fmt::format("key {} holds {} where {} is expected", key, HeldName(v),
                           EntryName(rule.kind));
    double number = 0;
    switch (rule.kind) {
        case SaveKeyKind::Int:
            number = std::get<int32_t>(v);
            break;
        case SaveKeyKind::Bool:
            if (std::get<int32_t>(v) != 0 && std::get<int32_t>(v) != 1)
                return fmt::format("key {} holds {}, which is neither 1 nor 0", key,
                                   std::get<int32_t>(v));
            // Bool and Text return from inside the switch, so a range declared for such a key is
            // not consulted.
            return {};
        case SaveKeyKind::Float:
            number = std::get<float>(v);
            break;
        case SaveKeyKind::Double:
            if (!engine::NumberFormat::TryParseDouble(std::get<std::string>(v), number))
                return fmt::format("key {} holds \"{}\", which is not a number", key,
                                   engine::log::Printable(std::get<std::string>(v)));
            break;
        case SaveKeyKind::Long: {
            int64_t whole = 0;
            if (!engine::NumberFormat::TryParseInt64(std::get<std::string>(v), whole))
                return fmt::format("key {} holds \"{}\", which is not a whole number", key,
                                   engine::log::Printable(std::get<std::string>(v)));
            // Limits are doubles, so the integer is compared as one, which is exact up to 2^53 in
            // magnitude.
            number = static_cast<double>(whole);
            break;
        }
        case SaveKeyKind::Text:
            return {};
    }
    // Both limits are allowed: with 0..100, 100 passes and 101 is reported as outside. Without a
    // range, a value that got this far passes.
    if (rule.range && !rule.range->Contains(number))
        return fmt::format("key {} holds {}, outside {}..{}", key, Number(number),
                           Number(rule.range->min), Number(rule.range->max));
    return {};
}
