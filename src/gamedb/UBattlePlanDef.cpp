/*
 * Loads battle plans from a folder and answers whether a leader may choose a plan, which plans
 * counter it and which plan follows an outcome. Loading fills the fields, builds number sets from
 * four of the texts, then sorts by UID so that plans can be addressed by index. The availability
 * test combines the smaller terrain and attribute tests with facts the caller has gathered about
 * the leader. Counter plans are matched by UID, while branches are followed by index, so the two
 * agree only while the numbering has no gap.
 */
#include "gamedb/UBattlePlanDef.h"

#include "foundation/OrbProcUtils.h"
#include "gamedb/UGameDB.h"
#include "platform/Text.h"

bool TBattlePlanDef::AllowsFamily(int32_t family) const {
    // Emptiness is judged on the text, not on the set: a text that yields no number in 0..255
    // admits no family at all.
    if (OwnAllowedFamilies.empty()) return true;
    // The range test comes first because a negative family such as -1 would become a huge index
    // once cast to size_t.
    return family >= 0 && family <= 255 && FamilySet.test(static_cast<size_t>(family));
}

bool TBattlePlanDef::HasDeployment(int32_t deployment) const {
    if (Deployments.empty()) return false;
    return deployment >= 0 && deployment <= 255 &&
           DeploymentSet.test(static_cast<size_t>(deployment));
}

bool TBattlePlanDef::AllowsTerrain(int32_t terrainUID) const {
    const bool inRange = terrainUID >= 0 && terrainUID <= 255;
    // The 0 is only a filler for a UID outside 0..255; both tests below check inRange before they
    // look at the bit.
    const auto t = static_cast<size_t>(inRange ? terrainUID : 0);
    // An unknown terrain such as -1 fails as soon as an allow list exists, but a forbid list alone
    // lets it pass. A terrain named in both lists is refused.
    if (!AllowTerrains.empty() && !(inRange && AllowTerrainSet.test(t))) return false;
    if (!ForbidTerrains.empty() && inRange && ForbidTerrainSet.test(t)) return false;
    return true;
}

namespace {

// Whether the leader carries one of the "|" items (each item's first word).
bool carriesOneOf(const std::string& items,
                  const std::function<bool(const std::string&)>& carries) {
    for (const std::string& item : SplitFieldsMerged(items, '|')) {
        // Trimming must come before the cut at the first space, or an item with a leading blank
        // would give an empty word. " Brave 2 " becomes "Brave 2" and then "Brave"; an item
        // without a space is kept whole, because find then returns npos.
        std::string word = plat::trim(item);
        word = word.substr(0, word.find(' '));
        if (!word.empty() && carries(word)) return true;
    }
    return false;
}

}  // namespace

bool TBattlePlanDef::AllowsLeader(const std::function<bool(const std::string&)>& carries) const {
    // One matching item is enough in either list: it satisfies the allow list, and it refuses the
    // leader in the forbid list. A leader who matches both is refused.
    if (!AllowLdrAttributes.empty() && !carriesOneOf(AllowLdrAttributes, carries)) return false;
    if (!ForbidLdrAttributes.empty() && carriesOneOf(ForbidLdrAttributes, carries)) return false;
    return true;
}

bool TBattlePlanDef::IsAvailable(int32_t deployment, const TPlanLeaderFacts* leader) const {
    if (!leader) return false;
    // With no deployment (-1) only plans that name none qualify; with a deployment the plan must
    // list it. A plan without deployments is therefore never offered for a real deployment.
    if (deployment == -1 ? !Deployments.empty() : !HasDeployment(deployment)) return false;
    if (Kind == -1) return false;
    const TPlanLeaderFacts& l = *leader;
    // Both bounds are inclusive: with MinOff 2 and MaxOff 5, ratings 2 to 5 pass, while 1 and 6
    // are refused.
    if (l.Strategic > MaxStrat || l.Offensive > MaxOff || l.Defensive > MaxDef) return false;
    if (l.Strategic < MinStrat || l.Offensive < MinOff || l.Defensive < MinDef) return false;
    if (!AllowsTerrain(l.TerrainUID)) return false;
    // Without a Carries function the attribute lists are skipped, unlike the needed-attribute
    // tests below, where a missing count function refuses the plan.
    if (l.Carries && !AllowsLeader(l.Carries)) return false;
    if (MinTrenchOwn > 0 && l.OwnTrench < MinTrenchOwn) return false;
    // Applies only when there is an enemy leader. With bounds 2 and 4, an enemy entrenchment of 1
    // or 5 refuses the plan. MaxTrenchOpp is 99 unless the file sets it, so the test normally
    // runs; setting both bounds to 0 turns it off.
    if ((MinTrenchOpp > 0 || MaxTrenchOpp > 0) && l.HasEnemyLeader &&
        (l.EnemyTrench < MinTrenchOpp || l.EnemyTrench > MaxTrenchOpp))
        return false;
    if (!NeedThisAttribOwn.empty() &&
        (!l.OwnAttributeCount || l.OwnAttributeCount(NeedThisAttribOwn) < NumThisAttribOwn))
        return false;
    // Naming an attribute here makes an enemy leader a requirement, even when the number needed is
    // 0.
    if (!NeedThisAttribOpp.empty() && (!l.HasEnemyLeader || !l.EnemyAttributeCount ||
                                       l.EnemyAttributeCount(NeedThisAttribOpp) < NumThisAttribOpp))
        return false;
    return true;
}

int32_t TBattlePlanDef::CounterCount() const {
    // Counts filled slots, not distinct plans: the same UID in two slots counts as 2.
    return (CounterBP1 != -1) + (CounterBP2 != -1) + (CounterBP3 != -1);
}

bool TBattlePlanDef::HasCounter(int32_t planUID) const {
    // Unused slots hold -1, as does the UID of a plan not yet loaded, so without this guard -1
    // would match an empty slot.
    return planUID != -1 &&
           (CounterBP1 == planUID || CounterBP2 == planUID || CounterBP3 == planUID);
}

bool TBattlePlanDef::IsCounterTo(int32_t planIndex) const {
    const TBattlePlanDefs* defs = BattlePlanDefsOrNull();
    const TBattlePlanDef* other = defs ? defs->At(planIndex) : nullptr;
    // The relation is stored on the plan being countered. If the plan at index 5 has CounterBP2 =
    // 8, then plan 8 is a counter to 5, and 5 is not thereby a counter to 8. The other plan comes
    // from the game's list, so with no such list the answer is false.
    return other && other->HasCounter(UID);
}

// The sets do not follow later changes to the texts. Code that changes one of these four texts
// must call this again, since the tests look at the text for emptiness and at the set for the
// numbers.
void TBattlePlanDef::MakeSets() {
    DeploymentSet.reset();
    FamilySet.reset();
    AllowTerrainSet.reset();
    ForbidTerrainSet.reset();
    TextToByteSet(Deployments, DeploymentSet);
    TextToByteSet(OwnAllowedFamilies, FamilySet);
    TextToByteSet(AllowTerrains, AllowTerrainSet);
    TextToByteSet(ForbidTerrains, ForbidTerrainSet);
}

TBattlePlanDefs::TBattlePlanDefs(const std::string& folder) : TDefList(Rules) {
    LoadFromFile(folder);
}

void TBattlePlanDefs::LoadFromFile(const std::string& folder) {
    // The fallback values repeat the member initialisers of the class, so a changed default has to
    // be changed in both places.
    ScanFolder(folder, [](TBattlePlanDef& p, const TDefFile& f) {
        // The fallback is 0 and not -1, because IsAvailable refuses a plan of kind -1; a file
        // without a Kind still gives a usable plan.
        p.Kind = f.Int("Kind", 0);
        p.Name = f.Text("Name");
        p.PlanText = f.Text("Text");
        p.Background = f.Color("Background", "0|0|0|0");
        p.Color = f.Color("Color", "0|0|0|0");
        p.ImageSmall = f.Text("ImageSmall");
        p.ImageMedium = f.Text("ImageMedium");
        p.Attributes = f.Text("Attributes");
        p.Deployments = f.Text("Deployments");
        p.BranchToFailure = f.Int("BranchToFailure", -1);
        p.BranchToCountered = f.Int("BranchToCountered", -1);
        p.BranchSmaller = f.Int("BranchSmaller", -1);
        p.OwnAllowedFamilies = f.Text("OwnAllowedFamilies");
        p.AllowTerrains = f.Text("AllowTerrains");
        p.ForbidTerrains = f.Text("ForbidTerrains");
        // The fallback bounds of 0 and 99 are still tested, so a leader rated above 99 is refused
        // even by a plan that sets no limits.
        p.MaxStrat = f.Int("MaxStrat", 99);
        p.MaxOff = f.Int("MaxOff", 99);
        p.MaxDef = f.Int("MaxDef", 99);
        p.MinStrat = f.Int("MinStrat", 0);
        p.MinOff = f.Int("MinOff", 0);
        p.MinDef = f.Int("MinDef", 0);
        p.AllowLdrAttributes = f.Text("AllowLdrAttributes");
        p.ForbidLdrAttributes = f.Text("ForbidLdrAttributes");
        p.NeedThisAttribOwn = f.Text("NeedThisAttribOwn");
        p.NeedThisAttribOpp = f.Text("NeedThisAttribOpp");
        p.NumThisAttribOwn = f.Int("NumThisAttribOwn", 0);
        p.NumThisAttribOpp = f.Int("NumThisAttribOpp", 0);
        p.MinTrenchOwn = f.Int("MinTrenchOwn", 0);
        p.MinTrenchOpp = f.Int("MinTrenchOpp", 0);
        p.MaxTrenchOpp = f.Int("MaxTrenchOpp", 99);
        p.OwnCohSuccess = f.Int("OwnCohSuccess", 0);
        p.OwnCohFail = f.Int("OwnCohFail", 0);
        p.OwnCohCountered = f.Int("OwnCohCountered", 0);
        p.CounterBP1 = f.Int("CounterBP1", -1);
        p.CounterBP2 = f.Int("CounterBP2", -1);
        p.CounterBP3 = f.Int("CounterBP3", -1);
        p.CounterValue = f.Int("CounterValue", 0);
        p.SuccessBase = f.Int("SuccessBase", 100);
        p.SuccessCohLowLevel = f.Int("SuccessCohLowLevel", -1);
        p.SuccessCohLowValue = f.Int("SuccessCohLowValue", 0);
        p.SuccessCohHighLevel = f.Int("SuccessCohHighLevel", 999);
        p.SuccessCohHighValue = f.Int("SuccessCohHighValue", 0);
        p.SuccessLdrLowLevel = f.Int("SuccessLdrLowLevel", -1);
        p.SuccessLdrLowValue = f.Int("SuccessLdrLowValue", 0);
        p.SuccessLdrHighLevel = f.Int("SuccessLdrHighLevel", 99);
        p.SuccessLdrHighValue = f.Int("SuccessLdrHighValue", 0);
        p.SwitchROE = f.Int("SwitchROE", -1);
        p.ModMTTSG = f.Int("ModMTTSG", 0);
        p.ModFrontageChange = f.Int("ModFrontageChange", 100);
        p.ModSignature = f.Int("ModSignature", 100);
        p.ModOppSignature = f.Int("ModOppSignature", 100);
        p.OwnBypassSupport = f.Int("OwnBypassSupport", 0);
        p.OppBypassSupport = f.Int("OppBypassSupport", 0);
        // Compared as text, so only "1" turns it on; the flags further down are read as numbers
        // and must equal 1, so 2 or -1 leaves them off.
        p.BypassAlsoRanged = f.Text("BypassAlsoRanged", "0") == "1";
        p.ModExtraCohCbt = f.Int("ModExtraCohCbt", 0);
        p.ModOppExtraCohCbt = f.Int("ModOppExtraCohCbt", 0);
        p.ModIgnoreTrench = f.Int("ModIgnoreTrench", 0);
        p.ModIgnoreTQCrossing = f.Int("ModIgnoreTQCrossing", 0) == 1;
        p.ModIgnoreTQLanding = f.Int("ModIgnoreTQLanding", 0) == 1;
        p.ModIgnoreTQSieging = f.Int("ModIgnoreTQSieging", 0) == 1;
        p.ModIgnoreOppTQCrossing = f.Int("ModIgnoreOppTQCrossing", 0) == 1;
        p.ModIgnoreOppTQLanding = f.Int("ModIgnoreOppTQLanding", 0) == 1;
        p.ModIgnoreOppTQSieging = f.Int("ModIgnoreOppTQSieging", 0) == 1;
        p.ModRangedToHit = f.Int("ModRangedToHit", 0);
        p.ModAssault = f.Int("ModAssault", 0);
        p.ModProtModifier = f.Int("ModProtModifier", 0);
        p.ModOppProtModifier = f.Int("ModOppProtModifier", 0);
        p.ModRangedCohDmg = f.Int("ModRangedCohDmg", 0);
        p.ModRangedHitDmg = f.Int("ModRangedHitDmg", 0);
        p.ModAssaultCohDmg = f.Int("ModAssaultCohDmg", 0);
        p.ModAssaultHitDmg = f.Int("ModAssaultHitDmg", 0);
        p.ModOppRangedCohDmg = f.Int("ModOppRangedCohDmg", 0);
        p.ModOppRangedHitDmg = f.Int("ModOppRangedHitDmg", 0);
        p.ModOppAssaultCohDmg = f.Int("ModOppAssaultCohDmg", 0);
        p.ModOppAssaultHitDmg = f.Int("ModOppAssaultHitDmg", 0);
        p.AIModChanceInfChunk = f.Int("AIModChanceInfChunk", 0);
        p.AIModChanceCavChunk = f.Int("AIModChanceCavChunk", 0);
        p.AIModChanceArtChunk = f.Int("AIModChanceArtChunk", 0);
        p.AIModChanceTankChunk = f.Int("AIModChanceTankChunk", 0);
        p.AIModChanceLdrStr = f.Int("AIModChanceLdrStr", 0);
        p.AIModChanceLdrOff = f.Int("AIModChanceLdrOff", 0);
        p.AIModChanceLdrDef = f.Int("AIModChanceLdrDef", 0);
        p.AIModChancePostureNeu = f.Int("AIModChancePostureNeu", 0);
        p.AIModChancePostureOff = f.Int("AIModChancePostureOff", 0);
        p.AIModChancePostureDef = f.Int("AIModChancePostureDef", 0);
        p.AIModChancePosturePas = f.Int("AIModChancePosturePas", 0);
        p.AIModChanceHigherDifCbtPwr = f.Int("AIModChanceHigherDifCbtPwr", 0);
        p.AIModChanceLowerDifCbtPwr = f.Int("AIModChanceLowerDifCbtPwr", 0);
        // Has to follow the reading of the texts: with empty sets a plan that names deployments
        // would match none of them.
        p.MakeSets();
        return true;
    });
    LogSummary();
    // Gives each plan its index. With UIDs 0, 1 and 3, plan 3 lands at index 2, and a Get(3) then
    // logs an error and returns the first plan.
    SortByUID();
    // Plans are addressed by index: a gap is reported, but a module file
    // must not end the game, so the list stays as sorted.
    CheckNumbering([](int32_t index, const TUIDObject&) {
        AddToLog({Rules.LoadTag, Rules.IndexWord, index, Rules.DiscrepancyMessage}, lsError,
                 loPadFirst, MainChannel);
        return false;
    });
}

TBattlePlanDef* TBattlePlanDefs::Get(int32_t index) const {
    // Callers may receive a different plan from the one asked for, and must still be ready for
    // null when the list is empty.
    if (index >= 0 && index < Count()) return At(index);
    AddToLog({Rules.GetTag, Rules.RangeMessage, index, Count() - 1}, lsError, loPadFirst,
             MainChannel);
    return At(0);
}

TBattlePlanDef* TBattlePlanDefs::GetBranch(TBattlePlanDef* plan, int32_t outcome) const {
    if (!plan || outcome == 1) return plan;
    // Branch numbers are checked here rather than passed to Get, so a branch of -1 or one past the
    // end is skipped without a log line and does not lead to the first plan.
    if (outcome == -1 && plan->BranchToCountered >= 0 && plan->BranchToCountered < Count())
        return At(plan->BranchToCountered);
    // A countered plan with no usable counter branch falls through to the failure branch. With 10
    // plans, BranchToCountered -1 and BranchToFailure 4, outcome -1 gives plan 4. If neither
    // branch is usable, or the outcome is another number, the plan stays as it is.
    if ((outcome == -1 || outcome == 0) && plan->BranchToFailure >= 0 &&
        plan->BranchToFailure < Count())
        return At(plan->BranchToFailure);
    return plan;
}

TBattlePlanDefs* BattlePlanDefsOrNull() {
    // The game database keeps ownership, so callers must not delete the result, and they must test
    // it for null as IsCounterTo does.
    return GameDB().BattlePlanDefs.get();
}
