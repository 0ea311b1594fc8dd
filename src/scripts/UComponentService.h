// What the scripts ask of the interface's components: a component found by
// its full name ("GUITopLeft.btn_act_ToDecision", without regard to case)
// and its script-forced hidden and disabled states. The widget set fills
// the service when its windows exist; until then (background hosting,
// tests) no component is found.
#pragma once

#include <functional>
#include <string>

#include "platform/Global.h"

class TScriptComponent {
public:
    virtual ~TScriptComponent() = default;
    // The window name, ".", the component name.
    virtual std::string FullName() const = 0;
    // Only buttons can be disabled.
    virtual bool IsButton() const = 0;
    virtual void SetHiddenByScript(bool hidden) = 0;
    virtual void SetDisabledByScript(bool disabled) = 0;
};

struct TComponentService {
    // The component, or nullptr; the pointer is used at once and not kept.
    std::function<TScriptComponent*(const std::string& fullName)> GetComponentByName;
};

inline TComponentService& ComponentService() {
    return plat::Global<TComponentService>();
}

inline TScriptComponent* FindScriptComponent(const std::string& fullName) {
    const TComponentService& s = ComponentService();
    return s.GetComponentByName ? s.GetComponentByName(fullName) : nullptr;
}
