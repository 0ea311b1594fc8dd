// The widget list: every widget of the loaded text forms, and the forms
// themselves. The front-end manager creates it at start-up and keeps it
// until the program ends. Provisional: the widgets and the form loader
// come later; until then the list reads no form, holds only the main forms
// given to it, and draws nothing.
#pragma once

#include <cstdint>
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
    // Every widget adds its things to the frame's display list (each only
    // while its state is active).
    void DrawAll(TListThings& things);

    TFrontEnd* Owner = nullptr;
    int32_t Width = 0, Height = 0;
    std::string Folder;

private:
    std::vector<std::unique_ptr<TOrbMainForm>> mainForms_;
};
