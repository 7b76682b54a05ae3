#pragma once
// The characters the interface font is built with beyond its fixed Latin and symbol ranges.
// Rasterising every common Chinese character at the interface size costs a 4096² atlas and a
// slow start, while the game's texts use a few dozen; so the set starts from the texts the game
// ships (tables, window templates, string configuration) and grows when a text shows a character
// the atlas lacks. The font layer rebuilds the atlas between frames when the set grew.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

namespace engine {

class GlyphSet {
public:
    /// Whether the fixed ranges already hold the character.
    static bool InFixedRanges(uint32_t codepoint);
    /// The fixed ranges as ImGui wants them: pairs of first and last, ending in 0.
    static const std::vector<uint16_t>& FixedRanges();

    /// Adds every character of the UTF-8 text outside the fixed ranges; true when one was new.
    bool AddText(std::string_view utf8);
    /// Adds the text of every file under the folder (recursively); a missing folder adds none.
    void AddFilesUnder(const std::filesystem::path& folder);

    bool Contains(uint32_t codepoint) const { return mCodepoints.count(codepoint) > 0; }
    bool empty() const { return mCodepoints.empty(); }
    size_t size() const { return mCodepoints.size(); }
    /// The set as ImGui glyph ranges (runs of consecutive characters merged), ending in 0.
    std::vector<uint16_t> Ranges() const;

private:
    std::set<uint32_t> mCodepoints;
};

}  // namespace engine
