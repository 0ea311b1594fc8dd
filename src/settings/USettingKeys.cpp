/*
 * Builds the table that ties option keys to a kind, a fallback and a TSettings field, and serves
 * it for lookup by key beside the one shared TSettings that the rows' member pointers apply to.
 */
#include <memory>

#include "platform/Global.h"
#include "platform/Text.h"
#include "settings/USettings.h"

const std::vector<TSettingKey>& SettingKeys() {
    static const std::vector<TSettingKey> keys = {
#define ORB_SETTING(kind, field, def) {#field, TSettingKind::kind, 0, &TSettings::field},
#define ORB_SETTING_F(field, def, fallback) \
    {#field, TSettingKind::IntFallback, fallback, &TSettings::field},
#define ORB_SETTING_KEY(key, kind, field, fallback) \
    {key, TSettingKind::kind, fallback, &TSettings::field},
#define ORB_SETTING_STEP(step) {#step, TSettingKind::Step, 0, std::monostate{}, TSettingStep::step},
#include "settings/keys/AllKeys.inc"
#undef ORB_SETTING
#undef ORB_SETTING_F
#undef ORB_SETTING_KEY
#undef ORB_SETTING_STEP
    };
    return keys;
}

const TSettingKey* FindSettingKey(const std::string& key) {
    // Step rows are passed over because they hold no field; the first row that matches wins.
    for (const TSettingKey& row : SettingKeys())
        if (row.Kind != TSettingKind::Step && plat::sameText(row.Key, key)) return &row;
    return nullptr;
}

TSettings& Settings() {
    return plat::Global<TSettings>();
}
