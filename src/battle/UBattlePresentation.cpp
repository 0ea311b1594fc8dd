// What the player hears and sees of a battle while a turn is resolved
// behind a window: the combat sounds before each action, and now and then
// the gauge of the round (balance, banners, commanders, strengths, trenches
// and the narrative) with a few frames drawn while the turn is held.
//
// Nothing here decides anything: every draw comes from the engine's own
// presentation generator, and without a window the call returns before
// any work, so a turn resolved behind a window writes the files of the
// same turn hosted in the background.
#include <algorithm>
#include <cmath>
#include <exception>

#include "battle/UBattleEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UBattleSoundPicks.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UGameSimHostBattle.h"
#include "game/UViewService.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "host/UHost.h"
#include "host/UHostWait.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The narrative of a combat highlight: its message key, its weight in the
// draw and how many "|" fields fill the key's markers. Codes 1 to 27 are
// the land battle's; 0 and the other modules' codes weigh nothing.
struct TBprHighlight {
    const char* Key;
    int32_t Weight;
    int32_t Params;
};
// Indexed by the highlight code itself, so the order of the rows matters and a new row must go at
// the end.
constexpr TBprHighlight bprHighlights[28] = {
    {"", 0, 0},
    {"strCbtEventCommitHelp", 50, 4},
    {"strCbtEventCommitEnemy", 50, 4},
    {"strCbtEventCommitOpRsv", 50, 3},
    {"strCbtEventFactionRout", 50, 3},
    {"strCbtEventFactionAutoRetreat", 50, 3},
    {"strCbtEventGroupRetreatOK", 50, 3},
    {"strCbtEventGroupRetreatFail", 50, 3},
    {"strCbtEventLeaderWounded", 50, 3},
    {"strCbtEventUnitDestroyed", 50, 3},
    {"strCbtEventUnitSunk", 50, 3},
    {"strCbtEventGroupDestroyed", 50, 3},
    {"strCbtEventUnitCaptured", 50, 3},
    {"strCbtEventWindGauge", 5, 3},
    {"strCbtEventEnterBreach", 5, 3},
    {"strCbtEventMakeCrossing", 5, 3},
    {"strCbtEventMakeLanding", 5, 3},
    {"strCbtEventUnsupplied", 5, 3},
    {"strCbtEventOutofAmmo", 5, 3},
    {"strCbtEventDrawingAmmo", 5, 3},
    {"strCbtEventExhaustMarch", 5, 3},
    {"strCbtEventPrePosArty", 5, 3},
    {"strCbtEventAmbushing", 10, 3},
    {"strCbtEventMajorShipSunk", 10, 3},
    {"strCbtEventDumbHit", 50, 3},
    {"strCbtEventCriticalHit", 50, 3},
    {"strCbtEventLightHit", 5, 3},
    {"strCbtEventDevastatingHit", 10, 3},
};

const TBprHighlight& bprHighlightOf(int32_t code) {
    // Codes outside 1 to 27 share row 0, whose weight of 0 keeps them from being drawn.
    return code >= 1 && code <= 27 ? bprHighlights[code] : bprHighlights[0];
}

// The side's banner: from the nation of its commander when it has one,
// else from its own faction's definition.
std::string bprBanner(const TFaction& faction, const TSubUnit* commander) {
    const TFactionDef* def =
        commander ? FactionDefs().GetFactionByTag(commander->GetNationTag(false)) : nullptr;
    if (!def) def = faction.GetDefinition();
    return def ? def->GetBannerImage() : std::string();
}

// Men (kind 0) or ships of the stacks whose faction is a friend of the
// faction of the UID (friends), or at war with it.
int32_t bprForceSize(int32_t factionUID, const std::vector<TGroup*>& groups, int32_t kind,
                     bool friends) {
    int32_t total = 0;
    for (const TGroup* g : groups) {
        const TFaction* f = g ? g->GetFaction() : nullptr;
        // Stacks of factions neither friendly nor at war are counted on neither side.
        if (!f || !(friends ? f->IsFriendByUID(factionUID) : f->IsEnemyByUID(factionUID))) continue;
        total = SaturatingAdd(total, kind == 0 ? g->GetMenCount() : g->GetSubUnitCountByDomain(2));
    }
    return total;
}

}  // namespace

// Returns 1 to n, or 0 without using a draw when n is not positive. A supplied PresentationDraw is
// clamped to that range. Otherwise the seed advances modulo 2^32 and the high half of seed times n
// picks the face: a seed of 2^31 with n = 6 gives 3, so the result is 4.
int32_t TBattleEngine::soundDice(int32_t n) {
    if (n <= 0) return 0;
    if (PresentationDraw) {
        const int32_t d = PresentationDraw(n);
        return d < 1 ? 1 : d > n ? n : d;
    }
    soundSeed_ = soundSeed_ * 134775813u + 1u;
    return static_cast<int32_t>((uint64_t{soundSeed_} * uint32_t(n)) >> 32) + 1;
}

// Rounds at random in proportion to the fraction, so that averages are kept. For 2.25 the part is
// 25: rolls 26 to 100 give 2 and rolls 1 to 25 give 3; -2.25 becomes -3 on those low rolls. A
// whole number stays as it is but still uses a roll.
int32_t TBattleEngine::presentationRound(double x) {
    // Written as a negated range test so that NaN, which fails both comparisons, also ends here.
    if (!(x > -2147483648.0 && x < 2147483647.0)) return 0;
    const double whole = std::trunc(x);
    const double part = (x - whole) * 100.0;
    const int32_t n = static_cast<int32_t>(whole);
    if (soundDice(100) > std::fabs(part)) return n;
    return part >= 0 ? n + 1 : n - 1;
}

// An EffectPlayer, when set, replaces the media service. Otherwise an empty alias means the sound
// is chosen by index, and with an alias the index is ignored.
void TBattleEngine::playEffect(const std::string& alias, int32_t index) {
    if (EffectPlayer)
        EffectPlayer(alias, index);
    else if (alias.empty())
        PlayMediaSoundByIndex(index);
    else
        PlayMediaSound(alias);
}

void TBattleEngine::ResetPresentation() {
    // Rounds count from 0, so a mark of -1 makes the first round count as new.
    NewRoundMark = -1;
    NarrativeMark = -1;
    EligibleCount = 0;
    // Negative starts delay the ambient noises and stagger them. A counter gains 1 per call and
    // must reach a roll of at least 1, so the first noise can come on the 52nd call at the
    // earliest.
    AmbientCounters = {-50, -100, -150};
}

int32_t TBattleEngine::GetFriendlyForceSize(int32_t factionUID, const std::vector<TGroup*>& groups,
                                            int32_t kind) {
    return bprForceSize(factionUID, groups, kind, true);
}

int32_t TBattleEngine::GetEnemyForceSize(int32_t factionUID, const std::vector<TGroup*>& groups,
                                         int32_t kind) {
    return bprForceSize(factionUID, groups, kind, false);
}

// Gives a third of our strength as a percentage of the other side's: 600 against 300 is 200
// percent and yields 66, an even fight yields 33. With no opposing power the result is 300. Zero
// is returned only when there is no player, and PlayBattleEffects then draws no frames.
int32_t TBattleEngine::GetSideStrengthRatio(const std::vector<TGroup*>& groups) {
    const TGameSim* game = GameSim();
    const TFaction* player = game ? game->PlayerFaction : nullptr;
    if (!player) return 0;
    int64_t own = 0, other = 0;
    for (TGroup* g : groups) {
        if (!g) continue;
        // Stacks without a faction, or of one that is not the player's friend, count for the other
        // side, neutrals included.
        const TFaction* f = g->GetFaction();
        (f && (f == player || player->IsFriend(f)) ? own : other) += g->GetPower();
    }
    if (other == 0) return 300;
    const double ratio = static_cast<double>(own) / static_cast<double>(other) * 100.0;
    const int64_t rounded = static_cast<int64_t>(RoundHalfEven(ratio));
    return static_cast<int32_t>(std::clamp<int64_t>(rounded / 3, 1, INT32_MAX));
}

void TBattleEngine::MakeBattleFlavourText(const std::string& roundText, const std::string& sideName,
                                          std::string& text, bool naval) {
    const int32_t r = soundDice(6);
    // The idle line is written first, so each early return below leaves a usable text.
    text =
        ReplaceMarkers(Localize(std::string(naval ? "strCbtEventNavNone" : "strCbtEventLandNone") +
                                std::to_string(r >= 1 && r <= 5 ? r : 6)),
                       {roundText, sideName});
    TGameSim* game = GameSim();
    if (!game || game->CombatHighlights.Count() == 0) return;
    TMixedDoubleList& list = game->CombatHighlights;
    int64_t total = 0;
    for (int32_t i = 0; i < list.Count(); ++i) total += bprHighlightOf(list.Keys.Items(i)).Weight;
    // Only codes without a message (another module's): the idle line stays.
    if (total <= 0) return;
    // A weighted draw: pick runs from 0 to total - 1 and the weights are subtracted until it falls
    // below zero. With weights 50, 5 and 10, a pick of 52 leaves 2 after the first and -3 after
    // the second, so the second wins. An entry of weight 0 cannot turn pick negative and is passed
    // over.
    int64_t pick = soundDice(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX))) - 1;
    int32_t drawn = 0;
    for (; drawn < list.Count(); ++drawn) {
        pick -= bprHighlightOf(list.Keys.Items(drawn)).Weight;
        if (pick < 0) break;
    }
    if (drawn >= list.Count()) return;
    const TBprHighlight& h = bprHighlightOf(list.Keys.Items(drawn));
    // Copied before the deletion, which removes the entry so that the same highlight is not told
    // twice. The reference h stays valid because it points into the fixed table, not the list.
    const std::string params = list.Values[drawn];
    list.Delete(drawn);
    std::vector<std::string> fields;
    size_t at = 0;
    // Stops after Params fields or at the end of the text, whichever comes first; "a|b|c|d" with
    // three fields gives a, b and c.
    while (static_cast<int32_t>(fields.size()) < h.Params) {
        const size_t bar = params.find('|', at);
        fields.push_back(params.substr(at, bar == std::string::npos ? bar : bar - at));
        if (bar == std::string::npos) break;
        at = bar + 1;
    }
    text = ReplaceMarkers(Localize(h.Key), fields);
}

// Each call may play sounds for the acting element, then either counts toward the next gauge or
// refreshes it. The steps share marks and counters that live across calls, so ResetPresentation
// has to run before a new battle for its rounds to count as new.
void TBattleEngine::PlayBattleEffects(int32_t regionUID, const std::vector<TGroup*>& groups,
                                      int32_t round, int32_t weather, int32_t range,
                                      TSubUnit& actor, TGroup* target, int32_t picksLeft) {
    if (!HostHasWindow() || !target) return;
    TGameSim* game = GameSim();
    TFaction* player = game ? game->PlayerFaction : nullptr;
    TGroup* actorGroup = actor.GetGroup();
    TFaction* a = actor.GetFaction();
    TFaction* t = target->GetFaction();
    if (!player || !actorGroup || !a || !t) return;

    // The sides: the player's (or his friend's) first.
    const int32_t playerUID = player->GetUID();
    const bool aFriend = a->IsFriendByUID(playerUID), tFriend = t->IsFriendByUID(playerUID);
    if (!aFriend && !tFriend) return;
    // When both factions are the player's friends, the lower UID goes first. The same faction
    // therefore keeps its side of the gauge whichever of the two is acting.
    const bool actorFirst = aFriend && (!tFriend || a->GetUID() <= t->GetUID());
    TFaction* ownFaction = actorFirst ? a : t;
    TFaction* otherFaction = actorFirst ? t : a;
    TGroup* ownGroup = actorFirst ? actorGroup : target;
    TGroup* otherGroup = actorFirst ? target : actorGroup;

    // A random element of a random unit of the target stack.
    const TSubUnit* victim = nullptr;
    // The dice give 1 to n, hence the - 1 for an index. An empty stack or unit leaves victim null,
    // and no hit sound follows.
    if (target->Count() > 0)
        if (const TUnit* u = target->Get(soundDice(target->Count()) - 1); u && u->Count() > 0)
            victim = u->Get(soundDice(u->Count()) - 1);

    const TSettings& s = Settings();
    const TModel* model = actor.GetModel();
    const int32_t n = SubUnitCount;
    const bool landUnderWeather = RegionDefs().IsLandUnderWeather(regionUID, weather);
    if (s.inoNewBattleSoundSystem) {
        if (model && n > 0) {
            // With an exponent below 1, the chance per action falls as the battle grows, so large
            // battles don't drown in noise. For 100 elements, a coefficient of 50 and a base
            // chance of 50, loud is 10 and the chance becomes 10 / 100 * 50 = 5. The n > 0 test
            // above guards the division.
            const int32_t loud =
                presentationRound(std::pow(static_cast<double>(n), s.inoNBSSPowerCoeffH / 100.0));
            int32_t sound = range == 0 ? model->SoundCloseCmn : model->SoundRangedCmn;
            const int32_t rare = range == 0 ? model->SoundCloseRare : model->SoundRangedRare;
            // -1 means the model has no such sound, and the common one then stays.
            if (soundDice(100) <= s.inoNBSSRareChance && rare != -1) sound = rare;
            int32_t chance = presentationRound(static_cast<double>(loud) / n * s.inoNBSSBaseChance);
            // The new-round bonus goes to one call, as the mark moves on even if no sound is
            // played. The mark rises by 1 rather than jumping to the round, so after skipped
            // rounds it catches up call by call.
            if (round > NewRoundMark) {
                chance += s.inoNBSSNewRoundMode;
                ++NewRoundMark;
            }
            if (sound != -1 && soundDice(100) <= chance) {
                playEffect("", sound);
                const TModel* hit = victim ? victim->GetModel() : nullptr;
                // Rolls 1 to 24 play the damage sound; the destruction sound is tried only if that
                // one was not played, on rolls 1 to 14.
                if (hit && hit->SoundDamaged > 0 && soundDice(100) < 25)
                    playEffect("", hit->SoundDamaged);
                else if (hit && hit->SoundDestroyed > 0 && soundDice(100) < 15)
                    playEffect("", hit->SoundDestroyed);
            }
        }
    } else {
        // More elements make the round's opening sound likelier: 10 pass on rolls 1 to 9 of 30,
        // and from 31 on it is certain. Unlike above, the mark moves only when this test passes,
        // so later calls of the round may try again.
        if (round > NewRoundMark && FightOccurred && soundDice(30) < n) {
            if (landUnderWeather)
                playEffect(range > 0 ? ArtillerySoundAlias(n, soundDice(25))
                                     : CloseQuarterSoundAlias(false, soundDice(5)),
                           0);
            else if (model)
                playEffect(round % 2 == 1 ? NavalArmourSoundAlias(model->Protection, soundDice(2))
                                          : NavalFireSoundAlias(model->Range, soundDice(3)),
                           0);
            ++NewRoundMark;
        }
        // Three ambient noises, each once its counter passes a roll.
        for (size_t i = 0; i < AmbientCounters.size(); ++i) {
            int32_t& counter = AmbientCounters[i];
            if (counter >= soundDice(100) && landUnderWeather) {
                // Sets the counter back to between -275 and -77, a fresh random silence. This
                // happens even when the first noise is not played because the range is not 0.
                counter = -(2 * soundDice(100)) - 75;
                if (i == 0) {
                    if (range == 0) {
                        const std::string nation = actor.GetNationTag(false);
                        playEffect(CloseQuarterSoundAlias(nation == "IRO" || nation == "IND",
                                                          soundDice(5)),
                                   0);
                    }
                } else if (i == 1) {
                    // Without a model the family is -1, which falls through to the rifle sound.
                    const int32_t family = model ? model->Family : -1;
                    playEffect(family >= 52 && family <= 57              ? "$sndCavCharge"
                               : family == 62 && model && model->ROF > 3 ? "$sndGatling"
                                                                         : "$sndRifle1",
                               0);
                } else {
                    playEffect(MusketrySoundAlias(soundDice(6)), 0);
                }
            }
            ++counter;
        }
    }

    // The gauge, every so many calls.
    if (GaugeCountdown <= 0 || groups.size() <= 1) {
        ++GaugeCountdown;
        return;
    }
    THoldGuard hold(Host);
    TCombatGaugeInfos& gauge = HostBattle().CombatGauge;
    // The region is shown only while the gauge refreshes, whatever ends it.
    struct TBprShown {
        TCombatGaugeInfos& Gauge;
        ~TBprShown() { Gauge.RegionID = -1; }
    } shown{gauge};
    gauge.Gauge = GetSideStrengthRatio(groups);
    gauge.Day = Host ? Host->Day : 0;
    gauge.Range = range;
    const int32_t ownKind = ownGroup->GetKind() == 0 ? 0 : 2;
    const int32_t otherKind = otherGroup->GetKind() == 0 ? 0 : 2;
    // Both strengths are measured from our faction's view, so the second holds those at war with
    // it, not the friends of the other faction. A kind of 0 counts men, 2 counts ships.
    gauge.FirstPower = GetFriendlyForceSize(ownFaction->GetUID(), groups, ownKind);
    gauge.SecondPower = GetEnemyForceSize(ownFaction->GetUID(), groups, otherKind);
    gauge.FirstTrench = ownGroup->Trench;
    gauge.SecondTrench = otherGroup->Trench;
    // Looks up the region record without creating one. Lacking a commander or model, the portrait
    // is empty and the faction's name stands in; a model without a short name also falls back to
    // the faction's.
    const auto side = [&](TFaction& f, int32_t kind, std::string& banner, std::string& portrait,
                          std::string& name) {
        const TRegion* record = f.Regions.Fetch(regionUID, false);
        const TSubUnit* commander = record ? record->GetLeaderByAbi(kind) : nullptr;
        const TModel* m = commander ? commander->GetModel() : nullptr;
        banner = bprBanner(f, commander);
        portrait = m ? m->GetPortrait() : std::string();
        name = m && !m->ShortName.empty() ? m->ShortName : f.GetName();
    };
    side(*ownFaction, ownKind, gauge.FirstBanner, gauge.FirstPortrait, gauge.FirstName);
    side(*otherFaction, otherKind, gauge.SecondBanner, gauge.SecondPortrait, gauge.SecondName);

    const bool newRound = round > NarrativeMark;
    if (newRound) {
        for (size_t i = 0; i < 3; ++i) {
            gauge.Lines[6 + i] = round < 2 ? std::string() : gauge.Lines[3 + i];
            gauge.Lines[3 + i] = round == 0 ? std::string() : gauge.Lines[i];
            gauge.Lines[i].clear();
        }
    }
    gauge.RegionID = regionUID;
    if (s.HostScaleDelay > 0) FrontService().ToState(FrontStateHostScale);
    // The halving drops the remainder: with 5 picks left the limit is 2, so text is written while
    // EligibleCount is 0 or 1.
    if (newRound && EligibleCount < picksLeft / 2) {
        // Each pass names one of the two factions at random, and a highlight used by one line is
        // gone from the list for the next.
        for (size_t i = 0; i < 3; ++i)
            MakeBattleFlavourText(
                std::to_string(round + 1),
                soundDice(2) == 1 ? ownFaction->GetName() : otherFaction->GetName(), gauge.Lines[i],
                otherKind != 0);
        NarrativeMark = round;
    }
    // A step of 10 with replace mode 1 draws 210 frames, with mode 0 only 10.
    if (gauge.Gauge > 0)
        for (int32_t i = 0; i < s.BRSmallStep + 200 * s.inoBattleGaugeReplaceMode; ++i) drawFrame();
    // Sets the pause before the next gauge. Delay 1 and coefficient 1 give -13, so 14 calls pass
    // before the 15th refreshes it. Delay 4 gives 2, which is already above 0, so the next call
    // refreshes it at once: larger values shorten the pause.
    GaugeCountdown = s.HostScaleDelay * s.HostScaleDelay * s.inoBattleDelayCoeff - 14;
}

// Without a host the view service draws the frame, if it has a render function; otherwise nothing
// happens.
void TBattleEngine::drawFrame() {
    if (Host)
        Host->Refresh(-1);
    else if (const auto render = ViewService().RenderFrame)
        render();
}
