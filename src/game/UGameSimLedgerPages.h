// What the older ledger's pages keep between frames: the page each paged
// list shows, the system UIDs of its paging buttons, and what the forces
// list was last built with. Kept beside the game object (one process-wide
// record, reset with the rest) rather than in its class.
#pragma once

#include <cstdint>

#include "game/UGameSim.h"

// The places of the paging buttons in TLedgerPages::PagingUIDs.
enum TLedgerPagingSlot : int32_t {
    lpsRplPrev = 0,
    lpsRplNext = 1,
    // Every replacement counter of the page carries this one UID, so any
    // of them shows the same tooltip.
    lpsRplCounter = 2,
    lpsMilPrev = 3,
    lpsMilNext = 4,
    lpsDipPrev = 5,
    lpsDipNext = 6,
    lpsCount = 7,
};

struct TLedgerPages {
    // The page of the replacements and of the two option pages, from 0 (a
    // page beyond the list's end is taken back to 0 where it is drawn).
    int32_t RplPage = 0;
    int32_t MilOptionsPage = 0, DipOptionsPage = 0;
    // The cards an option page showed per page in its last frame.
    int32_t ActorRowsPerPage = 0;
    // The sort column and filter each view's list was last built with: a
    // different column or filter asked for builds it again. -2: not built.
    int32_t UnitListSortColumn = -2, UnitListFilter = -2;
    int32_t GroupListSortColumn = -2, GroupListFilter = -2;
    // The turn of the game whose victory regions the objectives page last
    // listed (control changes only while a turn is resolved).
    int32_t VPListTurn = -1;
    // Bound with the other system UIDs (lpsCount).
    TSysUIDRun PagingUIDs;
};
TLedgerPages& LedgerPages();

// A click on one of the paging buttons: the page before or after (a page
// never goes below 0). False for any other UID.
bool OnLedgerPagingClick(int32_t uid);
