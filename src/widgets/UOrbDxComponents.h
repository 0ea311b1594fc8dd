// The widget list: every widget of the loaded text forms. Provisional: the
// widgets and the form loader come later; the list draws nothing.
#pragma once

class TListThings;

class TOrbDxComponentList {
public:
    // Every widget adds its things to the frame's display list (each only
    // while its state is active).
    void DrawAll(TListThings& things);
};
