/*
 * Shows the settings as an ImGui window over the dimmed game and edits a copy of DesktopSettings
 * taken when it opens. Each frame draw() lays out the rows, and an edit goes through apply() in
 * that same frame, which saves it and tells the callback, so there is no cancel that undoes
 * changes. Rebinding spans two methods: a click in draw() sets waitingFor_, and takeBinding() then
 * has to be offered the SDL events until a key or button ends the wait.
 */
#include "desktop/settings_panel.h"

#include <imgui.h>

#include <algorithm>
#include <string>

namespace canopy::desktop {
namespace {

// The HUD's palette: deep green panels, amber buttons, cream text.
const ImVec4 kPanel{0.09f, 0.17f, 0.11f, 0.97f};
// Serves as the hovered colour of fields too, so only buttons light up under the pointer.
const ImVec4 kFrame{0.16f, 0.28f, 0.18f, 1.0f};
const ImVec4 kAmber{0.99f, 0.57f, 0.09f, 1.0f};
const ImVec4 kAmberLit{1.0f, 0.73f, 0.0f, 1.0f};
const ImVec4 kText{0.96f, 0.93f, 0.82f, 1.0f};

// Sizes follow the scale: at 1.5 the window's corner radius is 21 and its padding 33 by 27. Each
// push has to be undone by popStyle in the same frame.
void pushStyle(float scale) {
    ImGui::PushStyleColor(ImGuiCol_WindowBg, kPanel);
    ImGui::PushStyleColor(ImGuiCol_TitleBg, kFrame);
    ImGui::PushStyleColor(ImGuiCol_TitleBgActive, kFrame);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, kFrame);
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, kFrame);
    ImGui::PushStyleColor(ImGuiCol_Button, kAmber);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, kAmberLit);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, kAmberLit);
    ImGui::PushStyleColor(ImGuiCol_SliderGrab, kAmber);
    ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, kAmberLit);
    ImGui::PushStyleColor(ImGuiCol_CheckMark, kAmberLit);
    ImGui::PushStyleColor(ImGuiCol_Header, kFrame);
    ImGui::PushStyleColor(ImGuiCol_Text, kText);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 14 * scale);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 8 * scale);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(22 * scale, 18 * scale));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(12 * scale, 10 * scale));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(10 * scale, 6 * scale));
}

// The counts must equal the pushes in pushStyle, 5 variables and 13 colours. Adding a push there
// without raising the number here leaves ImGui's style stack unbalanced.
void popStyle() {
    ImGui::PopStyleVar(5);
    ImGui::PopStyleColor(13);
}

void heading(const char* text) {
    ImGui::Spacing();
    ImGui::PushStyleColor(ImGuiCol_Text, kAmberLit);
    ImGui::TextUnformatted(text);
    ImGui::PopStyleColor();
    ImGui::Separator();
}

// Wording for the player only. The stored keys use DesktopSettings::actionName, so these texts can
// change without losing bindings.
const char* actionLabel(Action a) {
    switch (a) {
        case Action::Forward:
            return "Walk forward";
        case Action::Back:
            return "Walk back";
        case Action::Left:
            return "Step left";
        case Action::Right:
            return "Step right";
        case Action::Interact:
            return "Use / interact";
        case Action::FreePointer:
            return "Free the mouse pointer";
        case Action::Count:
            break;
    }
    return "";
}

}  // namespace

// Dropping an old wait keeps the first key pressed after reopening from being taken as a binding.
void SettingsPanel::open(const DesktopSettings& current) {
    settings_ = current;
    open_ = true;
    waitingFor_.reset();
}

// Saves first, so the store already holds the new values when the callback runs. The callback may
// be unset.
void SettingsPanel::apply() {
    settings_.save();
    if (changed_) changed_(settings_);
}

// Returns true for an event used up here. Outside a wait it takes nothing.
bool SettingsPanel::takeBinding(const SDL_Event& e) {
    if (!open_ || !waitingFor_) return false;
    Binding b;
    // Auto-repeat is left out so that a key already held down when the wait begins does not bind
    // itself.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
            waitingFor_.reset();  // Esc cancels; it is never bound
            return true;
        }
        b.key = e.key.keysym.scancode;
    } else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) {
        // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID; without the check
        // above, a tap would be bound as the left button.
        b.mouseButton = e.button.button;
    } else {
        // Motion, the wheel and other events are reported as not taken, and the wait goes on.
        return e.type == SDL_KEYUP || e.type == SDL_MOUSEBUTTONUP;  // swallowed while waiting
    }
    // Goes into the primary slot and removes b from whichever action held it, so two rows of the
    // panel can change at once.
    settings_.bind(*waitingFor_, b);
    waitingFor_.reset();
    apply();
    return true;
}

void SettingsPanel::draw(float pointsWide, float pointsHigh, ImDrawList& under) {
    if (!open_) return;
    // Readable at 720p and no bigger than the window.
    const float scale = std::clamp(pointsHigh / 720.0f, 0.8f, 1.6f);
    under.AddRectFilled({0, 0}, {pointsWide, pointsHigh}, IM_COL32(0, 0, 0, 140));
    // The scale is 1 at a height of 720 and 1.5 at 1080. It stops at 0.8 below 576 and at 1.6
    // above 1152.
    pushStyle(scale);
    // As tall as its rows where the window has the room (a tall window shows them all), else
    // the window's height, scrolling.
    const ImVec2 size{std::min(640 * scale, pointsWide - 24), pointsHigh - 24};
    // Equal minimum and maximum widths fix the width, while the height may follow the rows up to
    // the limit. A 1280 by 720 window gives a width of 640 and at most 696 in height.
    ImGui::SetNextWindowSizeConstraints({size.x, 0}, size);
    ImGui::SetNextWindowPos({pointsWide * 0.5f, pointsHigh * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowFocus();
    // Turned false by the title bar's close button, through Begin, or by "Done" below.
    bool keep = true;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize;
    if (ImGui::Begin("Settings", &keep, flags)) {
        ImGui::SetWindowFontScale(scale);
        // A window sized to its rows takes no width from them: the sliders' width is its own.
        ImGui::PushItemWidth(size.x * 0.62f);
        // Gathers the frame's edits so that apply() saves at most once per frame, however many
        // widgets report a change.
        bool changed = false;

        heading("Sound");
        // Starts from the shown volume, so the slider stands at 0 while the game's music switch is
        // off. Moving it to 35 sets 0.35 and turns the switch on.
        float music = settings_.shownMusicVolume() * 100;
        if (ImGui::SliderFloat("Music", &music, 0, 100, "%.0f %%")) {
            settings_.setMusicVolume(music / 100);
            changed = true;
        }
        float effects = settings_.shownEffectsVolume() * 100;
        if (ImGui::SliderFloat("Effects", &effects, 0, 100, "%.0f %%")) {
            settings_.setEffectsVolume(effects / 100);
            changed = true;
        }

        heading("Display");
        // The |= matters: unlike ||, it still calls the widget when changed is already true, and a
        // widget that is not called is missing from that frame.
        changed |= ImGui::Checkbox("Full screen (F11)", &settings_.fullscreen);
        changed |= ImGui::Checkbox("Vertical sync", &settings_.vsync);
        if (!settings_.vsync) {
            // Stays at "No limit" if the current cap is not in the list.
            int index = 0;
            for (size_t i = 0; i < DesktopSettings::kFrameCaps.size(); ++i)
                if (DesktopSettings::kFrameCaps[i] == settings_.frameCap)
                    index = static_cast<int>(i);
            // Has to match kFrameCaps in order and length, since the chosen index is used on both:
            // index 2 shows "60" and sets 60.
            const char* caps[] = {"No limit", "30 (power saver)", "60", "120", "144"};
            if (ImGui::Combo("Frame cap", &index, caps, IM_ARRAYSIZE(caps))) {
                settings_.frameCap = DesktopSettings::kFrameCaps[static_cast<size_t>(index)];
                changed = true;
            }
        }
        float ui = settings_.uiScale * 100;
        if (ImGui::SliderFloat("Interface size", &ui, DesktopSettings::kMinUiScale * 100,
                               DesktopSettings::kMaxUiScale * 100, "%.0f %%")) {
            settings_.uiScale = ui / 100;
            changed = true;
        }

        heading("Mouse");
        changed |= ImGui::SliderFloat("Sensitivity", &settings_.mouseSensitivity,
                                      DesktopSettings::kMinSensitivity,
                                      DesktopSettings::kMaxSensitivity, "%.2f");
        changed |= ImGui::Checkbox("Invert vertical look", &settings_.invertMouse);

        heading("Ads");
        changed |= ImGui::Checkbox("Interstitial ads between play", &settings_.houseInterstitials);

        heading("Controls");
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        ImGui::TextWrapped("Click a binding, then press a key or mouse button (Esc cancels).");
        ImGui::PopStyleColor();
        for (int a = 0; a < kActionCount; ++a) {
            const Action action = static_cast<Action>(a);
            // ImGui derives a button's identity from its label, and two actions without a binding
            // both read "-". The pushed ID keeps their buttons apart.
            ImGui::PushID(a);
            ImGui::TextUnformatted(actionLabel(action));
            ImGui::SameLine(size.x * 0.45f);
            const auto& pair = settings_.bindings[static_cast<size_t>(a)];
            // With the defaults, Interact reads "E / Left mouse"; an empty second slot adds
            // nothing.
            const std::string label =
                waitingFor_ == action
                    ? std::string("press a key...")
                    : DesktopSettings::bindingName(pair[0]) +
                          (pair[1] == Binding{} ? std::string()
                                                : " / " + DesktopSettings::bindingName(pair[1]));
            if (ImGui::Button(label.c_str(), {size.x * 0.45f, 0})) waitingFor_ = action;
            ImGui::PopID();
        }

        ImGui::Spacing();
        // Resets the controls, mouse settings and interface size; sound, display and ad choices
        // stay.
        if (ImGui::Button("Defaults")) {
            settings_.bindings = DesktopSettings::defaultBindings();
            settings_.mouseSensitivity = 1;
            settings_.invertMouse = false;
            settings_.uiScale = 1;
            changed = true;
        }
        ImGui::SameLine();
        if (ImGui::Button("Done")) keep = false;
        // Comes before the close below, so an edit made in the panel's last frame is still saved.
        if (changed) apply();
        ImGui::PopItemWidth();
    }
    // ImGui requires End even when Begin returned false, so it stands outside the if, as does
    // popStyle.
    ImGui::End();
    popStyle();
    // Closing waits until the window and its styles are unwound, so the ImGui calls stay paired in
    // the closing frame too.
    if (!keep) close();
}

}  // namespace canopy::desktop
