// The widget list: every widget of the loaded text forms, and the forms
// themselves. The front-end manager creates it at start-up and keeps it
// until the program ends. Provisional: the widgets and the form loader
// come later; until then the list reads no form, holds only the main forms
// and the widgets given to it, and draws nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TFrontEnd;
class TListThings;

// A text form drawn as one window: the state it is drawn in and its list's
// scrolling.
class TOrbMainForm {
public:
    std::string Name;
    // The front-end UID the form's name is bound to.
    int32_t UID = -1;
    // The number of the user-interface state the form is drawn in.
    int32_t State = 0;
    // The first item shown, the items of its list and how many it shows.
    int32_t ScrollPos = 0;
    int32_t ItemCount = 0;
    int32_t ShownCount = 0;
    // The picture the form shows now.
    std::string Picture;
};

// One widget of a form, named "Form.widget". Provisional: only what the
// window registry and the online panels read and set of a widget.
class TOrbDxComponent {
public:
    using TClickEvent = std::function<void(TOrbDxComponent& sender)>;

    explicit TOrbDxComponent(std::string name) : Name(std::move(name)) {}

    // The hidden and disabled states an event script forced: forcing hides
    // or disables the widget, releasing shows or enables it again.
    bool ForcedHidden() const { return forcedHidden_; }
    bool ForcedDisabled() const { return forcedDisabled_; }
    void SetForcedHidden(bool on);
    void SetForcedDisabled(bool on);

    std::string Name;
    // The UID of the screen the widget's form is bound to (-1 none).
    int32_t WindowUID = -1;
    bool Visible = true;
    bool Enabled = true;
    // A check box's tick, and the Boolean state a button keeps (a toggle).
    bool Checked = false;
    bool StateFlag = false;
    int32_t Tag = 0;
    std::string Hint, Caption;
    // The pictures of the four button states.
    std::string NormalPicture, HoverPicture, PressedPicture, DisabledPicture;
    TClickEvent OnClick;

private:
    bool forcedHidden_ = false;
    bool forcedDisabled_ = false;
};

class TOrbDxComponentList {
public:
    // The list of the manager (not owned), for a main window of the size;
    // the text forms ("dfm") of the folder would be read and their names
    // bound through the manager.
    TOrbDxComponentList(TFrontEnd* owner, int32_t width, int32_t height, std::string folder);
    TOrbDxComponentList(const TOrbDxComponentList&) = delete;
    TOrbDxComponentList& operator=(const TOrbDxComponentList&) = delete;

    // Takes a main form; the form, which the list keeps.
    TOrbMainForm& AddMainForm(std::unique_ptr<TOrbMainForm> form);
    // The main form bound to the front-end UID; none when no form is.
    TOrbMainForm* GetMainFormByUID(int32_t uid) const;
    // The main form of that name (case ignored); none when missing.
    TOrbMainForm* FindMainForm(const std::string& name) const;
    // Every widget adds its things to the frame's display list (each only
    // while its state is active).
    void DrawAll(TListThings& things);

    // Takes a widget into the list, kept sorted by lower-case name (a
    // widget of a name already held replaces it); the widget.
    TOrbDxComponent& AddComponent(std::unique_ptr<TOrbDxComponent> widget);
    // The widget of that name (case ignored); none when missing, logged
    // unless quiet.
    TOrbDxComponent* FindComponent(const std::string& name, bool quiet) const;
    // Every widget, in the list's order.
    const std::vector<std::unique_ptr<TOrbDxComponent>>& AllComponents() const {
        return components_;
    }
    // Releases every forced hidden and disabled state.
    void ClearForcedStates();

    // The forms' data set: texts and picture names the forms show, by slot
    // number ("" for a slot never set).
    void SetDataValue(int32_t slot, std::string value) { dataSet_[slot] = std::move(value); }
    std::string DataValue(int32_t slot) const;

    TFrontEnd* Owner = nullptr;
    int32_t Width = 0, Height = 0;
    std::string Folder;

private:
    std::vector<std::unique_ptr<TOrbMainForm>> mainForms_;
    std::vector<std::unique_ptr<TOrbDxComponent>> components_;
    std::map<int32_t, std::string> dataSet_;
};
