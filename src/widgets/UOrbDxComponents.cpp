#include "widgets/UOrbDxComponents.h"

#include <algorithm>
#include <utility>

#include "foundation/UProfiler.h"
#include "platform/Text.h"

void TOrbDxComponent::SetForcedHidden(bool on) {
    forcedHidden_ = on;
    Visible = !on;
}

void TOrbDxComponent::SetForcedDisabled(bool on) {
    forcedDisabled_ = on;
    Enabled = !on;
}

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

TOrbMainForm* TOrbDxComponentList::FindMainForm(const std::string& name) const {
    const std::string key = plat::asciiLower(name);
    for (const auto& form : mainForms_)
        if (plat::asciiLower(form->Name) == key) return form.get();
    return nullptr;
}

namespace {

// The first widget whose lower-case name is not below the key.
template <class List>
auto widgetBound(List& list, const std::string& key) {
    return std::lower_bound(list.begin(), list.end(), key,
                            [](const std::unique_ptr<TOrbDxComponent>& w, const std::string& k) {
                                return plat::asciiLower(w->Name) < k;
                            });
}

}  // namespace

TOrbDxComponent& TOrbDxComponentList::AddComponent(std::unique_ptr<TOrbDxComponent> widget) {
    const std::string key = plat::asciiLower(widget->Name);
    auto at = widgetBound(components_, key);
    if (at != components_.end() && plat::asciiLower((*at)->Name) == key)
        *at = std::move(widget);
    else
        at = components_.insert(at, std::move(widget));
    return **at;
}

TOrbDxComponent* TOrbDxComponentList::FindComponent(const std::string& name, bool quiet) const {
    const std::string key = plat::asciiLower(name);
    const auto at = widgetBound(components_, key);
    if (at != components_.end() && plat::asciiLower((*at)->Name) == key) return at->get();
    if (!quiet)
        AddToLog({"TOrbDxComponentList.FindComponent", "Component not found:", name}, lsWarning,
                 loPadFirst, MainChannel);
    return nullptr;
}

void TOrbDxComponentList::ClearForcedStates() {
    for (const auto& w : components_) {
        if (w->ForcedHidden()) w->SetForcedHidden(false);
        if (w->ForcedDisabled()) w->SetForcedDisabled(false);
    }
}

std::string TOrbDxComponentList::DataValue(int32_t slot) const {
    const auto it = dataSet_.find(slot);
    return it == dataSet_.end() ? std::string() : it->second;
}
