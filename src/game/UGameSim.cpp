#include "game/UGameSim.h"

#include "factionmods/UDiplomacy.h"
#include "factionmods/UDiplomacyDef.h"
#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "game/UMapAleas.h"
#include "gamedb/UAIAgentDef.h"
#include "gamedb/UEthnics.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UFactionMods.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMapAleaDef.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UReligions.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/URulerDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

std::unique_ptr<TGameSim>& gameSlot() {
    return plat::GlobalSlot<TGameSim>();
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

void TGameSim::BuildModel(const TGlobVar& g) {
    TGameDB& db = GameDB();
    db.Merchandises = std::make_unique<TMerchandises>(g.MerchandisesPath);
    CreateModels(g.ModelsPath);
    CreateUnitDefs(g.UnitsPath);
    Factions = std::make_unique<TFactions>(this);
    Weather = std::make_unique<TWeather>(this, 1);
    db.Ethnics = std::make_unique<TEthnics>(g.EthnicsPath);
    db.Religions = std::make_unique<TReligions>(g.ReligionsPath);
    db.RulerDefs = std::make_unique<TRulerDefList>(this, g.RulersPath, g.Rulers102Path);
    db.MapAleaDefs = std::make_unique<TMapAleaDefs>(g.MapAleasPath);
    db.AIAgentDefs = std::make_unique<TAIAgentDefs>(g.AIAgentsPath);
    db.FactionMods = std::make_unique<TFactionMods>(this, g.FacModsPath);
    db.FacAttribDefs = std::make_unique<TFacAttribDefs>(this, g.FacAttribsPath);
    db.FacAttribsOverrides = std::make_unique<TFacAttribsOverrides>(this, g.FacAttOverridePath);
    db.RgnDecisionDefs = std::make_unique<TRgnDecisionDefs>(this, g.RgnDecisionsPath);
    DiplomacyDefs = std::make_unique<TDiplomacyDefList>(this, g.DiplomacyPath);
    RegionCmns = std::make_unique<TRegionCmns>(this);
    Factions->RegionCmns = RegionCmns.get();
    MapAleas = std::make_unique<TMapAleas>(this);
}

bool TGameSim::IsTutorialScenario() const {
    return GameDB().TutorialScenario;
}

void TGameSim::CalcRegionCommons(int32_t code) {
    if (!RegionCmns) return;
    if ((code & (TRegionCmns::UpdGroups | TRegionCmns::UpdOther)) != 0) RegionCmns->BaseUpdates();
    if ((code & TRegionCmns::UpdOther) != 0) RegionCmns->BlockadeUpdates();
}

bool TGameSim::FinalizeLoading() {
    // The right lists are not saved: every faction rebuilds them after a
    // read, whatever its kind or state.
    DiploObjects->SetUseLookup(true);
    if (Factions)
        for (int32_t i = 0; i < Factions->Count(); ++i) Factions->Get(i)->RefreshRightLists(true);
    if (!RegionCmns) return true;
    RegionCmns->OrbLanesUpdates();
    CalcRegionCommons(TRegionCmns::UpdOther);
    return true;
}

TGameSim* GameSim() {
    return gameSlot().get();
}

TGameSim& CreateGameSim() {
    auto& slot = gameSlot();
    slot.reset();
    slot = std::make_unique<TGameSim>();
    return *slot;
}

TGameSim& CreateGameSim(const TGlobVar& folders) {
    TGameSim& game = CreateGameSim();
    game.BuildModel(folders);
    return game;
}
