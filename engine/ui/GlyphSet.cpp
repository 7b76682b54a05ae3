/*
 * Collects the characters that texts need beyond the fixed ranges and turns them into range pairs
 * for the font atlas. AddFilesUnder reads whole files and hands them to AddText, which decodes the
 * UTF-8 and keeps unseen characters in the ordered set mCodepoints. Ranges walks that set in
 * order, so its result covers the texts added up to that call.
 */
#include "engine/ui/GlyphSet.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace engine {

namespace {

// Latin with the symbols the interface uses (arrows, the ∧ ∨ of collapsible menus, shapes).
const std::vector<uint16_t> kFixedRanges = {0x0020, 0x00FF, 0x2000, 0x206F, 0x2190, 0x21FF,
                                            0x2200, 0x22FF, 0x25A0, 0x25FF, 0};

// One non-ASCII character from UTF-8; a malformed sequence yields 0 and skips one byte.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // A stray continuation byte, or a sequence the end of the text cuts off, is refused here, so
    // the loop below stays inside the text.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return 0;
    }
    // The mask keeps the lead byte's payload. For E4 B8 AD, extra is 2 and the mask 0x0F, so cp
    // goes 0x4, 0x138, 0x4E2D.
    uint32_t cp = lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Just the lead byte is skipped, because the byte that broke the sequence may itself
            // start a character.
            ++i;
            return 0;
        }
        cp = (cp << 6) | (next & 0x3Fu);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

bool GlyphSet::InFixedRanges(uint32_t codepoint) {
    // Steps by pairs until a first value of 0, so the list needs whole pairs before its
    // terminator.
    for (size_t i = 0; kFixedRanges[i]; i += 2)
        if (codepoint >= kFixedRanges[i] && codepoint <= kFixedRanges[i + 1]) return true;
    return false;
}

const std::vector<uint16_t>& GlyphSet::FixedRanges() {
    return kFixedRanges;
}

bool GlyphSet::AddText(std::string_view utf8) {
    bool added = false;
    for (size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {  // the common case: plain ASCII
            ++i;
            continue;
        }
        uint32_t cp = NextCodepoint(utf8, i);
        // The atlas holds 16-bit characters only.
        if (cp == 0 || cp > 0xFFFF || InFixedRanges(cp)) continue;
        added |= mCodepoints.insert(cp).second;
    }
    return added;
}

void GlyphSet::AddFilesUnder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    // A folder error ends the walk quietly, and what was added before it stays.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        if (ext != ".json" && ext != ".txt") continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        AddText(text);
    }
}

// The open run's last character is at the back. 4E00, 4E01, 4E03 become 4E00, 4E01, 4E03, 4E03, 0;
// an empty set gives just the 0.
std::vector<uint16_t> GlyphSet::Ranges() const {
    std::vector<uint16_t> ranges;
    for (uint32_t cp : mCodepoints) {
        if (!ranges.empty() && ranges.back() + 1u == cp) {
            ranges.back() = static_cast<uint16_t>(cp);
            continue;
        }
        ranges.push_back(static_cast<uint16_t>(cp));
        ranges.push_back(static_cast<uint16_t>(cp));
    }
    ranges.push_back(0);
    return ranges;
}

}  // namespace engine
