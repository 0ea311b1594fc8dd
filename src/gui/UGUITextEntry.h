// The small dialogs that ask the player for one line of text (a saved
// game's new name, a group's name, the name of a copy of the game, a
// region to find) and the computer take-over question. They keep no text of
// their own: the state set holds the edit text and the edit mode, the
// text-entry step of the view export types into it and refreshes the
// dialog; entering a dialog's state runs its Update (Init once per
// opening), leaving it its Hide.
//
// Every member binds the same controls under its own form name: the title
// label, an optional accept button (with it, an optional cancel button), a
// message label and the label showing the text.
#pragma once

#include <cstdint>
#include <string>

#include "shell/UGUIWindow.h"
#include "shell/UGameStates.h"

class TOrbDxComponent;
class TOrbLabel;
class TOrbMainForm;

class TGUITextEntry : public TGUIWindow {
public:
    using TStateSetter = void (TGameStatesHandler::*)(bool);

    // Finds the form and its controls; the title gets its localised text,
    // the buttons their hints and handlers.
    TGUITextEntry(const std::string& formName, const std::string& titleKey,
                  const std::string& invalidKey, TStateSetter setter);
    ~TGUITextEntry() override;

    void Init() override;
    void Update() override;
    // Leaving the dialog's state.
    void Hide() override { UnInit(); }
    void UnInit(bool reset = false) override;
    // The accept key.
    void Validate() override { OnClickAccept(); }

    virtual void OnClickAccept() = 0;
    // Leaves the dialog's state (the setter clears the text).
    virtual void OnClickCancel();

    bool Initialised = false;
    TOrbMainForm* Form = nullptr;  // not owned

protected:
    // What the member's Init does besides emptying the two labels.
    virtual void initDialog() {}
    // The text shown and the message under it, from the edit text.
    virtual void refresh();
    void close();
    TOrbLabel* message(bool required) const;
    TOrbLabel* textInput(bool required) const;

    std::string formName_;
    std::string invalidKey_;
    TStateSetter setter_;
    TOrbDxComponent* accept_ = nullptr;  // not owned
    TOrbDxComponent* cancel_ = nullptr;  // not owned
};

// A saved game's new name (edit mode 4), opened from the saved-game
// browser with the game's full file name as edit text.
class TGUIRenameGame : public TGUITextEntry {
public:
    TGUIRenameGame();
    void UnInit(bool reset = false) override;
    // Renames the game (nothing while the text is empty); the status line
    // tells whether it worked; the dialog closes.
    void OnClickAccept() override;
    // The full file name of the game being renamed.
    std::string OldFileName;

protected:
    void initDialog() override;
};

// The selected group's custom name (edit mode 10).
class TGUIRenameGroup : public TGUITextEntry {
public:
    TGUIRenameGroup();
    // A changed text becomes the group's custom name; the name is split
    // into its lines again, the dialog closes and the stack panel follows.
    // Without a selected group it only closes.
    void OnClickAccept() override;

protected:
    void initDialog() override;
};

// The name of a copy of the game in play (edit mode 8).
class TGUINameNewGame : public TGUITextEntry {
public:
    TGUINameNewGame();
    // Copies (or renames the picked game) under the text; closes.
    void OnClickAccept() override;
};
