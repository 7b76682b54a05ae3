#pragma once
// A text resource: the file's bytes as UTF-8 text, named after its file without extension.
#include <string>

namespace engine {

class TextAsset {
public:
    TextAsset(std::string name, std::string text)
        : mName(std::move(name)), mText(std::move(text)) {}
    const std::string& name() const { return mName; }
    const std::string& text() const { return mText; }

private:
    std::string mName;
    std::string mText;
};

}  // namespace engine
