/*
 * Creates, keeps, saves and words the messages a faction receives. The Make methods of TGameEvents
 * choose a kind number and store the values its text needs; directly or through simple or one
 * another they end in make, which puts the event into the list. GetText later finds the kind in
 * EventTexts, or in a rule of its own, and fills a localised template, so the letters of the table
 * and the fields set by the Make methods have to agree. Serialize and UnSerialize carry an event
 * through a block of lines whose order is fixed.
 */
#include "factionmods/UGameEvent.h"

#include <array>

#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegionDef.h"

namespace {

// One start tag, 15 numbers, 18 texts and one end tag: 1 + 15 + 18 + 1 = 35. A field added to
// Serialize changes this count, and UnSerialize turns down a block of any other length, so saves
// with the old length would no longer load their events.
constexpr int BlockLines = 35;
// Followed by r or n it stands for a carriage return or a line feed inside a saved text.
constexpr char EscapeByte = '\x7F';

// What fills the markers of a template, one letter a value: r region,
// s structure, o other faction, t third faction, 1 2 3 the names, a b c d
// the values 1 to 4, f the flavour text, m Marker4, x and y the merchandise
// of Value2 and Value3, z the faction of Value3, j the structure and the
// region in one value, p the prisoners shown.
struct TEventText {
    // Used directly as an index by kindTables, so it must be at least 0 and below EventKindCount.
    int32_t Kind;
    // KindCategory returns it as it stands, up to 7; GetCategory folds 6 and 7 into 5.
    int32_t Category;
    const char* Key;  // nullptr: composed by a rule of its own
    // The order of the letters is the order in which the values are handed to the template: "1ra"
    // gives Name1, then the region name, then Value1. Changing a template's marker order means
    // changing this text too.
    const char* Values;
};

// Rows with a null Key are here for their category; their text comes from the switch in GetText.
// Each kind should have one row, because kindTables lets a later row replace an earlier one of the
// same kind.
constexpr TEventText EventTexts[] = {
    {5, 3, "strStrucStarted", "r1"},
    {6, 3, "strStrucFinished", "1ra"},
    {7, 5, "strUnitCaptured", "1or"},
    {8, 5, "strFleetCaptured", "or"},
    {9, 2, "strGroupArrived", "1ra"},
    {10, 2, "strGroupArrived", "1ra"},
    {11, 4, "strContReduced", "rba"},
    {12, 4, "strContIncreased", "rba"},
    {13, 4, "strStrucGained", "1ro"},
    {14, 4, "strStrucExchanged", "1or"},
    {15, 4, "strStrucNoNeed", "1or"},
    {16, 4, "strStrucLost", "o1r"},
    {17, 1, "strJoiningFight", "1ora"},
    {18, 1, "strJoiningAlly", "1tora"},
    {19, 1, "strStartingFight", "1ora"},
    {20, 1, "strFightingSince", "1ar"},
    {21, 1, "strGroupDestInFight", "o1ra"},
    {22, 1, "strGroupLostInFight", "o1ra"},
    {23, 1, nullptr, ""},
    {24, 1, nullptr, ""},
    {25, 1, "strBattleDraw", "osa"},
    {26, 4, "strPopLiberated", "r"},
    {28, 3, nullptr, ""},
    {29, 1, "strOwnRetreatDone", "rabc"},
    {30, 1, "strOwnRetreatFail", "rab"},
    {31, 1, "strOppRetreatDone", "orabc"},
    {32, 1, "strOppRetreatFail", "orab"},
    {33, 5, "strPartialSupply", "1r"},
    {34, 5, "strOutOfSupply", "1r"},
    {35, 5, "strDeadNoSupply", "1r"},
    {36, 3, "strRplReceived", "12"},
    {37, 2, "strGroupsMerged", "12ra"},
    {38, 2, "strOrderCleared", "1r"},
    {39, 2, "strOrderDelayed", "1ar"},
    {40, 1, "strSiegeSurrenderOwn", "1rbcd"},
    {41, 1, "strSiegeSurrenderOpp", "1rbcd"},
    {42, 1, "strSiegeBreachOwn", "12b"},
    {43, 1, "strSiegeBreachOpp", "2b"},
    {44, 1, "strSiegeHitsOwn", "1b2"},
    {45, 1, "strSiegeHitsOpp", "b2"},
    {46, 1, "strSiegeNothingOwn", "12"},
    {47, 1, "strSiegeNothingOpp", "2"},
    {48, 1, "strSiegeRepairOwn", "2b"},
    {49, 1, "strSiegeRepairOpp", "2b"},
    {50, 1, "strLeaderLostBatl1", "1r"},
    {51, 1, "strLeaderLostBatl2", "1r"},
    {52, 1, "strLeaderLostBatl3", "1r"},
    {53, 1, "strLeaderLostBatl4", "1r"},
    {54, 1, "strLeaderLostBatl5", "1r"},
    {55, 1, "strLeaderLostBatl6", "1r"},
    {56, 2, nullptr, ""},
    {57, 2, "strGroupUnFixed", "1r"},
    {58, 2, "strGroupBlockByFront", "1r"},
    {59, 3, "strUnitDismissed", "1r"},
    {60, 5, "strFleetDestroyed", "1r"},
    {61, 5, "strFleetDisplaced", "1r"},
    {62, 5, "strArmyDisplaced", "1r"},
    {63, 5, "strUnitDrown", "1r"},
    {64, 1, "strLeaderRecover", "1j"},
    {68, 1, "strOwnRetBeforeDone", "ra"},
    {69, 1, "strOwnRetBeforeFail", "ra"},
    {70, 1, "strOppRetBeforeDone", "ora"},
    {71, 1, "strOppRetBeforeFail", "ora"},
    {72, 4, "strLoyaltyGain", "rb"},
    {73, 4, "strLoyaltyLoss", "rb"},
    {74, 2, "strSpecForcedSuccess", "1"},
    {75, 2, "strSpecForcedSuccessDmg", "1"},
    {76, 2, "strSpecForcedFail", "1"},
    {77, 1, "strSpecAmbushSuccess", "1"},
    {78, 1, "strSpecAmbushFail", "1"},
    {79, 5, "strWeatherDamages", "1b"},
    {80, 5, "strGenericDestroy", "21r"},
    {81, 1, "strBombarding", "12bc"},
    {82, 1, "strBombarded", "12bc"},
    {83, 3, "strUnitUpgraded", "1"},
    {84, 5, "strLeaderPromoted", "12"},
    {85, 1, "strOwnRouting", "rab"},
    {86, 1, "strOppRouting", "rab"},
    {87, 1, "strEvadeLandOwn", "1rb"},
    {88, 1, "strEvadeLandOpp", "1rb"},
    {89, 1, "strEvadeNavOwn", "1rb"},
    {90, 1, "strEvadeNavOpp", "1rb"},
    {91, 5, "strPOLCostDismissedArmy", "1bcr"},
    {92, 5, "strPOLCostLowerSeniority", "12bcr"},
    {93, 5, "strPOLCostLowerSenNewCmd", "12bcr"},
    {94, 5, "strPOLCostLowerSenNewRank", "123bcr"},
    {95, 5, "strLeaderSeniorityLost", "1b"},
    {96, 5, "strLeaderSeniorityGain", "1b"},
    {97, 5, "strLeaderSeniorityGainProm", "1"},
    {98, 4, "strMoraleGainObjMin", "12"},
    {99, 4, "strMoraleGainObjMed", "12"},
    {100, 4, "strMoraleGainObjHigh", "12"},
    {101, 4, "strMoraleLossObjMin", "12"},
    {102, 4, "strMoraleLossObjMed", "12"},
    {103, 4, "strMoraleLossObjHigh", "12"},
    {104, 4, "strSupplyCaptured", "1bc"},
    {105, 4, "strSupplyBurned", "1bc"},
    {106, 1, "strCaptureEquipments", "b"},
    {107, 1, "strCapturePrisoners", "p"},
    {108, 4, "strOwnRevolters", "12"},
    {109, 4, "strOppRevolters", "2"},
    {110, 3, "strEcoImpSupply", "1b"},
    {111, 3, "strEcoImpAmmo", "1c"},
    {112, 3, "strEcoImpWSU", "1d"},
    {113, 3, "strEcoImpSupplyAmmo", "1bc"},
    {114, 3, "strEcoImpSupplyWSU", "1bd"},
    {115, 3, "strEcoImpAmmoWSU", "1cd"},
    {116, 3, "strEcoImpAll", "1bcd"},
    {117, 3, "strUnitTrained", "1s"},
    {118, 3, "strUnitBuilt", "1s"},
    {119, 2, "strDefenceRunning", "12"},
    {120, 1, "strSeaExchange", "12bc"},
    {121, 1, "strOMWRunnersIncome", "rbc"},
    {122, 5, nullptr, ""},
    {123, 1, "strOMWMerIncRaidersFeedback", "bcr"},
    {124, 3, "strCombiUnfinished", "1"},
    {126, 1, "strCapturePrisonersSurrender", "p"},
    {127, 1, "strEngagementPtsLoss", "b"},
    {128, 1, "strEngagementPtsGain", "b"},
    {129, 1, "strEPtsGainCorsairs", "bc"},
    {130, 1, "strEPtsLossCorsairs", "bc"},
    {131, 1, "strEPtsGainRunner", "rb"},
    {132, 1, "strEPtsGainMerchant", "rb"},
    {133, 3, "strShipsScuttled", "1r"},
    {134, 3, "strGunsSpiked", "1r"},
    {135, 3, "strMilitiaDismissed", "1r"},
    {136, 3, "strUnitDisbanded", "1r"},
    {137, 3, "strGeneralDismissed", "1r"},
    {138, 1, "strSurrender", "1r"},
    {139, 1, "strAcceptSurrender", "1r"},
    // The gains of an accepted surrender share the discovery template.
    {140, 1, "strTechKnown", "rbc"},
    {141, 5, "strTechKnown", "f"},
    {142, 5, "strTechMastered", "f"},
    {143, 2, "strLinkInterdicted", "1r"},
    {144, 6, "strNoCPForProdSite", "1r"},
    {145, 6, "strNoUpkeepProdSite", "1rx"},
    {146, 6, "strIsolatedProdSite", "1r"},
    {147, 2, "strLandOutOfSupplyLoss", "1r"},
    {148, 2, "strNavalOutOfSupplyLoss", "1r"},
    {149, 2, "strLightOutOfSupplyLoss", "1r"},
    {150, 1, "strLandBombardLoss", "1r"},
    {151, 1, "strNavalBombardLoss", "1r"},
    {152, 1, "strLightBombardLoss", "1r"},
    {153, 2, "strLandWeatherLoss", "1r"},
    {154, 2, "strNavalWeatherLoss", "1r"},
    {155, 2, "strLightWeatherLoss", "1r"},
    {156, 1, "strLandRetreatLoss", "1r"},
    {157, 1, "strNavalRetreatLoss", "1r"},
    {158, 1, "strLightRetreatLoss", "1r"},
    {159, 2, "strLandForcedMarchLoss", "1r"},
    {160, 2, "strLightForcedMarch", "1r"},
    {161, 1, "strLandSiegeLoss", "1r"},
    {162, 1, "strNavalSiegeLoss", "1r"},
    {163, 1, "strLightSiegeLoss", "12r"},
    {164, 6, "strResourcesSold", "byod"},
    {165, 6, "strResourcesBought", "byod"},
    {166, 5, nullptr, ""},
    {167, 5, nullptr, ""},
    {168, 5, "strCrisisStartMediator", "oz"},
    {169, 1, "strAbortPosNavAmmo", "1r"},
    {170, 1, "strAbortPosNavCoh", "1r"},
    {171, 1, "strAbortPosLndCoh", "1r"},
    {172, 7, "strCityGrowth", "r1b"},
    {173, 7, "strCityShrink", "r1b"},
    {174, 7, "strCityCreated", "r1b"},
    {175, 5, "strCrisisResultInitiator", "o"},
    {176, 5, "strCrisisResultReceiver", "o"},
    {177, 5, "strCrisisResultMediator", "oz"},
    {178, 6, "strOnStrikeProdSite", "1r"},
    {179, 7, "strStockpilePlundered", "rb"},
    {180, 7, "strSocialUprising", "rb"},
    {181, 6, "strNationalMarketResult", "bcm"},
    {182, 6, "strColonialMarketResult", "bcd"},
    {183, 6, "strExportMarketResult", "bcd"},
    {185, 7, "strDiploReqReceive", "o"},
    {186, 7, "strDiploReqSend", "o"},
    {187, 7, "strDiploReqSuccessSender", "o"},
    {188, 7, "strDiploReqSuccessRecipient", "o"},
    {189, 7, "strDiploReqFailureSender", "o"},
    {190, 7, "strDiploReqFailureRecipient", "o"},
    {199, 7, "strDiploTradeReqReceive", "o"},
    {200, 1, "strGUIAB_MessageMissionReco", "arobc"},
    {201, 1, "strGUIAB_MessageCounterReco", "arobc"},
    {202, 1, "strGUIAB_MessageMissionTacS", "arobc"},
    {203, 1, "strGUIAB_MessageCounterTacS", "arobc"},
    {218, 1, "strGUIAB_MessageMissionOther", "arobc"},
    {219, 1, "strGUIAB_MessageCounterOther", "arobc"},
    {220, 7, nullptr, ""},
    {221, 7, nullptr, ""},
    {222, 7, nullptr, ""},
    {223, 7, "strCrisisReportNew", "ot"},
    {224, 1, "strMsgArmyHierarchySummary", "bcd"},
    {225, 1, "strFMSummary", "b"},
};

// Both arrays are indexed by kind. A null Text marks a kind without a row in EventTexts, such as
// 27 or 191.
struct TKindTables {
    std::array<int8_t, EventKindCount> Category{};
    std::array<const TEventText*, EventKindCount> Text{};
};

// Built on the first call and kept for the rest of the run, so a lookup by kind is one index
// instead of a search through the rows. The Text pointers lead into EventTexts, which is constant
// and lives as long as the program.
const TKindTables& kindTables() {
    static const TKindTables tables = [] {
        TKindTables t;
        // Kinds without a text of their own: 0 to 4 and the scripted and
        // plain messages are category 0; the plain text messages 191 to 198
        // carry their category in the kind; 204 to 217 are combat.
        t.Category.fill(0);
        // Kind 191 gets category 0 and kind 198 category 7. MakeTextEvent chooses its kind by the
        // same distance from 191, so the two must change together.
        for (int32_t k = 191; k <= 198; ++k) t.Category[static_cast<size_t>(k)] = k - 191;
        for (int32_t k = 204; k <= 217; ++k) t.Category[static_cast<size_t>(k)] = 1;
        // Runs after the two ranges above, so a row added for one of those kinds would win over
        // the category set there.
        for (const TEventText& e : EventTexts) {
            t.Category[static_cast<size_t>(e.Kind)] = static_cast<int8_t>(e.Category);
            t.Text[static_cast<size_t>(e.Kind)] = &e;
        }
        return t;
    }();
    return tables;
}

// The localised template of a key: the string table's text when the key is
// one of its fixed keys, else the game strings.
std::string templateText(const std::string& key) {
    // A row marked NoKey, or one whose fixed text is empty, falls through to Localize, so an empty
    // entry in the string table does not produce a blank template.
    if (const TLocStringKey* row = FindLocStringKey(key))
        if (row->Field != TLocStrings::NoKey && !LocStrings()[row->Field].empty())
            return LocStrings()[row->Field];
    return Localize(key);
}

// A title: a key of the string table, else an alias or game string, else
// the title itself.
std::string titleText(const std::string& title) {
    // The "$" is cut off only for the lookup in the string table; GetAlias receives the title as
    // it was given, with the mark.
    const std::string key = !title.empty() && title[0] == '$' ? title.substr(1) : title;
    if (const TLocStringKey* row = FindLocStringKey(key))
        if (row->Field != TLocStrings::NoKey && !LocStrings()[row->Field].empty())
            return LocStrings()[row->Field];
    return TFileParser::GetAlias(title);
}

// A UID outside 0 to 2000000, a missing game and an unknown faction all give "InvalidString", so a
// caller can put the result into a template without testing it. A UID of -1 already ends at the
// range check.
std::string factionName(int32_t uid) {
    if (uid < 0 || uid > 2000000) return "InvalidString";
    const TGameSim* game = GameSim();
    if (!game || !game->Factions) return "InvalidString";
    const TFaction* f = game->Factions->GetFactionByUID(uid, false);
    return f ? f->GetName() : "InvalidString";
}

// Falls back to "InvalidString" like factionName. The merchandise table is asked only while a game
// exists.
std::string merchandiseName(int32_t uid) {
    const TGameSim* game = GameSim();
    if (!game || !GameDB().Merchandises) return "InvalidString";
    const TMerchandise* m = GameDB().Merchandises->At(uid);
    return m ? m->Name : "InvalidString";
}

std::string readTrimmedLine(const plat::TStringList& list, int index) {
    return plat::trim(list[index]);
}

// A line that is not a number counts as 0, so one unreadable number does not make the whole block
// fail.
int32_t readInt(const std::string& text) {
    int32_t v = 0;
    return StrToIntChecked(text, v, 0) ? v : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Texts in the block

std::string EscapeEventText(const std::string& text) {
    // UnSerialize finds each field by its line number, so a text must stay on one line; a raw line
    // break would shift all fields after it. A text without line breaks is returned unchanged.
    if (text.find_first_of("\r\n") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size() + 4);
    for (char c : text) {
        // A carriage return and line feed pair becomes four bytes: escape, r, escape, n.
        if (c == '\r') {
            out += EscapeByte;
            out += 'r';
        } else if (c == '\n') {
            out += EscapeByte;
            out += 'n';
        } else {
            out += c;
        }
    }
    return out;
}

std::string UnescapeEventText(const std::string& text) {
    if (text.find(EscapeByte) == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An escape byte at the end of the text, or before another letter, is kept as an ordinary
        // character. The length is tested first so that the next character is read only when there
        // is one.
        if (c == EscapeByte && i + 1 < text.size() && (text[i + 1] == 'r' || text[i + 1] == 'n')) {
            out += text[i + 1] == 'r' ? '\r' : '\n';
            // Skips the letter that was read together with the escape byte.
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// TGameEvent

TGameEvent::TGameEvent(const TGameEventStruc& r)
    : UID(r.UID),
      SubType(r.SubType),
      Kind(r.Kind),
      RegionUID(r.RegionUID),
      Extra1(r.Extra1),
      FactionUID(r.FactionUID),
      OtherFactionUID(r.OtherFactionUID),
      Extra2(r.Extra2),
      Value4(r.Value4),
      Value1(r.Value1),
      Value2(r.Value2),
      DisplayType(r.DisplayType),
      SoundID(r.SoundID),
      Value3(r.Value3),
      Title(r.Title),
      FlavorText(r.FlavorText),
      Name1(r.Name1),
      Name2(r.Name2),
      Name3(r.Name3),
      Marker1(r.Marker1),
      Marker2(r.Marker2),
      Marker3(r.Marker3),
      Marker4(r.Marker4) {}

bool TGameEvent::Serialize(plat::TStringList& list) const {
    list.Add("{Event}");
    for (int32_t v : {UID, SubType, Kind, RegionUID, Extra1, FactionUID, OtherFactionUID, Extra2,
                      Value4, Value1, Value2, DisplayType, SoundID, Value3, Extra3})
        list.Add(std::to_string(v));
    for (const std::string* s :
         {&Title, &FlavorText, &Name1, &Name2, &Name3, &Text5, &Text6, &Text7, &Marker1, &Marker2,
          &Marker3, &Marker4, &Detail, &Text13, &Text14, &Text15, &Text16, &Text17})
        list.Add(EscapeEventText(*s));
    list.Add("{/Event}");
    return true;
}

// The length and both tags are checked before the first field is written, so a block turned down
// by these checks leaves the event as it was. The step value tells the stage: 10 for the checks,
// 20 for the numbers, 30 for the texts and 40 for the UID.
bool TGameEvent::UnSerialize(const plat::TStringList& list) {
    int step = 0;
    return Guarded(
        "TGameEvent.UnSerialize", step, false,
        [&] {
            // A block comes from a saved game: every fault is an error, never
            // critical.
            auto fail = [&](TLogValues tail) {
                // These are the values the event had before the read, because each call of fail
                // comes before the fields are filled.
                TLogValues v{"TGameEvent.UnSerialize", "Game Event (UID, SubType, Title):", UID,
                             SubType, Title};
                v.insert(v.end(), tail.begin(), tail.end());
                AddToLog(v, lsError, loPadFirst, MainChannel);
                return false;
            };
            step = 10;
            const int n = list.Count();
            // Both count tests come before the tags are looked at, so an empty list does not get
            // as far as reading its first or last line.
            if (n <= 1) return fail({"Too few entries", n});
            if (n != BlockLines)
                return fail({"Wrong nb of records in container data", "found:", n,
                             "expected:", BlockLines});
            if (readTrimmedLine(list, 0) != "{Event}")
                return fail({"Wrong start tag, found:", list[0], "expected:", "{Event}"});
            if (readTrimmedLine(list, n - 1) != "{/Event}")
                return fail({"Wrong end tag, found:", list[n - 1], "expected:", "{/Event}"});
            step = 20;
            int32_t* ints[] = {&UID,        &SubType,         &Kind,    &RegionUID, &Extra1,
                               &FactionUID, &OtherFactionUID, &Extra2,  &Value4,    &Value1,
                               &Value2,     &DisplayType,     &SoundID, &Value3,    &Extra3};
            for (int i = 0; i < 15; ++i) *ints[i] = readInt(readTrimmedLine(list, 1 + i));
            step = 30;
            std::string* strs[] = {&Title,  &FlavorText, &Name1,   &Name2,   &Name3,   &Text5,
                                   &Text6,  &Text7,      &Marker1, &Marker2, &Marker3, &Marker4,
                                   &Detail, &Text13,     &Text14,  &Text15,  &Text16,  &Text17};
            for (int i = 0; i < 18; ++i)
                *strs[i] = UnescapeEventText(readTrimmedLine(list, 16 + i));
            step = 40;
            // Has to come after the numbers, since it works on the UID just read.
            MakeGameUID(UID, false);
            return true;
        },
        2);
}

// Gives null when the block is turned down, so a caller does not get a partly read event.
std::unique_ptr<TGameEvent> TGameEvent::FromBlock(const plat::TStringList& list) {
    auto e = std::make_unique<TGameEvent>();
    if (!e->UnSerialize(list)) return nullptr;
    return e;
}

// The range test must come before the lookup, since the kind may come from a saved block and is
// used as an array index.
int32_t TGameEvent::KindCategory(int32_t kind) {
    if (kind < 0 || kind >= EventKindCount) return UnknownEventCategory;
    return kindTables().Category[static_cast<size_t>(kind)];
}

// A SubType other than 0 overrules the kind and is returned without the upper limit. With SubType
// 0, kind 164 has category 6 and is reported as 5, while kind 19 keeps its category 1.
int32_t TGameEvent::GetCategory() const {
    if (SubType != 0) return SubType;
    const int32_t c = KindCategory(Kind);
    return c > 5 ? 5 : c;
}

std::string TGameEvent::GetRegionName() const {
    const TRegionDef* def = RegionDefs().At(RegionUID);
    return def ? def->Name : "InvalidString";
}

// -1 stands for a region that is not known; GetMapY answers the same way, so the two agree on an
// event without a place on the map.
int32_t TGameEvent::GetMapX() const {
    const TRegionDef* def = RegionDefs().At(RegionUID);
    return def ? def->XC : -1;
}

int32_t TGameEvent::GetMapY() const {
    const TRegionDef* def = RegionDefs().At(RegionUID);
    return def ? def->YC : -1;
}

std::string TGameEvent::GetStructureName() const {
    // The faction's record of the region names its main structure once the
    // region records exist; until then the region stands for it, as it does
    // for a region without a structure.
    if (!RegionDefs().At(RegionUID)) return "InvalidString";
    return GetRegionName();
}

std::string TGameEvent::GetOtherFactionName() const {
    return factionName(OtherFactionUID);
}

// Value2 is a faction UID only for kinds whose values include "t", such as 18, 222 and 223. For
// other kinds it may be a count or an amount, and the name found would mean nothing.
std::string TGameEvent::GetThirdFactionName() const {
    return factionName(Value2);
}

// Undoes the packing of MakeRenforcementEvent into one flat list: a region UID, its unit texts,
// the next region UID and so on, closed by one empty string. A Marker1 of "12|x&|y&" plus the
// closing byte gives "12", "x&", "y&" and "", and the result is 2. For another kind the list is
// left empty and the result is 0.
int32_t TGameEvent::GetRenforcementList(std::vector<std::string>& out) const {
    out.clear();
    if (Kind != 28) {
        AddToLog({"TGameEvent.GetRenforcementList", "Event is not a reinforcement event"}, lsError,
                 loPadFirst, MainChannel);
        return 0;
    }
    // Entries: region UID, "|", unit texts joined by "|", closing "\xA4".
    std::vector<std::string> entries;
    size_t start = 0;
    while (start < Marker1.size()) {
        size_t end = Marker1.find('\xA4', start);
        // A last entry without its closing byte runs to the end of the text.
        if (end == std::string::npos) end = Marker1.size();
        // Two closing bytes in a row enclose nothing and give no entry.
        if (end > start) entries.push_back(Marker1.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string& entry : entries) {
        const std::vector<std::string> fields = SplitFieldsMerged(entry, '|');
        if (fields.empty()) continue;
        out.push_back(std::to_string(StrToIntSafe(fields[0], true, 0)));
        for (size_t i = 1; i < fields.size(); ++i) out.push_back(fields[i]);
    }
    out.emplace_back();
    int32_t units = 0;
    // Units are counted by their "&" marks, the same way GetText counts them in Marker1, so the
    // list and the message show the same number.
    for (const std::string& s : out) units += CountChar(s, '&');
    return units;
}

// The text is made anew on each call from the stored values, so it follows the language and the
// names in force at that moment. Some kinds have a rule in the switch, the rest go through their
// row in EventTexts, and whatever ends up empty is replaced by the text for unknown events.
std::string TGameEvent::GetText() const {
    // Null for a kind out of range or without a row, which is why the default case tests it. Cases
    // 72 and 73 use it without a test because both have a row.
    const TEventText* row =
        Kind >= 0 && Kind < EventKindCount ? kindTables().Text[static_cast<size_t>(Kind)] : nullptr;
    std::string text;
    // Collects one value for each letter of the spec, in order, and hands them to ReplaceMarkers.
    // For kind 29 the spec "rabc" gives the region name, Value1, Value2 and Value3. A letter
    // without a case adds no value, so the values after it would move one marker forward.
    auto fill = [this](const std::string& key, const char* spec) {
        std::vector<std::string> v;
        for (const char* p = spec; *p; ++p) {
            switch (*p) {
                case 'r':
                    v.push_back(GetRegionName());
                    break;
                case 's':
                    v.push_back(GetStructureName());
                    break;
                case 'o':
                    v.push_back(GetOtherFactionName());
                    break;
                case 't':
                    v.push_back(GetThirdFactionName());
                    break;
                case '1':
                    v.push_back(Name1);
                    break;
                case '2':
                    v.push_back(Name2);
                    break;
                case '3':
                    v.push_back(Name3);
                    break;
                case 'a':
                    v.push_back(std::to_string(Value1));
                    break;
                case 'b':
                    v.push_back(std::to_string(Value2));
                    break;
                case 'c':
                    v.push_back(std::to_string(Value3));
                    break;
                case 'd':
                    v.push_back(std::to_string(Value4));
                    break;
                case 'f':
                    v.push_back(FlavorText);
                    break;
                case 'm':
                    v.push_back(Marker4);
                    break;
                case 'x':
                    v.push_back(merchandiseName(Value2));
                    break;
                case 'y':
                    v.push_back(merchandiseName(Value3));
                    break;
                case 'z':
                    v.push_back(factionName(Value3));
                    break;
                case 'j':
                    // Both names go in as a single value, so the template has one marker for them.
                    v.push_back(GetStructureName() + ", " + GetRegionName());
                    break;
                case 'p':
                    // The event holds the real number and only the text is scaled by a percentage:
                    // with a coefficient of 50, 200 prisoners are shown as 100. Multiplying before
                    // dividing keeps small numbers from being lost in whole-number division.
                    v.push_back(std::to_string(Settings().capPrisoDisplayCoeff * Value2 / 100));
                    break;
                default:
                    break;
            }
        }
        return ReplaceMarkers(templateText(key), v);
    };
    switch (Kind) {
        case 27:
        case 65:
        case 66:
        case 67:
        case 125:
        case 191:
        case 192:
        case 193:
        case 194:
        case 195:
        case 196:
        case 197:
        case 198: {
            // The title itself is the template here. Each marker that is not empty goes in by a
            // call of its own, over the result of the call before, so an empty Marker1 takes up no
            // place and Marker2 is then the first value put in.
            text = titleText(Title);
            for (const std::string* m : {&Marker1, &Marker2, &Marker3, &Marker4})
                if (!m->empty()) text = ReplaceMarkers(text, {*m});
            break;
        }
        case 184:
            // A choice message shows its title alone; the marker fields are not put in.
            text = titleText(Title);
            break;
        case 28:
            // MakeRenforcementEvent stores -1 unless exactly one region got units. The text then
            // gives the total: three "&" in Marker1 show as 3 with the plural word, a single one
            // takes the singular word.
            if (RegionUID == -1) {
                const int n = CountChar(Marker1, '&');
                text = templateText("strRenfLevies") + " (" + std::to_string(n) + ", " +
                       templateText(n == 1 ? "strUnit" : "strUnits") + ")";
            } else {
                text = fill("strRenfLocation", "r");
            }
            break;
        case 23:
        case 24: {
            const bool won = Kind == 23;
            // With rulNationalMorale below 0 the Value2 figure is left out. The key is then the
            // same as for the plural text, so that template is filled with three values in one
            // case and four in the other.
            if (Settings().rulNationalMorale < 0)
                text = fill(won ? "strBattleWon" : "strBattleLost", "osa");
            else if (Value2 <= 1)
                text = fill(won ? "strBattleWonSingular" : "strBattleLostSingular", "osab");
            else
                text = fill(won ? "strBattleWon" : "strBattleLost", "osab");
            break;
        }
        case 56:
            // With a second name, that name comes first and Name1 second; without one, only Name1
            // and the region are passed.
            text = Name2.empty() ? fill("strOffClearedNoLeader", "1r")
                                 : fill("strOffClearedLeader", "21r");
            break;
        case 72:
        case 73: {
            const TGameSim* game = GameSim();
            // When the event's own faction is not found the text stays empty, and the message for
            // unknown events is given at the end.
            if (game && game->Factions && game->Factions->GetFactionByUID(FactionUID, false))
                text = fill(row->Key, row->Values);
            break;
        }
        case 122:
            // Value4 other than 0 selects the text with raiders, which takes that value as its
            // fourth.
            text = Value4 == 0 ? fill("strOMWMerchantIncome", "rbc")
                               : fill("strOMWMerchantIncRaiders", "rbcd");
            break;
        case 166:
        case 167: {
            const bool init = Kind == 166;
            // Value3 is the UID of the mediator, or -1 for a crisis without one. With a mediator
            // the values are the other faction and then the mediator.
            if (Value3 == -1)
                text = fill(init ? "strCrisisStartInitiator" : "strCrisisStartReceiver", "o");
            else
                text = fill(init ? "strCrisisStartInitiatorWithMediator"
                                 : "strCrisisStartReceiverWithMediator",
                            "oz");
            break;
        }
        case 220:
        case 221:
        case 222: {
            // Indexed by Kind - 220, so the order must stay that of kinds 220, 221 and 222. The
            // words are also part of the string keys built below.
            static const char* const roles[] = {"Initiator", "Target", "ThirdParty"};
            const std::string role = roles[Kind - 220];
            const bool third = Kind == 222;
            // A region selects the text about a region; -1 selects one of the numbered texts by
            // Value3. Kind 221 with region -1 and Value3 4 looks up "strCrisisTargetPlanningPP4".
            // Only kind 222 also names the third faction.
            if (RegionUID != -1)
                text = fill("strCrisis" + role + "PlanningRegion", third ? "otr" : "or");
            else
                text = fill("strCrisis" + role + "PlanningPP" + std::to_string(Value3),
                            third ? "ot" : "o");
            break;
        }
        default:
            if (row && row->Key) text = fill(row->Key, row->Values);
            break;
    }
    // Catches kinds without a text and templates that came out empty; the kind number in the
    // message tells which one it was.
    if (text.empty())
        text = ReplaceMarkers(templateText("strEventUnknown"), {std::to_string(Kind)});
    return text;
}

// ---------------------------------------------------------------------------
// Loss kinds and sounds

TLossEventKinds LossEventKinds(int32_t cause) {
    // Each row reads naval, light, land, as the texts of 154, 155 and 153 show. A value of -1
    // means that no message exists for that sort of loss, and MakeLossEvents tests for it before
    // it makes an event.
    switch (cause) {
        case 0:
            return {154, 155, 153};  // weather
        case 1:
            return {151, 152, 150};  // bombardment
        case 2:
            return {157, 158, 156};  // retreat
        case 3:
            return {162, 163, 161};  // siege
        case 4:
            return {148, 149, 147};  // out of supply
        case 5:
            return {-1, 160, 159};  // forced march
        default:
            // For an unknown cause MakeLossEvents makes no event at all, since all three kinds are
            // turned down.
            return {-1, -1, -1};
    }
}

int32_t EventSoundIndex(const std::string& soundName) {
    return SoundIndexOfAlias(soundName);
}

// ---------------------------------------------------------------------------
// TGameEvents

TGameEvent* TGameEvents::Get(int32_t index) const {
    // An index out of range gives null. The list keeps ownership of the event it returns.
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

// Takes over the event and returns its index. That index holds only until an event is put in front
// of it or MoveLastTo changes the order.
int32_t TGameEvents::Add(std::unique_ptr<TGameEvent> event) {
    items_.push_back(std::move(event));
    return Count() - 1;
}

// One unreadable event is logged and left out while the list stays as it was, so a caller can go
// on with the next block.
bool TGameEvents::AddFromBlock(const plat::TStringList& block) {
    std::unique_ptr<TGameEvent> e = TGameEvent::FromBlock(block);
    if (!e) {
        AddToLog({"TGameEvents.AddFromBlock", "Unreadable event dropped for faction", FactionUID},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    Add(std::move(e));
    return true;
}

// Takes the last event out and puts it in before the given index. With three events A, B, C, index
// 0 gives C, A, B, and index 5 is lowered to 1 and gives A, C, B.
void TGameEvents::MoveLastTo(int32_t index) {
    if (items_.empty()) return;
    std::unique_ptr<TGameEvent> last = std::move(items_.back());
    items_.pop_back();
    // Counted after the event was taken out. For a list of one this is -1, which leads to the
    // branch that puts the event back at the end.
    const int32_t cap = Count() - 1;
    if (index > cap) index = cap;
    if (index < 0)
        items_.push_back(std::move(last));
    else
        items_.insert(items_.begin() + index, std::move(last));
}

// The one place where new events are built and enter the list. The returned pointer lets a Make
// method set further fields, above all Detail, which the constructor does not take from
// TGameEventStruc. The list owns the event; the pointer stays good while other events are added,
// since the list moves its owning pointers and not the events.
template <class Fill>
TGameEvent* TGameEvents::make(int32_t kind, bool first, Fill&& fill) {
    TGameEventStruc r;
    r.UID = -1;
    r.FactionUID = FactionUID;
    r.SubType = 0;
    r.Kind = kind;
    // Runs after the presets, so a fill can replace them, and before the event is built, since the
    // constructor copies the record.
    fill(r);
    auto e = std::make_unique<TGameEvent>(r);
    // Taken before the move, because e is empty afterwards.
    TGameEvent* raw = e.get();
    if (first)
        items_.insert(items_.begin(), std::move(e));
    else
        items_.push_back(std::move(e));
    return raw;
}

// Appends an event with a name and a region, which is all that many kinds need. Others set the
// remaining fields through the returned pointer; the event is already in the list by then.
TGameEvent* TGameEvents::simple(int32_t kind, const std::string& name1, int32_t regionUID) {
    return make(kind, false, [&](TGameEventStruc& r) {
        r.Name1 = name1;
        r.RegionUID = regionUID;
    });
}

void TGameEvents::MakeStrucStartedEvent(int32_t regionUID, const std::string& name1) {
    simple(5, name1, regionUID);
}

void TGameEvents::MakeStrucFinishedEvent(int32_t regionUID, const std::string& name1,
                                         int32_t value1) {
    simple(6, name1, regionUID)->Value1 = value1;
}

void TGameEvents::MakeUnitCapturedEvent(const std::string& name1, int32_t otherFactionUID,
                                        int32_t regionUID) {
    simple(7, name1, regionUID)->OtherFactionUID = otherFactionUID;
}

void TGameEvents::MakeFleetCapturedEvent(int32_t otherFactionUID, int32_t regionUID) {
    simple(8, "", regionUID)->OtherFactionUID = otherFactionUID;
}

// Makes kind 10. Kind 9 has the same template, values and category in EventTexts, so only the
// number tells the two apart.
void TGameEvents::MakeGroupArrivedEvent(const std::string& name1, int32_t regionUID,
                                        int32_t value1) {
    simple(10, name1, regionUID)->Value1 = value1;
}

// Value2 is passed before Value1, in the order of the text, region, Value2, Value1.
// MakeControlReducedEvent makes the same kind from a control and a day.
void TGameEvents::MakeContReducedEvent(int32_t regionUID, int32_t value2, int32_t value1) {
    make(11, false, [&](TGameEventStruc& r) {
        r.RegionUID = regionUID;
        r.Value2 = value2;
        r.Value1 = value1;
    });
}

void TGameEvents::MakeContIncreasedEvent(int32_t regionUID, int32_t value2, int32_t value1) {
    make(12, false, [&](TGameEventStruc& r) {
        r.RegionUID = regionUID;
        r.Value2 = value2;
        r.Value1 = value1;
    });
}

namespace {
// Returns a fill for make. It captures by value, so the returned function holds its own copy of
// the name and does not depend on the parameters, which are gone once strucFill returns.
auto strucFill(int32_t regionUID, int32_t otherFactionUID, int32_t value1,
               const std::string& name1) {
    return [=](TGameEventStruc& r) {
        r.RegionUID = regionUID;
        r.OtherFactionUID = otherFactionUID;
        r.Value1 = value1;
        r.Name1 = name1;
    };
}
}  // namespace

void TGameEvents::MakeStrucGainedEvent(int32_t regionUID, int32_t otherFactionUID, int32_t value1,
                                       const std::string& name1) {
    make(13, false, strucFill(regionUID, otherFactionUID, value1, name1));
}

void TGameEvents::MakeStrucExchangedEvent(int32_t regionUID, int32_t otherFactionUID,
                                          int32_t value1, const std::string& name1) {
    make(14, false, strucFill(regionUID, otherFactionUID, value1, name1));
}

void TGameEvents::MakeStrucNoNeedEvent(int32_t regionUID, int32_t otherFactionUID, int32_t value1,
                                       const std::string& name1) {
    make(15, false, strucFill(regionUID, otherFactionUID, value1, name1));
}

void TGameEvents::MakeStrucLostEvent(int32_t regionUID, int32_t otherFactionUID, int32_t value1,
                                     const std::string& name1) {
    make(16, false, strucFill(regionUID, otherFactionUID, value1, name1));
}

// Shares strucFill with the structure events. The name comes second in this signature but last in
// strucFill, so the arguments are passed in a different order.
void TGameEvents::MakeJoiningFightEvent(int32_t regionUID, const std::string& name1,
                                        int32_t otherFactionUID, int32_t value1) {
    make(17, false, strucFill(regionUID, otherFactionUID, value1, name1));
}

// Value2 is kept on the event but is not among the values of the text for kind 19.
void TGameEvents::MakeStartingFightEvent(int32_t regionUID, const std::string& name1,
                                         int32_t otherFactionUID, int32_t value1, int32_t value2) {
    make(19, false, strucFill(regionUID, otherFactionUID, value1, name1))->Value2 = value2;
}

namespace {
// Battle results: the title names the battle's region; a count above 1
// plays the sound.
void battleFill(TGameEventStruc& r, int32_t regionUID, int32_t otherFactionUID, int32_t extra2,
                int32_t value1) {
    r.RegionUID = regionUID;
    r.OtherFactionUID = otherFactionUID;
    r.Extra2 = extra2;
    r.Value1 = value1;
    const TRegionDef* def = RegionDefs().At(regionUID);
    // The title is put together once, in the language in force when the event is made, and saved
    // with it. GetText does not use it for the battle kinds, whose text is built from the table
    // keys.
    r.Title = templateText("strBRWindowTitle") + ": " + (def ? def->Name : "InvalidString");
    r.DisplayType = 2;
}
}  // namespace

// The count decides both sound and wording: 1 is silent and gets the singular text of GetText, 2
// plays the victory sound and gets the plural one. NoValue leaves Value2 and SoundID at the
// defaults of the record.
void TGameEvents::MakeBattleWonEvent(int32_t regionUID, int32_t otherFactionUID, int32_t extra2,
                                     int32_t value1, const std::string& detail, int32_t count) {
    make(23, false, [&](TGameEventStruc& r) {
        battleFill(r, regionUID, otherFactionUID, extra2, value1);
        if (count != NoValue) {
            r.Value2 = count;
            if (count > 1) r.SoundID = EventSoundIndex("$sndVictory");
        }
    })->Detail = detail;
}

// Works like MakeBattleWonEvent with the defeat sound; GetText also handles both kinds in one
// case, so a change to the meaning of the count touches all three.
void TGameEvents::MakeBattleLostEvent(int32_t regionUID, int32_t otherFactionUID, int32_t extra2,
                                      int32_t value1, const std::string& detail, int32_t count) {
    make(24, false, [&](TGameEventStruc& r) {
        battleFill(r, regionUID, otherFactionUID, extra2, value1);
        if (count != NoValue) {
            r.Value2 = count;
            if (count > 1) r.SoundID = EventSoundIndex("$sndDefeat");
        }
    })->Detail = detail;
}

// A draw has neither count nor sound. Its text takes the other faction, the structure and Value1.
void TGameEvents::MakeBattleDrawEvent(int32_t regionUID, int32_t otherFactionUID, int32_t extra2,
                                      int32_t value1, const std::string& detail) {
    make(25, false, [&](TGameEventStruc& r) {
        battleFill(r, regionUID, otherFactionUID, extra2, value1);
    })->Detail = detail;
}

// Makes a message whose title is also its template, filled by GetText from the four markers. With
// first set it goes to the front of the list, which shifts the index of the events already there.
TGameEvent* TGameEvents::MakeFlavorMsgEvent(const std::string& title, const std::string& flavorText,
                                            const std::string& name1, int32_t displayType,
                                            int32_t regionUID, int32_t soundID, bool first,
                                            const std::string& marker1, const std::string& marker2,
                                            const std::string& marker3, const std::string& marker4,
                                            int32_t subType) {
    TGameEvent* e = make(27, first, [&](TGameEventStruc& r) {
        r.Title = title;
        r.FlavorText = flavorText;
        r.Name1 = name1;
        r.DisplayType = displayType;
        r.RegionUID = regionUID;
        r.SoundID = soundID;
        r.Marker1 = marker1;
        r.Marker2 = marker2;
        r.Marker3 = marker3;
        r.Marker4 = marker4;
        // -1 means no category of its own. It is stored as 0, since GetCategory would otherwise
        // return -1 instead of the category of the kind.
        r.SubType = subType == -1 ? 0 : subType;
    });
    // Set on the finished event, because the record handed to the fill has no part in Detail.
    e->Detail = title;
    return e;
}

void TGameEvents::MakeRenforcementEvent(const std::vector<int32_t>& regions,
                                        const std::vector<std::string>& unitTexts) {
    TGameEvent* e = make(28, false, [&](TGameEventStruc& r) {
        r.DisplayType = 2;
        // A single region is stored as the place of the event; for none or several the value is
        // -1, and GetText then shows the total number of units instead of a place.
        r.RegionUID = regions.size() == 1 ? regions[0] : -1;
        // Up to 5 regions keep the default sound, 6 to 14 play the first one and 15 or more the
        // second. The larger limit has to be tested first.
        if (regions.size() > 14)
            r.SoundID = EventSoundIndex("$sndReinforce2");
        else if (regions.size() > 5)
            r.SoundID = EventSoundIndex("$sndReinforce1");
    });
    // The event is already in the list here. When the counts differ it stays there with an empty
    // Marker1, which both GetText and GetRenforcementList read as no units.
    if (regions.size() != unitTexts.size()) {
        AddToLog({"TGameEvents.MakeRenforcementEvent", "Count differs"}, lsError, loPadFirst,
                 MainChannel);
        return;
    }
    // Region 12 with unit text "x&" adds "12|x&" and the closing byte 0xA4. A unit text must not
    // contain that byte, since GetRenforcementList ends the entry at it.
    for (size_t i = 0; i < regions.size(); ++i)
        e->Marker1 += std::to_string(regions[i]) + "|" + unitTexts[i] + "\xA4";
}

// Value3 is passed ahead of the other two, while the text shows Value1, Value2, Value3. A call
// with region 7 and then 1, 2, 3 is shown as the name of region 7, then 2, 3, 1.
void TGameEvents::MakeOwnRetreatDoneEvent(int32_t regionUID, int32_t value3, int32_t value1,
                                          int32_t value2) {
    make(29, false, [&](TGameEventStruc& r) {
        r.RegionUID = regionUID;
        r.Value3 = value3;
        r.Value1 = value1;
        r.Value2 = value2;
    });
}

void TGameEvents::MakeOwnRetreatFailEvent(int32_t regionUID, int32_t value1, int32_t value2) {
    make(30, false, [&](TGameEventStruc& r) {
        r.RegionUID = regionUID;
        r.Value1 = value1;
        r.Value2 = value2;
    });
}

// Has the same order as the event for an own retreat, with the other faction in front: value3
// comes before value1 and value2.
void TGameEvents::MakeOppRetreatDoneEvent(int32_t otherFactionUID, int32_t regionUID,
                                          int32_t value3, int32_t value1, int32_t value2) {
    make(31, false, [&](TGameEventStruc& r) {
        r.OtherFactionUID = otherFactionUID;
        r.RegionUID = regionUID;
        r.Value3 = value3;
        r.Value1 = value1;
        r.Value2 = value2;
    });
}

void TGameEvents::MakeOppRetreatFailEvent(int32_t otherFactionUID, int32_t regionUID,
                                          int32_t value1, int32_t value2) {
    make(32, false, [&](TGameEventStruc& r) {
        r.OtherFactionUID = otherFactionUID;
        r.RegionUID = regionUID;
        r.Value1 = value1;
        r.Value2 = value2;
    });
}

void TGameEvents::MakePartialSupplyEvent(const std::string& name1, int32_t regionUID) {
    simple(33, name1, regionUID);
}

void TGameEvents::MakeOutOfSupplyEvent(const std::string& name1, int32_t regionUID) {
    simple(34, name1, regionUID);
}

void TGameEvents::MakeDeadNoSupplyEvent(const std::string& name1, int32_t regionUID) {
    simple(35, name1, regionUID);
}

// The region is kept on the event for its place on the map; the text itself shows only the two
// names.
void TGameEvents::MakeRplReceivedEvent(const std::string& name1, const std::string& name2,
                                       int32_t regionUID) {
    simple(36, name1, regionUID)->Name2 = name2;
}

void TGameEvents::MakeGroupsMergedEvent(const std::string& name1, const std::string& name2,
                                        int32_t regionUID, int32_t value1) {
    TGameEvent* e = simple(37, name1, regionUID);
    e->Name2 = name2;
    e->Value1 = value1;
}

void TGameEvents::MakeOrderDelayedEvent(const std::string& name1, int32_t regionUID,
                                        int32_t value1) {
    simple(39, name1, regionUID)->Value1 = value1;
}

// Serves all siege messages, kinds 40 to 49, and the caller passes the kind. Which fields show
// depends on it: 40 and 41 use all three values, 42 to 45, 48 and 49 only Value2, and 46 and 47
// none. Note that value4 comes before value3.
void TGameEvents::MakeSiegeEvent(int32_t kind, const std::string& name1, const std::string& name2,
                                 int32_t regionUID, int32_t value2, int32_t value4,
                                 int32_t value3) {
    make(kind, false, [&](TGameEventStruc& r) {
        r.Name1 = name1;
        r.Name2 = name2;
        r.RegionUID = regionUID;
        r.Value2 = value2;
        r.Value4 = value4;
        r.Value3 = value3;
    });
}

void TGameEvents::MakeLeaderLostEvent(const std::string& name1, int32_t regionUID) {
    // Picks one of the six leader texts by chance. The roll has to be 1 to 6, which gives kinds 50
    // to 55; a roll of 0 would land on 49, a siege message.
    simple(49 + Dice(6), name1, regionUID);
}

// An empty name2 is allowed and means that there is no leader to name; GetText then takes the
// shorter text.
void TGameEvents::MakeOffClearedEvent(const std::string& name1, const std::string& name2,
                                      int32_t regionUID) {
    simple(56, name1, regionUID)->Name2 = name2;
}

void TGameEvents::MakeGroupUnFixedEvent(const std::string& name1, int32_t regionUID) {
    simple(57, name1, regionUID);
}

void TGameEvents::MakeGroupBlockByFrontEvent(const std::string& name1, int32_t regionUID) {
    simple(58, name1, regionUID);
}

void TGameEvents::MakeUnitDismissedEvent(const std::string& name1, int32_t regionUID) {
    simple(59, name1, regionUID);
}

void TGameEvents::MakeFleetDestroyedEvent(const std::string& name1, int32_t regionUID) {
    simple(60, name1, regionUID);
}

void TGameEvents::MakeFleetDisplacedEvent(const std::string& name1, int32_t regionUID) {
    simple(61, name1, regionUID);
}

void TGameEvents::MakeArmyDisplacedEvent(const std::string& name1, int32_t regionUID) {
    simple(62, name1, regionUID);
}

void TGameEvents::MakeUnitDrownEvent(const std::string& name1, int32_t regionUID) {
    simple(63, name1, regionUID);
}

void TGameEvents::MakeLeaderRecoverEvent(const std::string& name1, int32_t regionUID) {
    simple(64, name1, regionUID);
}

// Splits a message into title, display type, flavour text, name and sound number, in that order.
// An empty message or one with another number of fields makes no event.
void TGameEvents::victoryOrDefeat(const std::string& message, int32_t kind) {
    if (message.empty()) return;
    // Exactly five fields, empty ones kept in place.
    if (CountFields(message, '|') != 5) return;
    std::vector<std::string_view> f = SplitFieldsEach(message, '|');
    // Makes sure that five entries exist before they are read by index; an entry added here is an
    // empty text.
    f.resize(5);
    auto toInt = [](std::string_view s) { return StrToIntSafe(std::string(s), true, 0); };
    TGameEvent* e = MakeFlavorMsgEvent(std::string(f[0]), std::string(f[2]), std::string(f[3]),
                                       toInt(f[1]), -1, toInt(f[4]), true, "", "", "", "", 0);
    // Changes the flavour message into a victory or defeat one after it was put at the front.
    // GetText treats these kinds alike, so the title still serves as the template.
    e->Kind = kind;
}

void TGameEvents::MakeVictoryMsgEvent(const std::string& message) {
    victoryOrDefeat(message, 65);
}

void TGameEvents::MakeDefeatMsgEvent(const std::string& message) {
    victoryOrDefeat(message, 66);
}

// GetText shows the title as the text of this kind, while the flavour text and the two names are
// only stored. Detail is not set here, as it is by MakeFlavorMsgEvent.
TGameEvent* TGameEvents::MakePopUpTextEvent(const std::string& title, const std::string& name3,
                                            const std::string& /*unused*/,
                                            const std::string& flavorText, const std::string& name1,
                                            int32_t soundID, bool first) {
    return make(67, first, [&](TGameEventStruc& r) {
        r.Title = title;
        r.Name3 = name3;
        r.FlavorText = flavorText;
        r.Name1 = name1;
        r.SoundID = soundID;
        r.DisplayType = 2;
    });
}

void TGameEvents::MakeOwnRetBeforeDoneEvent(int32_t regionUID, int32_t value1) {
    simple(68, "", regionUID)->Value1 = value1;
}

void TGameEvents::MakeOppRetBeforeDoneEvent(int32_t otherFactionUID, int32_t regionUID,
                                            int32_t value1) {
    TGameEvent* e = simple(70, "", regionUID);
    e->OtherFactionUID = otherFactionUID;
    e->Value1 = value1;
}

// The damage flag counts only for a success: failure gives 76 in either case, success gives 75
// with damage and 74 without.
void TGameEvents::MakeSpecForcedEvent(const std::string& name1, int32_t regionUID, bool success,
                                      bool damage) {
    simple(!success ? 76 : damage ? 75 : 74, name1, regionUID);
}

void TGameEvents::MakeSpecAmbushEvent(const std::string& name1, int32_t regionUID, bool success) {
    simple(success ? 77 : 78, name1, regionUID);
}

void TGameEvents::MakeWeatherDamagesEvent(const std::string& name1, int32_t regionUID,
                                          int32_t value2) {
    simple(79, name1, regionUID)->Value2 = value2;
}

// The text shows Name2 before Name1 and then the region. Value1 is stored but not shown.
void TGameEvents::MakeStrucDestroyedEvent(int32_t regionUID, const std::string& name2,
                                          int32_t value1, const std::string& name1) {
    TGameEvent* e = simple(80, name1, regionUID);
    e->Name2 = name2;
    e->Value1 = value1;
}

void TGameEvents::MakeBombardingEvent(const std::string& name1, const std::string& name2,
                                      int32_t value2, int32_t value3, int32_t regionUID) {
    TGameEvent* e = simple(81, name1, regionUID);
    e->Name2 = name2;
    e->Value2 = value2;
    e->Value3 = value3;
}

void TGameEvents::MakeBombardedEvent(const std::string& name1, const std::string& name2,
                                     int32_t value2, int32_t value3, int32_t regionUID) {
    TGameEvent* e = simple(82, name1, regionUID);
    e->Name2 = name2;
    e->Value2 = value2;
    e->Value3 = value3;
}

void TGameEvents::MakeUnitUpgradedEvent(const std::string& name1, int32_t regionUID) {
    simple(83, name1, regionUID);
}

void TGameEvents::MakeLeaderPromotedEvent(const std::string& name1, const std::string& name2,
                                          int32_t regionUID) {
    simple(84, name1, regionUID)->Name2 = name2;
}

void TGameEvents::MakeLeaderAngeredEvent(const std::string& name1, const std::string& name2,
                                         const std::string& name3, int32_t regionUID,
                                         int32_t vpLoss, int32_t moraleLoss) {
    TGameEvent* e = simple(94, name1, regionUID);
    e->Name2 = name2;
    e->Name3 = name3;
    e->Value1 = vpLoss;
    e->Value2 = moraleLoss;
}

// The arguments come as value2, value1, but the text shows Value1 first and Value2 second.
void TGameEvents::MakeOwnRoutingEvent(int32_t regionUID, int32_t value2, int32_t value1) {
    TGameEvent* e = simple(85, "", regionUID);
    e->Value2 = value2;
    e->Value1 = value1;
}

void TGameEvents::MakeOppRoutingEvent(int32_t regionUID, int32_t value2, int32_t value1) {
    TGameEvent* e = simple(86, "", regionUID);
    e->Value2 = value2;
    e->Value1 = value1;
}

// Own evasions use 87 on land and 89 at sea; the opponent's, made by MakeEvadeOppEvent, use 88 and
// 90. The four texts take the same values: the name, the region and Value2.
void TGameEvents::MakeEvadeOwnEvent(const std::string& name1, int32_t regionUID, int32_t value2,
                                    bool naval) {
    simple(naval ? 89 : 87, name1, regionUID)->Value2 = value2;
}

void TGameEvents::MakeEvadeOppEvent(const std::string& name1, int32_t regionUID, int32_t value2,
                                    bool naval) {
    simple(naval ? 90 : 88, name1, regionUID)->Value2 = value2;
}

void TGameEvents::MakePOLCostDismissedArmyEvent(const std::string& name1, int32_t value2,
                                                int32_t value3, int32_t regionUID) {
    TGameEvent* e = simple(91, name1, regionUID);
    e->Value2 = value2;
    e->Value3 = value3;
}

// Kinds 92 and 93 differ only in their template; both show the two names, the two values and the
// region.
void TGameEvents::MakePOLCostLowerSeniorityEvent(const std::string& name1, const std::string& name2,
                                                 int32_t value2, int32_t value3, int32_t regionUID,
                                                 bool newCommand) {
    TGameEvent* e = simple(newCommand ? 93 : 92, name1, regionUID);
    e->Name2 = name2;
    e->Value2 = value2;
    e->Value3 = value3;
}

// The only one of these seniority messages whose text has a third name, between Name2 and the two
// values.
void TGameEvents::MakePOLCostLowerSenNewRankEvent(const std::string& name1,
                                                  const std::string& name2,
                                                  const std::string& name3, int32_t value2,
                                                  int32_t value3, int32_t regionUID) {
    TGameEvent* e = simple(94, name1, regionUID);
    e->Name2 = name2;
    e->Name3 = name3;
    e->Value2 = value2;
    e->Value3 = value3;
}

void TGameEvents::MakeLeaderSeniorityEvent(const std::string& name1, int32_t value2,
                                           int32_t regionUID, bool gain) {
    simple(gain ? 96 : 95, name1, regionUID)->Value2 = value2;
}

// Besides the name shown in the text, the event carries a copy of the leader's data, so the
// message can still tell it when the leader has changed since.
void TGameEvents::MakeLeaderSeniorityGainPromEvent(const TLeaderRecord& leader, int32_t regionUID) {
    TGameEvent* e = simple(97, leader.Name, regionUID);
    e->Value2 = leader.UnitUID;
    e->DisplayType = Settings().inoCustomReports ? 2 : 1;
    // Packs the data into Name3 with "&" between the fields: nation tag, the five numbers, then
    // the domain. Tag X with 3, 2, 4, 1, 10 and a land leader gives "X&3&2&4&1&10&1".
    std::string rec = leader.NationTag + "&";
    for (int32_t v :
         {leader.Strategic, leader.Offensive, leader.Defensive, leader.Rank, leader.Seniority})
        rec += std::to_string(v) + "&";
    // The domain code: 3 for both land and sea, 2 for sea alone, 1 for land alone, 0 for neither.
    // The test for both must come first, as the single tests would also match.
    rec += leader.LandLeader && leader.NavalLeader ? "3"
           : leader.NavalLeader                    ? "2"
           : leader.LandLeader                     ? "1"
                                                   : "0";
    e->Name3 = rec;
}

void TGameEvents::MakeMoraleObjEvent(const std::string& name1, const std::string& name2,
                                     int32_t regionUID, bool gain, int32_t level) {
    // Level 1 is the lowest step and anything other than 1 or 2 counts as the highest. A loss at
    // level 2 gives 101 + 1 = 102, a gain at level 3 gives 98 + 2 = 100.
    const int32_t step = level == 1 ? 0 : level == 2 ? 1 : 2;
    simple((gain ? 98 : 101) + step, name1, regionUID)->Name2 = name2;
}

void TGameEvents::MakeSupplyCapturedEvent(const std::string& name1, int32_t value2, int32_t value3,
                                          int32_t regionUID) {
    TGameEvent* e = simple(104, name1, regionUID);
    e->Value2 = value2;
    e->Value3 = value3;
}

void TGameEvents::MakeSupplyBurnedEvent(const std::string& name1, int32_t value2, int32_t value3,
                                        int32_t regionUID) {
    TGameEvent* e = simple(105, name1, regionUID);
    e->Value2 = value2;
    e->Value3 = value3;
}

void TGameEvents::MakeCaptureEquipmentsEvent(int32_t value2, int32_t regionUID) {
    simple(106, "", regionUID)->Value2 = value2;
}

// Stores the real number of prisoners. The display percentage is applied in GetText alone, so it
// must not be applied by the caller as well.
void TGameEvents::MakeCapturePrisonersEvent(int32_t value2, int32_t regionUID, bool surrender) {
    simple(surrender ? 126 : 107, "", regionUID)->Value2 = value2;
}

// Makes kind 11 like MakeContReducedEvent: the control goes to Value2 and the day to Value1, the
// order in which the text shows them after the region.
void TGameEvents::MakeControlReducedEvent(int32_t regionUID, int32_t control, int32_t day) {
    TGameEvent* e = simple(11, "", regionUID);
    e->Value2 = control;
    e->Value1 = day;
}

void TGameEvents::MakeControlIncreasedEvent(int32_t regionUID, int32_t control, int32_t day) {
    TGameEvent* e = simple(12, "", regionUID);
    e->Value2 = control;
    e->Value1 = day;
}

void TGameEvents::MakeOwnRevoltersEvent(const std::string& name1, const std::string& name2,
                                        int32_t regionUID) {
    simple(108, name1, regionUID)->Name2 = name2;
}

// Both names are stored, but the text for the opponent's revolters shows only Name2; the one for
// own revolters shows both.
void TGameEvents::MakeOppRevoltersEvent(const std::string& name1, const std::string& name2,
                                        int32_t regionUID) {
    simple(109, name1, regionUID)->Name2 = name2;
}

// The kind follows from which of the three values are above 0, so that the text mentions just
// those. Values 0, 3, 2 give 115 and values 5, 0, 2 give 114. All three are stored whatever the
// kind.
void TGameEvents::MakeEcoImpactEvent(const std::string& name1, int32_t value2, int32_t value3,
                                     int32_t value4, int32_t extra1, int32_t regionUID) {
    int32_t kind;
    // The order of the tests matters: all three first, then the pairs with value2. After these, at
    // most one value is above 0, or value3 and value4 both are. Values 0, 4, 0 give 111, and 0, 0,
    // 0 end in 110 like value2 alone.
    if (value2 > 0 && value3 > 0 && value4 > 0)
        kind = 116;
    else if (value2 > 0 && value3 > 0)
        kind = 113;
    else if (value2 > 0 && value4 > 0)
        kind = 114;
    else if (value3 <= 0 || value4 <= 0)
        kind = value3 > 0 ? 111 : value4 <= 0 ? 110 : 112;
    else
        kind = 115;
    make(kind, false, [&](TGameEventStruc& r) {
        r.Name1 = name1;
        r.Value2 = value2;
        r.Value3 = value3;
        r.Value4 = value4;
        r.Extra1 = extra1;
        r.RegionUID = regionUID;
    });
}

// The text shows the name and the structure, which GetText works out from the region UID, so the
// region matters although no structure is passed.
void TGameEvents::MakeUnitTrainedEvent(const std::string& name1, int32_t regionUID) {
    simple(117, name1, regionUID);
}

void TGameEvents::MakeUnitBuiltEvent(const std::string& name1, int32_t regionUID) {
    simple(118, name1, regionUID);
}

void TGameEvents::MakeDefenceRunningEvent(const std::string& name1, const std::string& name2,
                                          int32_t regionUID) {
    simple(119, name1, regionUID)->Name2 = name2;
}

void TGameEvents::MakeSeaExchangeEvent(const std::string& name1, const std::string& name2,
                                       int32_t value2, int32_t value3, int32_t regionUID) {
    TGameEvent* e = simple(120, name1, regionUID);
    e->Name2 = name2;
    e->Value2 = value2;
    e->Value3 = value3;
}

void TGameEvents::MakeOMWRunnersIncomeEvent(int32_t value2, int32_t value3, int32_t regionUID) {
    TGameEvent* e = simple(121, "", regionUID);
    e->Value2 = value2;
    e->Value3 = value3;
}

// Value4 decides between two texts in GetText: 0 shows the plain income, any other number also
// shows the raiders' part.
void TGameEvents::MakeOMWMerchantIncomeEvent(int32_t value2, int32_t value3, int32_t value4,
                                             int32_t regionUID) {
    TGameEvent* e = simple(122, "", regionUID);
    e->Value2 = value2;
    e->Value3 = value3;
    e->Value4 = value4;
}

void TGameEvents::MakeOMWMerIncRaidersFeedbackEvent(int32_t value2, int32_t value3,
                                                    int32_t regionUID) {
    TGameEvent* e = simple(123, "", regionUID);
    e->Value2 = value2;
    e->Value3 = value3;
}

void TGameEvents::MakeCombiUnfinishedEvent(const std::string& name1, int32_t regionUID) {
    simple(124, name1, regionUID);
}

// Builds the same event as MakePopUpTextEvent and then changes its kind from 67 to 125. GetText
// words both alike, so only code that looks at the kind can tell them apart.
TGameEvent* TGameEvents::MakePopUpAdvTextEvent(const std::string& title, const std::string& name3,
                                               const std::string& unused,
                                               const std::string& flavorText,
                                               const std::string& name1, int32_t soundID,
                                               bool first) {
    TGameEvent* e = MakePopUpTextEvent(title, name3, unused, flavorText, name1, soundID, first);
    e->Kind = 125;
    return e;
}

// Region -1 marks a message without a place, so GetMapX and GetMapY have no position to give for
// it.
void TGameEvents::MakeEngagementPtsLossEvent(int32_t value2) {
    simple(127, "", -1)->Value2 = value2;
}

void TGameEvents::MakeEngagementPtsGainEvent(int32_t value2) {
    simple(128, "", -1)->Value2 = value2;
}

// The region places the event on the map but is not part of the text, which shows only the two
// values.
void TGameEvents::MakeEPtsGainCorsairsEvent(int32_t value2, int32_t regionUID, int32_t value3) {
    TGameEvent* e = simple(129, "", regionUID);
    e->Value2 = value2;
    e->Value3 = value3;
}

void TGameEvents::MakeEPtsLossCorsairsEvent(int32_t value2, int32_t regionUID, int32_t value3) {
    TGameEvent* e = simple(130, "", regionUID);
    e->Value2 = value2;
    e->Value3 = value3;
}

void TGameEvents::MakeEPtsGainRunnerEvent(int32_t regionUID, int32_t value2) {
    simple(131, "", regionUID)->Value2 = value2;
}

void TGameEvents::MakeEPtsGainMerchantEvent(int32_t regionUID, int32_t value2) {
    simple(132, "", regionUID)->Value2 = value2;
}

void TGameEvents::MakeShipsScuttledEvent(const std::string& name1, int32_t regionUID) {
    simple(133, name1, regionUID);
}

void TGameEvents::MakeGunsSpikedEvent(const std::string& name1, int32_t regionUID) {
    simple(134, name1, regionUID);
}

void TGameEvents::MakeUnitDisbandedEvent(const std::string& name1, int32_t regionUID) {
    simple(136, name1, regionUID);
}

void TGameEvents::MakeGeneralDismissedEvent(const std::string& name1, int32_t regionUID) {
    simple(137, name1, regionUID);
}

void TGameEvents::MakeSurrenderEvent(const std::string& name1, int32_t regionUID) {
    simple(138, name1, regionUID);
}

void TGameEvents::MakeAcceptSurrenderEvent(const std::string& name1, int32_t regionUID) {
    simple(139, name1, regionUID);
}

// Kind 140 uses the same string key as a known technology, yet fills it with the region and two
// values instead of a flavour text.
void TGameEvents::MakeAcceptSurrenderAssetsEvent(int32_t regionUID, int32_t value2,
                                                 int32_t value3) {
    TGameEvent* e = simple(140, "", regionUID);
    e->Value2 = value2;
    e->Value3 = value3;
}

// The flavour text is the only value of this message; RegionUID keeps the default of the record.
void TGameEvents::MakeTechKnownEvent(const std::string& flavorText) {
    make(141, false, [&](TGameEventStruc& r) { r.FlavorText = flavorText; });
}

void TGameEvents::MakeTechMasteredEvent(const std::string& flavorText) {
    make(142, false, [&](TGameEventStruc& r) { r.FlavorText = flavorText; });
}

void TGameEvents::MakeLinkInterdictedEvent(const std::string& name1, int32_t regionUID) {
    simple(143, name1, regionUID);
}

void TGameEvents::MakeNoCPForProdSiteEvent(const std::string& name1, int32_t regionUID) {
    simple(144, name1, regionUID);
}

// Value2 holds a merchandise UID here, not an amount; GetText turns it into the name of the
// merchandise.
void TGameEvents::MakeNoUpkeepProdSiteEvent(const std::string& name1, int32_t regionUID,
                                            int32_t merchandiseUID) {
    simple(145, name1, regionUID)->Value2 = merchandiseUID;
}

void TGameEvents::MakeIsolatedProdSiteEvent(const std::string& name1, int32_t regionUID) {
    simple(146, name1, regionUID);
}

// The kind should come from LossEventKinds and be 0 or above. The other faction is set to -1, as
// these losses name no opponent.
TGameEvent* TGameEvents::MakeLossEvent(int32_t kind, int32_t regionUID, const std::string& name1,
                                       const std::string& name2, int32_t value1) {
    return make(kind, false, [&](TGameEventStruc& r) {
        r.RegionUID = regionUID;
        r.Name1 = name1;
        r.Name2 = name2;
        r.Value1 = value1;
        r.OtherFactionUID = -1;
    });
}

// Makes one event for each named element lost, or one with a count for light losses. Example: a
// forced march with two ships in Names1 and a LostLowCount of 3 gives two events of kind 159 and
// one of kind 160 whose name is "3".
void TGameEvents::MakeLossEvents(const TLoss& loss) {
    const TLossEventKinds kinds = LossEventKinds(loss.Cause);
    // Names1 holds the naval elements lost, Names2 the land ones.
    auto each = [&](const plat::TStringList& names, int32_t kind) {
        for (const std::string& name : names.Lines())
            MakeLossEvent(kind, loss.RegionUID, name, loss.GroupName, loss.Stamp);
    };
    auto lightOrLand = [&] {
        // A light count takes precedence over the land names: when it is above 0, Names2 is not
        // looked at, even for a cause that has no light message.
        if (loss.LostLowCount > 0) {
            if (kinds.Light >= 0)
                MakeLossEvent(kinds.Light, loss.RegionUID, std::to_string(loss.LostLowCount),
                              loss.GroupName, loss.Stamp);
        } else if (!loss.Names2.Empty() && kinds.Land >= 0) {
            each(loss.Names2, kinds.Land);
        }
    };
    if (!loss.Names1.Empty()) {
        // Where the cause has a naval message, the ships are the whole report and the light and
        // land losses are not told.
        if (kinds.Naval >= 0) {
            each(loss.Names1, kinds.Naval);
            return;
        }
        // A forced march has no naval message of its own: the ships lost
        // are told as marching losses, and the land losses are still told.
        if (kinds.Land >= 0) each(loss.Names1, kinds.Land);
        lightOrLand();
        return;
    }
    lightOrLand();
}

// The merchandise UID goes into Value3, from which GetText takes the name. The text reads Value2,
// merchandise, other faction, Value4, and no place is attached.
void TGameEvents::MakeResourcesSoldEvent(int32_t otherFactionUID, int32_t merchandiseUID,
                                         int32_t value2, int32_t value4) {
    make(164, false, [&](TGameEventStruc& r) {
        r.OtherFactionUID = otherFactionUID;
        r.Value3 = merchandiseUID;
        r.Value2 = value2;
        r.Value4 = value4;
        r.RegionUID = -1;
    });
}

void TGameEvents::MakeResourcesBoughtEvent(int32_t otherFactionUID, int32_t merchandiseUID,
                                           int32_t value2, int32_t value4) {
    make(165, false, [&](TGameEventStruc& r) {
        r.OtherFactionUID = otherFactionUID;
        r.Value3 = merchandiseUID;
        r.Value2 = value2;
        r.Value4 = value4;
        r.RegionUID = -1;
    });
}

// Land cohesion wins over naval cohesion when both are set, giving 171 instead of 170. With
// neither the reason given is naval ammunition, 169.
void TGameEvents::MakeAbortPositionEvent(const std::string& name1, int32_t regionUID,
                                         bool landCohesion, bool navalCohesion) {
    simple(landCohesion ? 171 : navalCohesion ? 170 : 169, name1, regionUID);
}

// Growth is tested before shrink, and with neither set the event tells of a new city, kind 174.
void TGameEvents::MakeCityEvent(int32_t regionUID, const std::string& name1, int32_t value2,
                                bool growth, bool shrink, bool /*unused*/) {
    simple(growth ? 172 : shrink ? 173 : 174, name1, regionUID)->Value2 = value2;
}

void TGameEvents::MakeOnStrikeProdSiteEvent(const std::string& name1, int32_t regionUID) {
    simple(178, name1, regionUID);
}

void TGameEvents::MakeStockpilePlunderedEvent(int32_t regionUID, int32_t value2) {
    simple(179, "", regionUID)->Value2 = value2;
}

void TGameEvents::MakeSocialUprisingEvent(int32_t regionUID, int32_t value2) {
    simple(180, "", regionUID)->Value2 = value2;
}

// The first argument goes to Value3 and the third to Value2, while the text shows Value2 first.
// The last part is a ready-made text in Marker4, where the colonial market passes a number in
// Value4.
void TGameEvents::MakeNationalMarketEvent(int32_t value3, int32_t /*unused*/, int32_t value2,
                                          const std::string& marker4) {
    make(181, false, [&](TGameEventStruc& r) {
        r.Value3 = value3;
        r.Value2 = value2;
        r.Marker4 = marker4;
    });
}

void TGameEvents::MakeColonialMarketEvent(int32_t value3, int32_t value4, int32_t value2) {
    make(182, false, [&](TGameEventStruc& r) {
        r.Value3 = value3;
        r.Value4 = value4;
        r.Value2 = value2;
    });
}

// Goes to the front of the list. GetText shows only the title, without filling markers, and the
// name is just stored.
TGameEvent* TGameEvents::MakeChoiceEvent(const std::string& title, const std::string& name1) {
    TGameEvent* e = make(184, true, [&](TGameEventStruc& r) {
        r.Title = title;
        r.Name1 = name1;
        r.RegionUID = -1;
        r.DisplayType = 2;
        r.SoundID = -1;
    });
    e->Detail = title;
    return e;
}

TGameEvent* TGameEvents::MakeTextEvent(const std::string& title, int32_t regionUID,
                                       int32_t category, const std::string& marker1,
                                       const std::string& marker2, const std::string& marker3,
                                       const std::string& marker4) {
    // Category 3 gives kind 194, which kindTables maps back to category 3. Anything outside 1 to 7
    // becomes kind 191 with category 0. SubType stays 0, so GetCategory works from the kind and
    // reports 6 and 7 as 5.
    const int32_t kind = category >= 1 && category <= 7 ? 191 + category : 191;
    TGameEvent* e = make(kind, false, [&](TGameEventStruc& r) {
        r.Title = title;
        r.RegionUID = regionUID;
        r.Marker1 = marker1;
        r.Marker2 = marker2;
        r.Marker3 = marker3;
        r.Marker4 = marker4;
        r.DisplayType = 1;
    });
    e->Detail = title;
    return e;
}

// Writes to the list of each faction in the given collection; the list it is called on gets a
// message only if its faction is among them.
void TGameEvents::MakeTextEventForAll(const TFactions& factions, const std::string& title,
                                      int32_t regionUID, int32_t category,
                                      const std::string& marker1, const std::string& marker2,
                                      const std::string& marker3, const std::string& marker4) {
    for (int32_t i = 0; i < factions.Count(); ++i)
        factions.Get(i)->Events.MakeTextEvent(title, regionUID, category, marker1, marker2, marker3,
                                              marker4);
}

// Like MakeTextEventForAll, but the two given UIDs are passed over. To leave out just one faction,
// pass it twice or pass a UID that no faction has.
void TGameEvents::MakeTextEventForOthers(const TFactions& factions, const std::string& title,
                                         int32_t regionUID, int32_t category, int32_t leftOut1,
                                         int32_t leftOut2, const std::string& marker1,
                                         const std::string& marker2, const std::string& marker3,
                                         const std::string& marker4, bool first) {
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        if (f->GetUID() == leftOut1 || f->GetUID() == leftOut2) continue;
        f->Events.MakeTextEvent(title, regionUID, category, marker1, marker2, marker3, marker4);
        // MakeTextEvent can only append, so the new event is moved to the front afterwards.
        if (first) f->Events.MoveLastTo(0);
    }
}

void TGameEvents::MakeAirBattleEvent(int32_t regionUID, int32_t otherFactionUID, int32_t value1,
                                     const std::string& detail, int32_t mission, bool interceptor,
                                     int32_t value2, int32_t value3) {
    // Mission 0 starts at 200, mission 1 at 202 and all others at 218; the interceptor's side is
    // one higher. Mission 1 seen by the interceptor is thus 203.
    const int32_t base = mission == 0 ? 200 : mission == 1 ? 202 : 218;
    make(base + (interceptor ? 1 : 0), false, [&](TGameEventStruc& r) {
        r.RegionUID = regionUID;
        r.OtherFactionUID = otherFactionUID;
        r.Value1 = value1;
        r.Value2 = value2;
        r.Value3 = value3;
        r.DisplayType = 2;
    })->Detail = detail;
}

namespace {
// Shared by the crisis planning events. It captures by value, so the returned function does not
// depend on the parameters after the call.
auto crisisFill(int32_t otherFactionUID, int32_t regionUID) {
    return [=](TGameEventStruc& r) {
        r.OtherFactionUID = otherFactionUID;
        r.RegionUID = regionUID;
        r.DisplayType = 2;
    };
}
}  // namespace

// The region must not be -1 here: GetText would take that as a plan without a region and build its
// key from Value3, which this method does not set.
void TGameEvents::MakeCrisisInitiatorPlanningRegionEvent(int32_t otherFactionUID,
                                                         int32_t regionUID) {
    make(220, false, crisisFill(otherFactionUID, regionUID));
}

void TGameEvents::MakeCrisisTargetPlanningRegionEvent(int32_t otherFactionUID, int32_t regionUID) {
    make(221, false, crisisFill(otherFactionUID, regionUID));
}

// The third faction goes into Value2, where GetThirdFactionName looks for it.
void TGameEvents::MakeCrisisThirdPartyPlanningRegionEvent(int32_t otherFactionUID,
                                                          int32_t thirdFaction, int32_t regionUID) {
    make(222, false, crisisFill(otherFactionUID, regionUID))->Value2 = thirdFaction;
}

// Passing -1 as the region makes GetText choose the text by the number in Value3, so each move
// needs a string key ending in that number.
void TGameEvents::MakeCrisisInitiatorPlanningEvent(int32_t otherFactionUID, int32_t move) {
    make(220, false, crisisFill(otherFactionUID, -1))->Value3 = move;
}

void TGameEvents::MakeCrisisTargetPlanningEvent(int32_t otherFactionUID, int32_t move) {
    make(221, false, crisisFill(otherFactionUID, -1))->Value3 = move;
}

// Needs both extra values: Value2 names the third faction in the text, and Value3 chooses which
// text is used.
void TGameEvents::MakeCrisisThirdPartyPlanningEvent(int32_t otherFactionUID, int32_t thirdFaction,
                                                    int32_t move) {
    TGameEvent* e = make(222, false, crisisFill(otherFactionUID, -1));
    e->Value2 = thirdFaction;
    e->Value3 = move;
}

// Value2, Value3 and Value4 appear in the text in this order. No name or place is set.
void TGameEvents::MakeArmyHierarchySummaryEvent(int32_t value2, int32_t value3, int32_t value4) {
    make(224, false, [&](TGameEventStruc& r) {
        r.Value2 = value2;
        r.Value3 = value3;
        r.Value4 = value4;
        r.DisplayType = 2;
    });
}

void TGameEvents::MakeFacModSummaryEvent(int32_t value2) {
    make(225, false, [&](TGameEventStruc& r) {
        r.Value2 = value2;
        r.DisplayType = 2;
    });
}
