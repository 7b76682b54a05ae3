/*
 * Text passes to and from the system clipboard through SDL on the desktop, through the page's own
 * functions in the browser, or through a string kept here when SDL has no video. On the desktop a
 * callback runs before the call returns. In the browser the callback is parked in a slot of
 * gClipboard, a JavaScript function is started, and the page later calls one of the exported
 * gs_web functions, which takes the callback out of its slot and runs it. File download and file
 * picking work in the browser alone, and picking uses the same path of slot and answer.
 */
#include "engine/platform/Clipboard.h"

#include "engine/core/Log.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// Each pending slot holds one callback for its kind of request, and a newer request replaces one
// still waiting. Only the browser branches fill these slots.
struct ClipboardState {
    // Without a window there is no system clipboard: the process keeps its own.
    std::string own;
    // Tells a clipboard nobody has written to from one holding a text of no length; RequestText
    // answers nothing only in the first case.
    bool hasOwn = false;
    std::function<void(std::optional<std::string>)> pendingPaste;
    std::function<void(std::optional<std::string>)> pendingPick;
    std::function<void(bool)> pendingCopy;
};
StateSlot<ClipboardState> gClipboard;

// Asked anew on each call, so the answer follows SDL's video subsystem, which SDL's clipboard
// functions depend on.
bool HasSystemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

#ifdef __EMSCRIPTEN__
// The slot is emptied before the callback runs, so the callback may start another request and park
// a new function there. A null pointer becomes no value; other text is copied into a string, which
// lets the caller free the buffer afterwards.
void Deliver(std::function<void(std::optional<std::string>)>& slot, const char* text) {
    auto done = std::exchange(slot, nullptr);
    if (!done) return;
    done(text ? std::optional<std::string>(text) : std::nullopt);
}

// clang-format off
EM_JS(void, PageWriteClipboard, (const char* text), {
    const value = UTF8ToString(text);
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
        console.warn("The page's clipboard cannot be written here");
        Module._gs_web_clipboard_written(0);
        return;
    }
    navigator.clipboard.writeText(value).then(
        function() { Module._gs_web_clipboard_written(1); },
        function(e) {
            console.warn("The clipboard refused the text: " + e);
            Module._gs_web_clipboard_written(0);
        });
});
// Every path ends in one answer, also when the page has no clipboard or the read is refused, so
// the parked callback does not wait forever.
EM_JS(void, PageReadClipboard, (), {
    const answer = function(text) {
        // The text is copied into newly allocated program memory, and the exported function that
        // receives the pointer frees it. Zero stands for no text.
        const ptr = text == null ? 0 : stringToNewUTF8(text);
        Module._gs_web_clipboard_text(ptr);
    };
    if (!navigator.clipboard || !navigator.clipboard.readText) {
        answer(null);
        return;
    }
    navigator.clipboard.readText().then(
        answer, function(e) {
            console.warn("The clipboard cannot be read: " + e);
            answer(null);
        });
});
// Clicks a temporary link to an in-memory blob. The blob's address is released only after ten
// seconds, because the browser may still be reading it when the click returns.
EM_JS(void, PageDownload, (const char* name, const char* text), {
    const blob = new Blob([UTF8ToString(text)], {
        type:
            "application/json"
    });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(
        function() { URL.revokeObjectURL(link.href); }, 10000);
});
// The hidden input stays in the document until an answer removes it. If the page supplies
// gsPickFile, that function gets the input in place of the click, and the listeners set here still
// deliver the result. A file of exactly 16 * 1024 * 1024 bytes is still read.
EM_JS(void, PagePickFile, (), {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = ".json,.txt,application/json,text/plain";
    input.style.display = "none";
    const answer = function(text) {
        const ptr = text == null ? 0 : stringToNewUTF8(text);
        Module._gs_web_picked_file(ptr);
        input.remove();
    };
    input.addEventListener(
        "change", function() {
            const file = input.files && input.files[0];
            if (!file) {
                answer(null);
                return;
            }
            // A save is a few kilobytes; a large file is not one and is not read.
            if (file.size > 16 * 1024 * 1024) {
                answer("");
                return;
            }
            file.text().then(
                answer, function() { answer(null); });
        });
    input.addEventListener(
        "cancel", function() { answer(null); });
    document.body.appendChild(input);
    if (Module.gsPickFile)
        Module.gsPickFile(input);
    else
        input.click();
});
// clang-format on
#endif

}  // namespace

void Clipboard::SetText(const std::string& text, std::function<void(bool)> done) {
#ifdef __EMSCRIPTEN__
    // Parked before the page is asked, because without clipboard support the page answers inside
    // the call itself. The text need only live during the call, since PageWriteClipboard first
    // copies it into a JavaScript string.
    gClipboard->pendingCopy = std::move(done);
    PageWriteClipboard(text.c_str());
#else
    bool ok = true;
    if (HasSystemClipboard()) {
        ok = SDL_SetClipboardText(text.c_str()) == 0;
        if (!ok) LogWarning("The clipboard refused the text: {}", SDL_GetError());
    } else {
        gClipboard->own = text;
        gClipboard->hasOwn = true;
    }
    if (done) done(ok);
#endif
}

void Clipboard::RequestText(std::function<void(std::optional<std::string>)> done) {
#ifdef __EMSCRIPTEN__
    gClipboard->pendingPaste = std::move(done);
    PageReadClipboard();
#else
    if (HasSystemClipboard()) {
        std::optional<std::string> text;
        // Checked first so that an empty clipboard gives no value instead of a text of no length.
        if (SDL_HasClipboardText()) {
            char* raw = SDL_GetClipboardText();
            if (raw) text = std::string(raw);
            // SDL hands over ownership of the buffer, so it is released with SDL's own function
            // once the string has its copy.
            SDL_free(raw);
        }
        done(std::move(text));
        return;
    }
    // Unlike SetText, the desktop paths here call the callback without testing it, so it must not
    // be empty.
    done(gClipboard->hasOwn ? std::optional<std::string>(gClipboard->own) : std::nullopt);
#endif
}

std::unique_ptr<ModuleState> Clipboard::NewContextState() {
    return gClipboard.InstallFresh();
}

bool FileTransfer::CanPick() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

bool FileTransfer::Offer(const std::string& fileName, const std::string& text) {
#ifdef __EMSCRIPTEN__
    PageDownload(fileName.c_str(), text.c_str());
    return true;
#else
    (void)fileName;
    (void)text;
    return false;
#endif
}

void FileTransfer::Pick(std::function<void(std::optional<std::string>)> done) {
#ifdef __EMSCRIPTEN__
    gClipboard->pendingPick = std::move(done);
    PagePickFile();
#else
    done(std::nullopt);
#endif
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page's answers (null: nothing, or not allowed), in memory the page allocated for us.
extern "C" EMSCRIPTEN_KEEPALIVE void gs_web_clipboard_text(char* text) {
    engine::Deliver(engine::gClipboard->pendingPaste, text);
    std::free(text);
}
// Only JavaScript calls the exported functions, so the keepalive mark is what stops the linker
// from dropping them.
extern "C" EMSCRIPTEN_KEEPALIVE void gs_web_clipboard_written(int ok) {
    if (auto done = std::exchange(engine::gClipboard->pendingCopy, nullptr)) done(ok != 0);
}
extern "C" EMSCRIPTEN_KEEPALIVE void gs_web_picked_file(char* text) {
    engine::Deliver(engine::gClipboard->pendingPick, text);
    std::free(text);
}
#endif
