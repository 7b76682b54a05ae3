/*
 * Turns a web query into command-line style options: the text is cut at '&' and at the first '=',
 * and only then is each piece decoded. An encoded %26 or %3D therefore stays inside its name or
 * value.
 */
#include "app/QueryString.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '%' not followed by two hex digits stays as it is, as browsers leave it.
std::string Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            // '+' becomes a space here, while a literal plus arrives as %2B.
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A; a cut-off "%4" fails the length test and
            // is copied unchanged.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> QueryToArguments(std::string_view query) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    if (auto hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
    std::vector<std::string> args;
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view part = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (part.empty()) continue;
        size_t eq = part.find('=');
        std::string name = Decode(part.substr(0, eq));
        if (name.empty()) continue;
        std::string arg = "--" + name;
        // "a=" gives "--a=", but "a" gives "--a"; "a=b=c" keeps "b=c" as its value.
        if (eq != std::string_view::npos) arg += "=" + Decode(part.substr(eq + 1));
        args.push_back(std::move(arg));
    }
    return args;
}
