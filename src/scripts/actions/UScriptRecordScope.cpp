// The scope of the conversion commands.
#include "scripts/actions/UScriptRecordScope.h"

#include "factions/UFaction.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "world/UArea.h"
#include "world/URegion.h"

namespace scriptact {

// Turns a command's options into a scope, and a scope into the list of faction records the command
// works on. ReadRecordScope stores only the kind and the area's UID; ScopeRecords looks up the
// selection, the area and the records when it runs, so the selected region must still be the
// wanted one at that point. With neither option the scope keeps its default kind, All.
TRecordScope ReadRecordScope(TScriptEngine& e, const plat::TStringList& params) {
    TRecordScope scope;
    const std::string area = TScriptEngine::FindParam("AREA", params);
    if (!area.empty()) {
        e.SplitWords(area);
        scope.Kind = TRecordScopeKind::Area;
        scope.AreaUID = IntOr(e.Word(1));
    } else if (HasOption("REG", params)) {
        scope.Kind = TRecordScopeKind::Region;
    }
    return scope;
}

// Regions without a record are skipped in all three cases, so the caller gets no null pointers,
// but the list may be empty.
std::vector<TRegion*> ScopeRecords(TScriptEngine& e, TFaction& faction, const TRecordScope& scope) {
    std::vector<TRegion*> out;
    switch (scope.Kind) {
        case TRecordScopeKind::Region:
            if (TRegion* r = e.SelectedRegion()) out.push_back(r);
            break;
        case TRecordScopeKind::Area:
            if (const TArea* area = Areas().At(scope.AreaUID))
                for (int32_t i = 0; i < area->Count(); ++i)
                    if (TRegion* r = faction.Regions.Find(area->Items(i))) out.push_back(r);
            break;
        case TRecordScopeKind::All:
            for (int32_t i = 0; i < faction.Regions.Count(); ++i)
                if (TRegion* r = faction.Regions.Get(i)) out.push_back(r);
            break;
    }
    return out;
}

}  // namespace scriptact
