#pragma once
// A whole store as one portable document, to move progress between machines and keep backups.
// Two forms carry the same document:
//  - the file form: JSON naming the game, the format version, the export time and every entry
//    with its store type, closed by a checksum over the rest;
//  - the text form, short enough to paste in a chat: "GS1." + the compact JSON deflated and in
//    base64url + "." + the checksum of those characters.
// Reading checks everything the document itself can prove (form, checksum, game, version,
// entry types); whether each key and value suits the game is its caller's business.
#include "engine/store/PrefsBackend.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SaveArchive {
    /// The version this build writes. Older documents are migrated when read; newer ones are
    /// refused, since this build cannot know what their entries mean.
    static constexpr int kFormat = 1;
    /// The text form's prefix; its digit is the text form's own version.
    static constexpr std::string_view kTextPrefix = "GS1.";

    std::string game;
    int format = kFormat;
    /// When it was exported, in Unix seconds (UTC), so that it means the same moment on a
    /// machine in another time zone.
    double exportedUnix = 0;
    /// Ordered by key, no key twice.
    std::vector<PrefsEntry> entries;

    std::string ToFile() const;
    std::string ToText() const;

    /// Reads either form (white space around and inside the text form is ignored, as chat
    /// programs wrap long lines). False with one line saying why when the input is not a sound
    /// document of `game`; `out` is then unspecified.
    static bool Read(std::string_view input, std::string_view game, SaveArchive& out,
                     std::string& why);
};

}  // namespace engine
