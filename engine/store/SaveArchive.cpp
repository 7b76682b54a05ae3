/*
 * Turns a set of preference entries into a portable save and back, in two forms that share one
 * JSON document. Writing builds the body, checksums its compact dump, then either lays it out as a
 * readable file or deflates it, encodes it as base64url and wraps it in a version prefix and a
 * second checksum. Reading picks the form from the first characters, undoes the text wrapping if
 * there is any, and passes the JSON through one common reader. That reader checks game, format and
 * checksum before it looks at any entry. Failures come back as false with a sentence in `why`, and
 * `out` may then be partly filled.
 */
#include "engine/store/SaveArchive.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

#include <fmt/format.h>
#include <zlib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A document larger than this once inflated is not a save of ours (a few hundred keys take a
// few kilobytes); the bound keeps a crafted text from filling the memory.
constexpr size_t kMaxInflated = 8u << 20;
// Keys and texts quoted in a refusal are cut to this many characters.
constexpr size_t kMaxQuoted = 60;

// Starts from zlib's initial value and feeds each piece into the running sum, so the pieces give
// the same result as one call. Empty input gives 0.
uint32_t Crc32(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes the length as uInt; a save is far below that, but a long paste may not be.
    while (!bytes.empty()) {
        const size_t n = std::min<size_t>(bytes.size(), 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n));
        bytes.remove_prefix(n);
    }
    return static_cast<uint32_t>(crc);
}

// The zero padding matters: ReadText expects exactly eight digits after the last dot. 0x1a becomes
// "0000001a". Checksums are compared as text, so upper-case digits do not match.
std::string Hex8(uint32_t v) {
    return fmt::format("{:08x}", v);
}

std::string Quoted(std::string_view text) {
    std::string shown = log::Printable(text.substr(0, kMaxQuoted));
    if (text.size() > kMaxQuoted) shown += "…";
    return "\"" + shown + "\"";
}

// The order must agree with the ranges in Base64UrlDecode. The alphabet has no '.', which lets
// ReadText find the checksum by the last dot.
constexpr char kBase64Url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Three bytes become four characters, without '=' padding: one leftover byte gives two characters,
// two give three. The single byte "M" (77) gives the indexes 19 and 16, hence "TQ".
std::string Base64UrlEncode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts through uint8_t keep a byte above 127 from being sign-extended where char is
        // signed, which would overwrite the neighbouring bits.
        uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                     uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out.push_back(kBase64Url[(v >> s) & 63]);
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out.push_back(kBase64Url[(v >> 18) & 63]);
        out.push_back(kBase64Url[(v >> 12) & 63]);
        if (rest == 2) out.push_back(kBase64Url[(v >> 6) & 63]);
    }
    return out;
}

// Collects six bits a character in `acc` and emits a byte once eight are waiting. "TQ" gives 19 *
// 64 + 16 = 1232 with 12 bits; shifted right by 4 that is 77, "M", and the four spare bits are
// dropped. Old high bits may fall off `acc`, since fewer than eight are still needed before each
// shift.
bool Base64UrlDecode(std::string_view text, std::string& out) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '-') return 62;
        if (c == '_') return 63;
        return -1;
    };
    // A lone character after the groups of four holds six bits, too few for a byte, so no encoder
    // output has this length.
    if (text.size() % 4 == 1) return false;
    out.clear();
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        const int v = value(c);
        if (v < 0) return false;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    return true;
}

// compressBound gives room for the worst case; compress2 then lowers `size` to the bytes really
// written. An empty result means failure, as even empty input packs to a few bytes.
std::string Deflate(std::string_view bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

// Unpacks through a fixed buffer because the unpacked size is not known beforehand. Leaving the
// loop by any path still reaches inflateEnd, which releases zlib's state.
bool Inflate(std::string_view bytes, std::string& out) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    out.clear();
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - zs.avail_out);
        // Checked after every chunk, so `out` exceeds the bound by at most one chunk before the
        // loop stops. The error code also makes the final test fail if the stream had just ended.
        if (out.size() > kMaxInflated) rc = Z_MEM_ERROR;
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // the input ended early
    }
    inflateEnd(&zs);
    // Both halves are needed: the first refuses a stream that was cut short, the second refuses
    // extra bytes after its end.
    return rc == Z_STREAM_END && zs.avail_in == 0;
}

// For human readers of the file: loading takes the time from "exportedUnix", though this text is
// covered by the checksum too.
std::string IsoUtc(double unixSeconds) {
    const CivilTime t = WallClock::Civil(unixSeconds);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", t.year, t.month, t.day, t.hour,
                       t.minute, t.second);
}

// JSON has no NaN or infinity, so both are written as null and ReadEntry brings both back as NaN.
// A finite float is widened to double, which converts back to the same float.
Json EntryJson(const PrefsValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return Json::array({"int", *i});
    if (const auto* f = std::get_if<float>(&value))
        return std::isfinite(*f) ? Json::array({"float", *f}) : Json::array({"float", nullptr});
    return Json::array({"text", std::get<std::string>(value)});
}

// Everything but the checksum, in the order the file lists it.
Json Body(const SaveArchive& a) {
    // The ordered JSON type keeps insertion order, and the checksum depends on that order. If a
    // key occurs twice, the later value replaces the earlier one.
    Json entries = Json::object();
    for (const PrefsEntry& e : a.entries) entries[e.key] = EntryJson(e.value);
    return Json{{"game", a.game},
                {"format", a.format},
                {"exported", IsoUtc(a.exportedUnix)},
                {"exportedUnix", static_cast<int64_t>(std::floor(a.exportedUnix))},
                {"entries", std::move(entries)}};
}

// Expects a body without its "checksum" field. Hashing the compact dump makes spaces and line
// breaks irrelevant, but renaming, reordering or adding a field changes the result.
std::string BodyChecksum(const Json& body) {
    return "crc32:" + Hex8(Crc32(body.dump()));
}

// Brings a document of an older format to the next one. Format 1 is the first, so there is
// nothing to bring forward yet: when format N + 1 comes, the step from N goes here, and every
// older document climbs the steps one by one up to the current format.
bool MigrateOneStep(Json& /*body*/, int64_t from, std::string& why) {
    why = fmt::format("the save's format {} has no migration", from);
    return false;
}

// One bad entry makes ReadJson refuse the whole save. `out.key` is set before the value is
// checked, so `out` counts only when this returns true.
bool ReadEntry(const std::string& key, const Json& item, PrefsEntry& out, std::string& why) {
    const std::string quoted = Quoted(key);
    if (!item.is_array() || item.size() != 2 || !item[0].is_string()) {
        why = "entry " + quoted + " is not a [type, value] pair";
        return false;
    }
    const std::string& type = item[0].get_ref<const std::string&>();
    const Json& v = item[1];
    out.key = key;
    if (type == "int") {
        // The last test catches unsigned values that wrap when read as int64_t:
        // 18446744073709551615 would read as -1 and pass both bounds. A number written as 2.0 is
        // refused, since it parses as a floating-point value.
        if (v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
            v.get<int64_t>() <= std::numeric_limits<int32_t>::max() &&
            !(v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT32_MAX))) {
            out.value = static_cast<int32_t>(v.get<int64_t>());
            return true;
        }
        why = "entry " + quoted + " is an int entry whose value is not a 32-bit integer";
        return false;
    }
    if (type == "float") {
        if (v.is_null()) {
            out.value = std::numeric_limits<float>::quiet_NaN();
            return true;
        }
        // Whole numbers are accepted too, so 3 reads as 3.0f. The bound is tested in double before
        // narrowing: 1e39 is refused rather than converted out of range.
        if (v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max()) {
            out.value = static_cast<float>(v.get<double>());
            return true;
        }
        why = "entry " + quoted + " is a float entry whose value is not a 32-bit float";
        return false;
    }
    if (type == "text") {
        if (v.is_string()) {
            out.value = v.get<std::string>();
            return true;
        }
        why = "entry " + quoted + " is a text entry whose value is not a text";
        return false;
    }
    why = "entry " + quoted + " has the unknown type " + Quoted(type);
    return false;
}

bool ReadJson(std::string_view text, std::string_view game, SaveArchive& out, std::string& why) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        why = "the save file is damaged or cut short (it is not well-formed JSON)";
        return false;
    }
    if (!doc.is_object() || !doc.contains("game") || !doc["game"].is_string() ||
        !doc.contains("format")) {
        why = "this is not a save of " + std::string(game) + " (a JSON document of another kind)";
        return false;
    }
    const std::string& named = doc["game"].get_ref<const std::string&>();
    if (named != game) {
        why = "this is a save of " + Quoted(named) + ", not of " + std::string(game);
        return false;
    }
    if (!doc["format"].is_number_integer() || doc["format"].get<int64_t>() < 1) {
        why = "the save's format version is not a whole number from 1 up";
        return false;
    }
    const int64_t format = doc["format"].get<int64_t>();
    // Tested before the checksum, so a save from a later format is reported as newer even if that
    // format computes its checksum differently.
    if (format > SaveArchive::kFormat) {
        why = fmt::format(
            "this save was made by a newer version of {} (format {}; this version reads formats "
            "up to {})",
            game, format, SaveArchive::kFormat);
        return false;
    }
    if (!doc.contains("checksum") || !doc["checksum"].is_string()) {
        why = "the save file has no checksum";
        return false;
    }
    // Must be a copy, because the erase below destroys the field. The erase has to precede the
    // hash, which was made over the body without it.
    const std::string checksum = doc["checksum"].get<std::string>();
    doc.erase("checksum");
    if (BodyChecksum(doc) != checksum) {
        why = "the save file is damaged: its checksum does not match its contents";
        return false;
    }
    // Runs after the checksum test because a migration changes the body that was hashed. With a
    // current format of 3, a format 1 document would take steps 1 and 2.
    for (int64_t f = format; f < SaveArchive::kFormat; ++f)
        if (!MigrateOneStep(doc, f, why)) return false;

    // The conditional yields a temporary, which the const reference keeps alive. A missing field
    // becomes null and fails the number test.
    const Json& when = doc.contains("exportedUnix") ? doc["exportedUnix"] : Json();
    if (!when.is_number() || !WallClock::InRange(when.get<double>())) {
        why = "the save's export time is missing or not a time between the years 2000 and 9999";
        return false;
    }
    if (!doc.contains("entries") || !doc["entries"].is_object()) {
        why = "the save file has no entries";
        return false;
    }
    out.game = named;
    // The current format, not the one read: the entries have been migrated by now.
    out.format = SaveArchive::kFormat;
    out.exportedUnix = when.get<double>();
    out.entries.clear();
    for (const auto& [key, item] : doc["entries"].items()) {
        PrefsEntry entry;
        if (!ReadEntry(key, item, entry, why)) return false;
        out.entries.push_back(std::move(entry));
    }
    // Files may list entries in any order; callers get them by key, as the store's own listing
    // does.
    std::sort(out.entries.begin(), out.entries.end(),
              [](const PrefsEntry& a, const PrefsEntry& b) { return a.key < b.key; });
    return true;
}

bool ReadText(std::string_view text, std::string_view game, SaveArchive& out, std::string& why) {
    // "GS" + the text form's version + "."
    size_t digits = 2;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // Read has already matched "GS", so scanning starts at index 2. For "GS12.abc" `digits` ends
    // at 4 and the prefix is the first five characters; no digit, or no dot after them, is
    // refused.
    if (digits == 2 || digits >= text.size() || text[digits] != '.') {
        why = "this is not a save text of " + std::string(game) + " (it lacks the \"" +
              std::string(SaveArchive::kTextPrefix) + "\" prefix)";
        return false;
    }
    if (text.substr(0, digits + 1) != SaveArchive::kTextPrefix) {
        why = fmt::format(
            "this save text was made by a newer version of {} (it starts with \"{}\"; this "
            "version reads \"{}\")",
            game, text.substr(0, digits + 1), SaveArchive::kTextPrefix);
        return false;
    }
    std::string_view rest = text.substr(digits + 1);
    // In "TQ.0000001a" the dot is at 2 and 11 - 2 - 1 leaves the eight checksum digits.
    const size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos || rest.size() - dot - 1 != 8) {
        why = "the save text is cut short (its checksum is missing)";
        return false;
    }
    const std::string_view data = rest.substr(0, dot);
    // The sum covers the encoded characters, so a typing or copying error is found before anything
    // is unpacked. The JSON inside still has its own checksum to pass.
    if (Hex8(Crc32(data)) != rest.substr(dot + 1)) {
        why = "the save text is damaged or cut short: its checksum does not match";
        return false;
    }
    std::string packed, json;
    if (!Base64UrlDecode(data, packed) || !Inflate(packed, json)) {
        why = "the save text is damaged (it does not unpack)";
        return false;
    }
    return ReadJson(json, game, out, why);
}

}  // namespace

std::string SaveArchive::ToFile() const {
    const Json body = Body(*this);
    // One entry a line, so the file reads (and compares) well; the checksum does not depend on
    // the layout.
    std::string text = "{\n";
    for (const auto& [field, value] : body.items()) {
        // Held back to be written one per line below. Body lists this field last, so the file
        // keeps the hashed field order, which ReadJson needs to reproduce the checksum.
        if (field == "entries") continue;
        text += " " + Json(field).dump() + ": " + value.dump() + ",\n";
    }
    text += " \"entries\": {";
    const Json& entries = body["entries"];
    bool first = true;
    for (const auto& [key, value] : entries.items()) {
        text += first ? "\n" : ",\n";
        first = false;
        text += "  " + Json(key).dump() + ": " + value.dump(-1, ' ', false);
    }
    // With no entries `first` is still true and the braces close on the same line, as "{},".
    text += first ? "},\n" : "\n },\n";
    text += " \"checksum\": " + Json(BodyChecksum(body)).dump() + "\n}\n";
    return text;
}

std::string SaveArchive::ToText() const {
    Json doc = Body(*this);
    // The right side of an assignment is evaluated first, so the hash is taken before the
    // "checksum" field exists in `doc`.
    doc["checksum"] = BodyChecksum(doc);
    const std::string data = Base64UrlEncode(Deflate(doc.dump()));
    return std::string(kTextPrefix) + data + "." + Hex8(Crc32(data));
}

bool SaveArchive::Read(std::string_view input, std::string_view game, SaveArchive& out,
                       std::string& why) {
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!input.empty() && space(input.front())) input.remove_prefix(1);
    while (!input.empty() && space(input.back())) input.remove_suffix(1);
    if (input.empty()) {
        why = "the save is empty";
        return false;
    }
    if (input.front() == '{') return ReadJson(input, game, out, why);
    // White space is removed everywhere in the text form, so a text wrapped over several lines by
    // a mail or chat program still reads. The JSON form is only trimmed at its ends, because
    // spaces inside its strings are data.
    if (input.substr(0, 2) == "GS") {
        std::string text;
        for (char c : input)
            if (!space(c)) text.push_back(c);
        return ReadText(text, game, out, why);
    }
    why =
        "this is not a save of " + std::string(game) + " (neither its file form nor its text form)";
    return false;
}

}  // namespace engine
