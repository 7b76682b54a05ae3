#pragma once
// A save file edited and given a fresh checksum, the way the format computes it (CRC-32 of the
// compact JSON without the checksum field), so that what a test shows refused is the edit
// itself rather than the checksum.
#include <fmt/format.h>
#include <zlib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace gs::test {

inline std::string ResealedSave(const std::string& file,
                                const std::function<void(nlohmann::ordered_json&)>& edit = {}) {
    auto doc = nlohmann::ordered_json::parse(file);
    doc.erase("checksum");
    if (edit) edit(doc);
    const std::string body = doc.dump();
    doc["checksum"] = fmt::format(
        "crc32:{:08x}", crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
    return doc.dump(1);
}

}  // namespace gs::test
