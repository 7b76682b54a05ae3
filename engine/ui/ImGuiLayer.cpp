#include "engine/ui/ImGuiLayer.h"

#include "engine/input/Input.h"
#include "engine/ui/GUI.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Gpu.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLocator.h"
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
};
State sState;

// Latin with the symbols the interface uses (arrows, the ∧ ∨ of collapsible menus, shapes).
const ImWchar kLatinRanges[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0x2190, 0x21FF,
                                0x2200, 0x22FF, 0x25A0, 0x25FF, 0};

void LoadFonts(float dpiScale) {
    ImGuiIO& io = ImGui::GetIO();
    FontPaths paths = FontLocator::FindAll();
    float pixels = ImGuiLayer::FontPixels * dpiScale;
    ImFont* latin = nullptr;
    if (!paths.latin.empty())
        latin = io.Fonts->AddFontFromFileTTF(paths.latin.c_str(), pixels, nullptr, kLatinRanges);
    if (!latin) {
        if (!paths.latin.empty())
            LogWarning("Font {} cannot be read; using the built-in font", paths.latin);
        ImFontConfig config;
        config.SizePixels = pixels;
        io.Fonts->AddFontDefault(&config);
    }
    if (!paths.cjk.empty()) {
        ImFontConfig merge;
        merge.MergeMode = true;
        if (!io.Fonts->AddFontFromFileTTF(paths.cjk.c_str(), pixels, &merge,
                                          io.Fonts->GetGlyphRangesChineseSimplifiedCommon()))
            LogWarning("Font {} cannot be read; Chinese text shows as missing glyphs", paths.cjk);
    }
    io.FontGlobalScale = 1.f / dpiScale;
}

void CommonSetup() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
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
    if (sState.initialized) Shutdown();
    CommonSetup();
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    float dpiScale = ww > 0 && dw > ww ? static_cast<float>(dw) / static_cast<float>(ww) : 1.f;
    LoadFonts(dpiScale);
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) ||
        !ImGui_ImplOpenGL3_Init("#version 300 es")) {
        LogError("The ImGui back ends cannot start on this window");
        ImGui::DestroyContext();
        return false;
    }
    sState.initialized = true;
    sState.windowed = true;
    sState.window = window;
    UIRenderer::SetGpuAvailable(true);
    return true;
}

void ImGuiLayer::InitHeadless() {
    if (sState.initialized) Shutdown();
    CommonSetup();
    ImGuiIO& io = ImGui::GetIO();
    ImFontConfig config;
    config.SizePixels = FontPixels;
    io.Fonts->AddFontDefault(&config);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);  // builds the atlas; nothing uploads it
    sState.initialized = true;
    sState.windowed = false;
    // One empty frame, so the host window exists and a scripted press in the first real frame
    // lands on a button.
    BeginFrame(1 / 60.f);
    ImGui::End();
    ImGui::EndFrame();
    sState.inFrame = false;
}

void ImGuiLayer::Shutdown() {
    if (!sState.initialized) return;
    if (sState.inFrame) ImGui::EndFrame();
    if (sState.windowed) {
        UIRenderer::ReleaseTextures();
        UIRenderer::SetGpuAvailable(false);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
    Input::SetPointerOverUIPredicate(nullptr);
    sState = State{};
}

bool ImGuiLayer::IsInitialized() {
    return sState.initialized;
}
bool ImGuiLayer::IsWindowed() {
    return sState.windowed;
}
bool ImGuiLayer::InFrame() {
    return sState.inFrame;
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (sState.windowed) ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::SetScriptedPointer(Vector2 position, bool down) {
    sState.pointer = position;
    sState.pointerDown = down;
}

void ImGuiLayer::ClearScriptedPointer() {
    sState.pointer.reset();
    sState.pointerDown = false;
}

void ImGuiLayer::BeginFrame(float deltaTime) {
    if (!sState.initialized) return;
    if (sState.inFrame) EndFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (sState.windowed) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
    } else {
        io.DisplaySize =
            ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        // Without a window the pointer is the engine's, so scripted input presses buttons too.
        Vector2 p = Input::pointerPosition();
        io.MousePos = ImVec2(p.x, p.y);
        io.MouseDown[0] = Input::GetPointer();
    }
    if (sState.pointer) {
        io.MousePos = ImVec2(sState.pointer->x, sState.pointer->y);
        io.MouseDown[0] = sState.pointerDown;
    }
    io.DeltaTime = deltaTime > 0 ? deltaTime : 1.f / 60.f;
    ImGui::NewFrame();
    sState.inFrame = true;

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
    if (sState.windowed) UIRenderer::Draw(ImGui::GetBackgroundDrawList());
}

void ImGuiLayer::EndFrame() {
    if (!sState.inFrame) return;
    ImGui::End();
    ImGui::Render();
    sState.inFrame = false;
    if (sState.windowed) {
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        // The packaged back end is built for desktop GL and also touches polygon mode and
        // primitive restart, which OpenGL ES lacks; the errors are expected and harmless, so
        // they are dropped instead of being blamed on the next caller.
        gpu::DiscardErrors();
    }
}

}  // namespace engine
