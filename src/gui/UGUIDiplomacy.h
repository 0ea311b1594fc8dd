// The diplomacy window: the player's one way to make, answer and cancel
// diplomatic proposals. The left panel shows the viewed faction (the
// player's at opening) and a list: the factions that matter to it, under
// fourteen filters, or, while a peace proposal is edited, the regions,
// colonies or nations it may demand. The right panel shows the target
// faction and one of four treaty views (in effect, available, to reply,
// sent); clicking an available option opens the proposal editor in the
// middle (sub-proposal tabs, two track bars, the war-score margin).
//
// The window changes the model only through the player's faction: new
// proposals in its outgoing list, a withdrawn one deleted from it, the
// state and reply margin of a request in its incoming list. The host
// checks all of them again when it merges the order file. Factions,
// options and objects are kept by UID or rebuilt at every refresh.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "shell/UGUIWindow.h"

class TDiploObject;
class TDiplomacyDef;
class TFaction;
class TOrbDxComponent;
class TOrbMainForm;

class TGUIDiplomacy : public TGUIWindow {
public:
    // Left list kinds.
    static constexpr int32_t ListFactions = 0, ListClaimed = 1, ListColonies = 2, ListNations = 3;
    // Treaty views.
    static constexpr int32_t ViewInEffect = 0, ViewAvailable = 1, ViewToReply = 2, ViewSent = 3;
    static constexpr int32_t MaxReparationTurns = 20;

    TGUIDiplomacy();

    // Refills the whole window (the state's entry, every handler's end).
    void Update() override;
    // Leaving the state: the next opening starts again.
    void Hide() override;
    void Init() override;
    void UnInit(bool reset = false) override;

    // --- Faction list and panels
    void BuildFactionList();
    void ShowFactionList();
    void ClearLeftList();
    void ClearTargetPanel();
    void OnFactionClick(TOrbDxComponent& sender);
    void OnFlagClick();
    void OnFilterClick(TOrbDxComponent& sender);
    // The left list one row on (step 1) or back (-1).
    void OnListItemsArrowClick(int32_t step);
    // The wheel goes to the list the mouse entered last.
    void OnFactionListEnter();
    void OnTreatyListEnter();
    void OnViewRulerClick();
    void OnOtherRulerClick();
    // Two factions' colour codes for hints; empty without the new windows.
    static std::string DiploFactionColorTag(const TFaction& faction);
    static std::string DiploTooltipColorTag();

    // --- Treaty views
    void ShowTreatiesInEffect();
    void ShowTreatiesAvailable();
    void ShowTreatiesToReply();
    void ShowTreatiesSent();
    void OnViewTreatyClick(TOrbDxComponent& sender);
    void OnTreatyClick(TOrbDxComponent& sender);
    void OnReplyAcceptClick();
    void OnReplyRejectClick();
    void OnTreatyCancelClick(TOrbDxComponent& sender);
    void OnTreatyListArrowClick(int32_t step);

    // --- Proposal editor
    void ResetProposalPanel();
    void ResetProposalParams();
    void ShowCurrentProposal();
    void ComputeMargin();
    void ShowWarscore(int32_t warscore);
    void UpdateSendButton();
    void HideParamWidgets();
    // The side that pays: the viewed faction unless it is winning.
    TFaction* GetPayingFaction() const;
    // The war between the viewed and the target faction; nil when none.
    TDiploObject* GetWarObject() const;
    void OnPropTabClick(TOrbDxComponent& sender);
    void OnTreatySendClick();
    // A parameter bar of the current tab moved (0 or 1).
    void OnParamChange(int32_t param, int32_t position);
    // The war-score picture of a war score ("Warscore_40_s1.png").
    static std::string WarscorePicture(int32_t warscore);
    // The terms text of the editor's values for the option.
    std::string BuildSubProposalsText(const TDiplomacyDef& option) const;

    // --- War-demand lists
    void ShowListClaimed();
    void ShowListColonies();
    void ShowListLiberate();
    void OnListItemClick(TOrbDxComponent& sender);

    TFaction* ViewedFaction() const;
    TFaction* TargetFaction() const;

    bool Initialised = false;
    int32_t ViewedFactionUID = -1, TargetFactionUID = -1;
    // Faction UIDs of the faction list's rows (names may repeat).
    std::vector<int32_t> FactionList;
    int32_t ListKind = ListFactions, ListPage = 0, TreatyPage = 0, TreatyView = ViewInEffect;
    int32_t AreaFilter = 0, RelationFilter = 0, KindFilter = 0, OurTreatiesFilter = 0,
            AllWarsFilter = 0;
    bool ColoredHints = false;
    int32_t LastListRow = -1, LastTreatyRow = -1, LastPropTab = -1, LastTreatyIcon = -1;
    int32_t SelectedItem = -1;
    // Option UIDs of view 1; objects of views 0 and 3, rebuilt by every
    // refresh (a row refers to its item until the next one).
    std::vector<int32_t> AvailableDefs;
    std::vector<TDiploObject*> TreatiesInEffect, SentProposals;
    int32_t CurrentSubProposal = -1, BaseWarscore = 0, Margin = 0;
    std::vector<std::array<int32_t, 3>> ProposalParams;
    std::vector<TIntList> ProposalSelections;
    // Region index -> war-score worth; colonial area UIDs; faction UIDs.
    TDoubleList ClaimedRegions;
    std::vector<int32_t> ColonyList, NationList;

private:
    TOrbMainForm* form() const;
    const TDiplomacyDef* selectedOption() const;
    void showPanel(TFaction& faction, bool viewed);
    void showParamBar(int32_t bar, const char* captionKey, int32_t max, int32_t frequency,
                      int32_t param);
    // Which wiring the wheel takes: the left list or the treaty rows.
    void routeWheel(bool leftList);
    void refillTreatyView();
    int32_t treatyViewCount() const;
    int32_t leftListCount() const;
    // The list of ListKind drawn; false for a kind there is none of.
    bool redrawLeftList();
    // The demand lists' common start: false (logged once) when no list can
    // be drawn; the war score of the viewed side otherwise.
    bool demandListStart(const char* where, int32_t& warscore);
    void demandRow(int32_t row, int32_t tag, const std::string& name, const std::string& value,
                   const char* off, const char* on);
    // Logs an error once while the same one repeats (refreshes follow
    // every drag of a bar).
    void logOnce(const char* where, const std::string& text, const std::string& value);
    std::string lastError_;
};
