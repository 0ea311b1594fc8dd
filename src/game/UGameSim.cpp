#include "game/UGameSim.h"

#include "factionmods/UDiplomacy.h"
#include "factionmods/UDiplomacyDef.h"
#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "gamedb/UAIAgentDef.h"
#include "gamedb/UEthnics.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UFactionMods.h"
#include "gamedb/UMapAleaDef.h"
#include "gamedb/UMapAleas.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UReligions.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/URulerDef.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

std::unique_ptr<TGameSim>& gameSlot() {
    static std::unique_ptr<TGameSim> slot;
    return slot;
}

}  // namespace

TGameSim::TGameSim()
    : DiplomacyDefs(std::make_unique<TDiplomacyDefList>()),
      RelationMatrix(std::make_unique<TIntSymMatrix>()),
      TreatyMatrix(std::make_unique<TTreatyMatrix>(this)),
      DiploObjects(std::make_unique<TDiploObjectList>(this, nullptr, true)) {}

void TGameSim::AddFactionToMatrices(int32_t uid) {
    if (Settings().rulDiplomacyMode <= 0) return;
    RelationMatrix->AddColumn(uid, -999);
    TreatyMatrix->AddFaction(uid);
}
TGameSim::~TGameSim() = default;

void TGameSim::BuildModel() {
    const TGlobVar& g = GlobVar();
    Merchandises = std::make_unique<TMerchandises>(g.MerchandisesPath);
    CreateModels(g.ModelsPath);
    CreateUnitDefs(g.UnitsPath);
    Factions = std::make_unique<TFactions>(this);
    Weather = std::make_unique<TWeather>(this, 1);
    Ethnics = std::make_unique<TEthnics>(g.EthnicsPath);
    Religions = std::make_unique<TReligions>(g.ReligionsPath);
    RulerDefs = std::make_unique<TRulerDefList>(this);
    MapAleaDefs = std::make_unique<TMapAleaDefs>(g.MapAleasPath);
    AIAgentDefs = std::make_unique<TAIAgentDefs>(g.AIAgentsPath);
    FactionMods = std::make_unique<TFactionMods>(this);
    FacAttribDefs = std::make_unique<TFacAttribDefs>(this);
    FacAttribsOverrides = std::make_unique<TFacAttribsOverrides>(this);
    RgnDecisionDefs = std::make_unique<TRgnDecisionDefs>(this, g.RgnDecisionsPath);
    DiplomacyDefs = std::make_unique<TDiplomacyDefList>(this, g.DiplomacyPath);
    RegionCmns = std::make_unique<TRegionCmns>(this);
    Factions->RegionCmns = RegionCmns.get();
    MapAleas = std::make_unique<TMapAleas>(this);
}

void TGameSim::CalcRegionCommons(int32_t code) {
    if (!RegionCmns) return;
    if ((code & (TRegionCmns::UpdGroups | TRegionCmns::UpdOther)) != 0) RegionCmns->BaseUpdates();
    if ((code & TRegionCmns::UpdOther) != 0) RegionCmns->BlockadeUpdates();
}

void TGameSim::FinalizeLoading() {
    // The right lists are not saved: every faction rebuilds them after a
    // read, whatever its kind or state.
    DiploObjects->SetUseLookup(true);
    if (Factions)
        for (int32_t i = 0; i < Factions->Count(); ++i) Factions->Get(i)->RefreshRightLists(true);
    if (!RegionCmns) return;
    RegionCmns->OrbLanesUpdates();
    CalcRegionCommons(TRegionCmns::UpdOther);
}

TGameSim* GameSim() {
    return gameSlot().get();
}

TGameSim& CreateGameSim(bool buildModel) {
    auto& slot = gameSlot();
    slot.reset();
    slot = std::make_unique<TGameSim>();
    if (buildModel) slot->BuildModel();
    return *slot;
}

void ResetGameSim() {
    gameSlot().reset();
}
