#include "settings/USettings.h"

const std::vector<TSettingKey>& SettingKeys() {
    static const std::vector<TSettingKey> keys = {
#define ORB_SETTING(kind, field, def) {#field, TSettingKind::kind, 0, &TSettings::field},
#define ORB_SETTING_F(field, def, fallback) \
    {#field, TSettingKind::IntFallback, fallback, &TSettings::field},
#define ORB_SETTING_KEY(key, kind, field, fallback) \
    {key, TSettingKind::kind, fallback, &TSettings::field},
#include "settings/keys/AllKeys.inc"
#undef ORB_SETTING
#undef ORB_SETTING_F
#undef ORB_SETTING_KEY
    };
    return keys;
}

namespace {
TSettings*& slot() {
    static TSettings* s = new TSettings();
    return s;
}
}  // namespace

TSettings& Settings() { return *slot(); }

void ResetSettings() {
    delete slot();
    slot() = new TSettings();
}
