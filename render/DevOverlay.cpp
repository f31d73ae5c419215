#include "render/DevOverlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

namespace render {

namespace {

// The time scale slider's range: from stopped to four times as fast.
constexpr float kMinTimeScale = 0.0f;
constexpr float kMaxTimeScale = 4.0f;

bool IsPointerEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return true;
        default:
            return false;
    }
}

bool IsKeyboardEvent(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
}

// The label of an object's line: its name, its tag unless untagged, and whether it is off.
std::string NodeLabel(const SceneNode& node) {
    std::string label = node.name.empty() ? std::string("(unnamed)") : node.name;
    if (node.tag != "Untagged") label += "  [" + node.tag + "]";
    if (!node.activeSelf) label += "  (off)";
    return label;
}

}  // namespace

DevOverlay::DevOverlay(SDL_Window* window, std::vector<DevAction> actions) : actions_(std::move(actions)) {
    for (const DevAction& action : actions_) numbers_.push_back(action.minimum);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // The overlay is a tool for this run only: no imgui.ini in the working folder.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

DevOverlay::~DevOverlay() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void DevOverlay::Toggle() {
    shown_ = !shown_;
    rowsStale_ = true;
    if (!shown_) return;
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i].current) Write([&] { numbers_[i] = std::max(actions_[i].current(), actions_[i].minimum); });
}

bool DevOverlay::HandleEvent(const SDL_Event& event) {
    if (!shown_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    return (io.WantCaptureMouse && IsPointerEvent(event)) || (io.WantCaptureKeyboard && IsKeyboardEvent(event));
}

void DevOverlay::Draw(engine::World& world) {
    if (!shown_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawSceneWindow(world);
    DrawPrefsWindow();
    DrawTimeWindow(world);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DevOverlay::DrawSceneWindow(const engine::World& world) {
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300, 360), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Scene")) {
        for (const SceneNode& root : BuildSceneTree(world)) DrawNode(root);
    }
    ImGui::End();
}

void DevOverlay::DrawNode(const SceneNode& node) {
    ImGui::PushID(node.object);
    bool active = node.activeSelf;
    // The object's enable hooks run at once, between frames, as they would for a call from the game.
    if (ImGui::Checkbox("##active", &active)) node.object->SetActive(active);
    ImGui::SameLine();
    if (!node.activeInHierarchy) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    const bool open = ImGui::TreeNode("node", "%s", NodeLabel(node).c_str());
    if (!node.activeInHierarchy) ImGui::PopStyleColor();
    if (open) {
        for (const std::string& type : node.components) ImGui::BulletText("%s", type.c_str());
        for (const SceneNode& child : node.children) DrawNode(child);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DevOverlay::DrawPrefsWindow() {
    ImGui::SetNextWindowPos(ImVec2(8, 376), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300, 260), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Preferences") && engine::PreferenceStore::HasCurrent()) {
        if (!prefError_.empty()) ImGui::TextColored(ImVec4(1, 0.4f, 0.4f, 1), "%s", prefError_.c_str());
        if (ImGui::BeginTable("prefs", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_Resizable)) {
            ImGui::TableSetupColumn("Key");
            ImGui::TableSetupColumn("Type", ImGuiTableColumnFlags_WidthFixed);
            ImGui::TableSetupColumn("Value");
            ImGui::TableHeadersRow();
            for (const PrefRow& row : Rows()) DrawPrefRow(row);
            ImGui::EndTable();
        }
    }
    ImGui::End();
}

const std::vector<PrefRow>& DevOverlay::Rows() {
    // The store is read a few times a second rather than every frame: the game's own writes still
    // show soon, and the frame-time graph is not of the overlay's reading.
    const auto now = std::chrono::steady_clock::now();
    if (rowsStale_ || now - rowsReadAt_ > kRowsRefresh) {
        Write([&] { rows_ = PrefRows(engine::PlayerPrefs::Entries()); });
        rowsStale_ = false;  // after Write, which marks every change as needing a fresh read
        rowsReadAt_ = now;
    }
    return rows_;
}

void DevOverlay::DrawPrefRow(const PrefRow& row) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(row.key.c_str());
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(row.type.c_str());
    ImGui::TableNextColumn();
    ImGui::PushID(row.key.c_str());
    ImGui::SetNextItemWidth(-1);
    // The field keeps what is being typed while it has focus and shows the stored value otherwise;
    // Enter writes it.
    std::string& text = editing_.try_emplace(row.key, row.text).first->second;
    if (ImGui::InputText("##value", &text, ImGuiInputTextFlags_EnterReturnsTrue)) Commit(row, text);
    if (!ImGui::IsItemActive()) text = row.text;
    ImGui::PopID();
}

void DevOverlay::Commit(const PrefRow& row, const std::string& text) {
    const ParsedPref parsed = ParsePrefValue(row.value, text);
    if (!parsed.value) {
        prefError_ = row.key + ": " + parsed.error;
        return;
    }
    Write([&] { engine::PreferenceStore::Current().Set(engine::PrefNamespace::PlayerPrefs, row.key, *parsed.value); });
}

template <class Change>
void DevOverlay::Write(Change change) {
    // A store that cannot be written is said in the overlay; the game goes on with what it has.
    try {
        change();
        prefError_.clear();
    } catch (const engine::PreferenceError& e) {
        prefError_ = e.what();
    }
    rowsStale_ = true;
}

void DevOverlay::DrawTimeWindow(engine::World& world) {
    ImGui::SetNextWindowPos(ImVec2(316, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(216, 230), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Time")) {
        float scale = engine::Time::timeScale();
        if (ImGui::SliderFloat("scale", &scale, kMinTimeScale, kMaxTimeScale, "%.2f")) engine::Time::SetTimeScale(scale);
        if (ImGui::Button("1x")) engine::Time::SetTimeScale(1.0f);
        DrawActions(world);
        ImGui::Separator();
        const std::vector<float> times = frames_.Values();
        ImGui::Text("frame %.1f ms avg, %.1f ms max", frames_.Average(), frames_.Max());
        ImGui::PlotLines("##frames", times.data(), int(times.size()), 0, nullptr, 0.0f, std::max(frames_.Max(), 1.0f),
                         ImVec2(-1, 60));
    }
    ImGui::End();
}

void DevOverlay::DrawActions(engine::World& world) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const DevAction& action = actions_[i];
        ImGui::PushID(int(i));
        ImGui::Separator();
        if (ImGui::InputInt(action.numberLabel.c_str(), &numbers_[i])) numbers_[i] = std::max(numbers_[i], action.minimum);
        if (ImGui::Button(action.label.c_str()) && action.run) Write([&] { action.run(world, numbers_[i]); });
        ImGui::PopID();
    }
}

}  // namespace render
