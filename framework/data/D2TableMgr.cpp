/*
 * Turns tab-separated text into a D2Table, one row of column name to cell text for each data line.
 * LoadTable unwraps the asset and passes its text to LoadTableByText, which splits it into lines,
 * takes the column names from the header line and then builds rows from the first data line on.
 * The header must come before any data line, otherwise the load stops with an error and an empty
 * table. Bad or duplicate rows are logged and skipped while the rest still load.
 */
#include "framework/data/D2TableMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "framework/data/ParseValue.h"

#include <vector>

namespace {

// Keeps empty pieces, so columns stay aligned: "a\t\tb" split at tabs gives "a", "" and "b". The
// pieces are views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

D2Table D2TableMgr::LoadTable(const std::shared_ptr<const engine::TextAsset>& asset, int headerLine,
                              int firstDataLine) {
    if (!asset) return {};
    return LoadTableByText(asset->name(), asset->text(), headerLine, firstDataLine);
}

D2Table D2TableMgr::LoadTableByText(std::string_view name, std::string_view text, int headerLine,
                                    int firstDataLine) {
    D2Table result;
    std::vector<std::string_view> lines = Split(text, '\n');
    // Happens before numbering, so headerLine and firstDataLine count non-empty lines only. A line
    // of blanks survives this, takes a number and is skipped in the loop.
    std::erase_if(lines, [](std::string_view l) { return l.empty(); });
    if (lines.empty()) return result;

    std::vector<std::string> header;
    bool haveHeader = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string_view line = lines[i];
        if (engine::text::Trim(line).empty()) continue;
        if (number == headerLine) {
            std::vector<std::string_view> cells = Split(line, '\t');
            if (cells.empty()) {
                engine::LogError("ParseTable fieldCnt <= 0, name:{}", name);
                return result;
            }
            header.clear();
            for (std::string_view c : cells) header.emplace_back(engine::text::Trim(c));
            haveHeader = true;
            continue;
        }
        if (number < firstDataLine) continue;
        if (!haveHeader) {
            engine::LogError("ParseTable fieldCnt null(fieldLine: {}), name: {}", headerLine, name);
            return result;
        }
        std::vector<std::string_view> cells = Split(line, '\t');
        // A lone cell counts as a blank row only when the header has more columns, so
        // single-column tables still load.
        if (cells.size() < 2 && cells.size() < header.size()) {
            engine::LogWarning("这是一个空行,表:{} , 行:{}", name, number);
            continue;
        }
        D2Row row;
        // The header decides the columns: missing cells become empty strings and surplus cells are
        // dropped.
        for (size_t col = 0; col < header.size(); ++col)
            row[header[col]] =
                col < cells.size() ? std::string(engine::text::Trim(cells[col])) : std::string();
        const std::string key(cells[0]);
        // The first row with a key wins; later ones are logged and dropped.
        if (result.Contains(key)) {
            engine::LogError(
                "ParseTable error: an item with the same key has already been added. "
                "name:{}, key:{}, line:{}",
                name, key, number);
            continue;
        }
        result.TryAdd(key, std::move(row));
    }
    return result;
}
