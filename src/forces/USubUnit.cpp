#include "forces/USubUnit.h"

#include <algorithm>

#include "foundation/OrbProcUtils.h"
#include "gamedb/UModel.h"
#include "platform/Text.h"
#include "settings/USettings.h"

const TModel* TSubUnit::GetModel() const {
    const TModels& models = Models();
    if (const TModel* m = models.Find(ModelUID)) return m;
    return models.At(0);
}

std::string TSubUnit::GetName() const {
    if (!Name.empty()) return Name;
    const TModel* m = GetModel();
    return m ? m->Name : std::string();
}

int32_t TSubUnit::GetAttributeValue(const std::string& name) const {
    const TModel* m = GetModel();
    if (!m || m->Attributes.empty()) return 0;
    TStringList items;
    SplitToList(m->Attributes, items, '|', true);
    for (const std::string& raw : items.Lines()) {
        const std::string item = plat::trim(raw);
        const size_t blank = item.find(' ');
        const std::string itemName = item.substr(0, blank);
        if (!plat::sameText(itemName, name)) continue;
        if (blank == std::string::npos) return 1;
        const std::string value = plat::trim(item.substr(blank + 1));
        if (value.empty()) return 1;
        return StrToIntSafe(value, true, 0);
    }
    return 0;
}

bool TSubUnit::IsLeader() const {
    const TModel* m = GetModel();
    return m && m->LeaderRank > 0 && (m->LandLeader || m->NavalLeader);
}

int32_t TSubUnit::MaxHits() const {
    const TModel* m = GetModel();
    return m ? m->Hits : 0;
}

int32_t TSubUnit::MaxCohesion() const {
    if (!Settings().rulCohesion) return 1;
    const TModel* m = GetModel();
    return m ? std::max(1, m->Cohesion) : 1;
}

int32_t TSubUnit::GetCohesion() const {
    return std::max(0, Cohesion);
}

void TSubUnit::SetCohesion(int32_t value) {
    if (IsLeader()) {
        Cohesion = MaxCohesion();
        return;
    }
    Cohesion = std::max(0, value);
}

void TSubUnit::SetHits(int32_t value) {
    Hits = std::max(0, value);
}
