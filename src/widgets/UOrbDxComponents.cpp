#include "widgets/UOrbDxComponents.h"

#include <utility>

TOrbDxComponentList::TOrbDxComponentList(TFrontEnd* owner, int32_t width, int32_t height,
                                         std::string folder)
    : Owner(owner), Width(width), Height(height), Folder(std::move(folder)) {}

TOrbMainForm& TOrbDxComponentList::AddMainForm(std::unique_ptr<TOrbMainForm> form) {
    mainForms_.push_back(std::move(form));
    return *mainForms_.back();
}

TOrbMainForm* TOrbDxComponentList::GetMainFormByUID(int32_t uid) const {
    if (uid == -1) return nullptr;
    // A handful of forms: a scan is enough.
    for (const auto& form : mainForms_)
        if (form->UID == uid) return form.get();
    return nullptr;
}

void TOrbDxComponentList::DrawAll(TListThings&) {
    // No widget yet: nothing is added.
}
