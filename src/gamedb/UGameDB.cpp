#include "gamedb/UGameDB.h"

#include "gamedb/UAIAgentDef.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UAgendaDef.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UDoodadDef.h"
#include "gamedb/UEthnics.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UFactionMods.h"
#include "gamedb/UMapAleaDef.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UReligions.h"
#include "gamedb/UResearchDef.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/URulerDef.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Global.h"
#include "world/UArea.h"
#include "world/URegionDef.h"

TGameDB::TGameDB() = default;

// Members go in the reverse of their declaration, which is the order they
// are made in: a later list may link to an earlier one.
TGameDB::~TGameDB() = default;
