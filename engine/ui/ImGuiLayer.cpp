#include "engine/ui/ImGuiLayer.h"

#include "engine/input/Input.h"
#include "engine/ui/GUI.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Gpu.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLocator.h"
#include "engine/ui/GlyphSet.h"
#include "engine/ui/UIRenderer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace engine {

namespace {

struct State {
    bool initialized = false;
    bool windowed = false;
    bool inFrame = false;
    SDL_Window* window = nullptr;
    std::optional<Vector2> pointer;
    bool pointerDown = false;
    // Windowed fonts: where they are, and the characters the atlas holds beyond the fixed ranges.
    FontPaths fontPaths;
    float dpiScale = 1;
    GlyphSet glyphs;
    std::vector<uint16_t> glyphRanges;  // read by the atlas while it builds
    bool glyphsGrew = false;
    RenderStats lastFrame;
    // ImGui keeps one current context for the process: an overlay made inside a nested engine
    // context makes its own current and gives the outer one back when it goes.
    ImGuiContext* context = nullptr;
    ImGuiContext* outer = nullptr;
};
StateSlot<State> sState;

static_assert(sizeof(ImWchar) == sizeof(uint16_t), "glyph ranges are 16-bit");

const ImWchar* AsImGuiRanges(const std::vector<uint16_t>& ranges) {
    return reinterpret_cast<const ImWchar*>(ranges.data());
}

// Builds the atlas anew from the located fonts and the glyph set.
void LoadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    const FontPaths& paths = sState->fontPaths;
    float dpiScale = sState->dpiScale;
    float pixels = ImGuiLayer::FontPixels * dpiScale;
    ImFont* latin = nullptr;
    if (!paths.latin.empty())
        latin = io.Fonts->AddFontFromFileTTF(paths.latin.c_str(), pixels, nullptr,
                                             AsImGuiRanges(GlyphSet::FixedRanges()));
    if (!latin) {
        if (!paths.latin.empty())
            LogWarning("Font {} cannot be read; using the built-in font", paths.latin);
        ImFontConfig config;
        config.SizePixels = pixels;
        io.Fonts->AddFontDefault(&config);
    }
    if (!paths.cjk.empty() && !sState->glyphs.empty()) {
        ImFontConfig merge;
        merge.MergeMode = true;
        sState->glyphRanges = sState->glyphs.Ranges();
        if (!io.Fonts->AddFontFromFileTTF(paths.cjk.c_str(), pixels, &merge,
                                          AsImGuiRanges(sState->glyphRanges)))
            LogWarning("Font {} cannot be read; Chinese text shows as missing glyphs", paths.cjk);
    }
    io.FontGlobalScale = 1.f / dpiScale;
}

// The texts the game ships, so their characters are in the first atlas.
void CollectShippedGlyphs(GlyphSet& glyphs) {
    const std::filesystem::path& root = Resources::Root();
    for (const char* folder : {"refdata", "ui", "Cfg"}) glyphs.AddFilesUnder(root / folder);
}

void CommonSetup() {
    IMGUI_CHECKVERSION();
    sState->outer = ImGui::GetCurrentContext();
    sState->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(sState->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // A press on an overlay button or on the interface is not a tap on the scene (camera drag,
    // intro skip, clicks).
    Input::SetPointerOverUIPredicate([](Vector2 position) {
        return GUI::IsPointerOverControl() || EventSystem::IsPointerOverUI(position);
    });
}

}  // namespace

bool ImGuiLayer::InitWindowed(SDL_Window* window, void* glContext) {
    if (sState->initialized) Shutdown();
    CommonSetup();
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    sState->dpiScale = ww > 0 && dw > ww ? static_cast<float>(dw) / static_cast<float>(ww) : 1.f;
    sState->fontPaths = FontLocator::FindAll();
    CollectShippedGlyphs(sState->glyphs);
    LoadFonts();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) ||
        !ImGui_ImplOpenGL3_Init("#version 300 es")) {
        LogError("The ImGui back ends cannot start on this window");
        ImGui::DestroyContext(sState->context);
        ImGui::SetCurrentContext(sState->outer);
        *sState = State{};
        return false;
    }
    // The back end uploads the atlas on its first frame; the pixels are kept for that.
    sState->initialized = true;
    sState->windowed = true;
    sState->window = window;
    UIRenderer::SetGpuAvailable(true);
    return true;
}

void ImGuiLayer::InitHeadless() {
    if (sState->initialized) Shutdown();
    CommonSetup();
    ImGuiIO& io = ImGui::GetIO();
    ImFontConfig config;
    config.SizePixels = FontPixels;
    io.Fonts->AddFontDefault(&config);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);  // the glyph metrics text layout needs
    io.Fonts->ClearTexData();                       // nothing draws, so no pixels are kept
    sState->initialized = true;
    sState->windowed = false;
    // One empty frame, so the host window exists and a scripted press in the first real frame
    // lands on a button.
    BeginFrame(1 / 60.f);
    ImGui::End();
    ImGui::EndFrame();
    sState->inFrame = false;
}

std::unique_ptr<ModuleState> ImGuiLayer::NewContextState() {
    return sState.InstallFresh();
}

void ImGuiLayer::Shutdown() {
    if (!sState->initialized) return;
    ImGui::SetCurrentContext(sState->context);
    if (sState->inFrame) ImGui::EndFrame();
    if (sState->windowed) {
        UIRenderer::ReleaseTextures();
        UIRenderer::SetGpuAvailable(false);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(sState->context);
    ImGui::SetCurrentContext(sState->outer);
    Input::SetPointerOverUIPredicate(nullptr);
    *sState = State{};
}

bool ImGuiLayer::IsInitialized() {
    return sState->initialized;
}
bool ImGuiLayer::IsWindowed() {
    return sState->windowed;
}
bool ImGuiLayer::InFrame() {
    return sState->inFrame;
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (sState->windowed) ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::SetScriptedPointer(Vector2 position, bool down) {
    sState->pointer = position;
    sState->pointerDown = down;
}

void ImGuiLayer::ClearScriptedPointer() {
    sState->pointer.reset();
    sState->pointerDown = false;
}

void ImGuiLayer::BeginFrame(float deltaTime) {
    if (!sState->initialized) return;
    if (sState->inFrame) EndFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (sState->windowed) {
        if (sState->glyphsGrew) {
            // A text of the last frame showed characters the atlas lacked: build it again with
            // them, between frames as the atlas must be.
            sState->glyphsGrew = false;
            LoadFonts();
            ImGui_ImplOpenGL3_DestroyFontsTexture();
            ImGui_ImplOpenGL3_CreateFontsTexture();
        }
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
    } else {
        io.DisplaySize =
            ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    }
    // The pointer is the engine's in a window too, where the back end would read the device
    // alone: scripted input and the bot press the overlay's buttons like the mouse does, and a
    // press and release in one frame still count as a click. The input measures drawable
    // pixels, ImGui window points.
    const Vector2 p = Input::pointerPosition();
    const ImVec2 scale = io.DisplayFramebufferScale;
    io.MousePos = ImVec2(scale.x > 0 ? p.x / scale.x : p.x, scale.y > 0 ? p.y / scale.y : p.y);
    io.MouseDown[0] = Input::GetPointer();
    if (sState->pointer) {
        io.MousePos = ImVec2(sState->pointer->x, sState->pointer->y);
        io.MouseDown[0] = sState->pointerDown;
    }
    io.DeltaTime = deltaTime > 0 ? deltaTime : 1.f / 60.f;
    ImGui::NewFrame();
    sState->inFrame = true;

    // The host of the GUI helpers: the whole display, invisible, behind every ImGui window.
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##gui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleVar(2);
    // The retained interface goes under every ImGui window, in one pass.
    if (sState->windowed) UIRenderer::Draw(ImGui::GetBackgroundDrawList());
}

void ImGuiLayer::NoteText(std::string_view utf8) {
    if (sState->windowed && sState->glyphs.AddText(utf8)) sState->glyphsGrew = true;
}

size_t ImGuiLayer::ExtraGlyphCount() {
    return sState->glyphs.size();
}

const RenderStats& ImGuiLayer::LastFrameStats() {
    return sState->lastFrame;
}

void ImGuiLayer::EndFrame() {
    if (!sState->inFrame) return;
    ImGui::End();
    ImGui::Render();
    sState->inFrame = false;
    if (sState->windowed) {
        ImDrawData* data = ImGui::GetDrawData();
        sState->lastFrame = {};
        for (int i = 0; i < data->CmdListsCount; ++i)
            sState->lastFrame.drawCalls += data->CmdLists[i]->CmdBuffer.Size;
        sState->lastFrame.triangles = data->TotalIdxCount / 3;
        ImGui_ImplOpenGL3_RenderDrawData(data);
        // The atlas is on the GPU once a frame began; its CPU copies are not needed after that
        // (the atlas is unlocked again only now).
        ImFontAtlas* fonts = ImGui::GetIO().Fonts;
        if (fonts->TexPixelsAlpha8 || fonts->TexPixelsRGBA32) fonts->ClearTexData();
        // The packaged back end is built for desktop GL and also touches polygon mode and
        // primitive restart, which OpenGL ES lacks; the errors are expected and harmless, so
        // they are dropped instead of being blamed on the next caller.
        gpu::DiscardErrors();
    }
}

}  // namespace engine
