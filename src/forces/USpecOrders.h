// The special orders a stack may be given, one row each: its number (what
// saved games, order files and scripts hold), its name, the kinds of stack
// whose panel offers it, the rules it falls under and the sound an order
// given plays. Code names an order by its constant, never by its number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

enum TSpecOrder : int32_t {
    soEnter = 1,            // go inside the region's structure
    soEntrench = 2,         // dig in, level by level
    soFort = 3,             // build a fort
    soDepot = 4,            // build a depot
    soLeave = 5,            // come out of the structure
    soAssault = 6,          // storm the enemy's structure
    soForcedMarch = 7,      // march on at a cost
    soAmbush = 8,           // lie in wait
    soDestroyFort = 9,      // raze a fort
    soDestroyDepot = 10,    // raze a depot or a city
    soSynchWait = 11,       // wait for the others of a synchronised move
    soBombard = 12,         // naval bombardment
    soSynchMove = 13,       // arrive together with the stacks that follow
    soUnload = 14,          // unload at a distance
    soGrounded = 15,        // keep the air units on the ground
    soFormGHQ = 16,         // form a general head quarters
    soDismissGHQ = 17,      // dismiss it
    soAttachHQ = 18,        // attach to a head quarters
    soDetachHQ = 19,        // detach from it
    soRail = 20,            // move by rail
    soRiver = 21,           // move by river
    soRebuildRail = 22,     // repair the railway
    soCombine = 23,         // combine units
    soDetachCombined = 24,  // split combined units
    soReserved25 = 25,      // always available, offered by no panel
    soPromote = 26,         // promote a leader
    soDestroyRail = 27,     // wreck the railway
    soReserved28 = 28,      // offered, never available
    soEvade = 29,           // evade the fight
    soPrivate = 30,         // combine privately
    soRedeploy = 31,        // redeploy elsewhere
    soIntercept = 32,       // intercept at sea
    soDisband = 33,         // disband
    soSurrender = 34,       // surrender
    soReserved35 = 35,      // offered to fleets, never available
    soExpForce = 36,        // send as an expeditionary force
};

// How many numbers there are, 0 (no order) included.
constexpr int32_t SpecOrderNumbers = 37;

struct TSpecOrderRow {
    int32_t Number;
    const char* Name;
    // The kinds of stack whose panel offers the order.
    bool Land, Naval;
    // It takes days (the stack's order delay counts them down).
    bool TimeUsing;
    // A stack that is not activated may still be given it.
    bool WhileInactive;
    // A fixed stack may still be given it.
    bool WhileFixed;
    // The sound an order given plays; a few orders choose another by the
    // stack (see TGameSim::GetSpecOrderSound).
    const char* Sound;
};

// clang-format off
inline constexpr std::array<TSpecOrderRow, SpecOrderNumbers> SpecOrderTable{{
    // number             name             land   naval  days   inact  fixed  sound
    {0,                   "None",          false, false, false, false, false, "$sndTick"},
    {soEnter,             "Enter",         true,  false, false, true,  true,  "$sndTick"},
    {soEntrench,          "Entrench",      false, false, true,  true,  false, "$sndTick"},
    {soFort,              "Fort",          true,  false, true,  true,  false, "$sndConstruc"},
    {soDepot,             "Depot",         true,  true,  true,  true,  false, "$sndConstruc"},
    {soLeave,             "Leave",         true,  false, false, true,  false, "$sndTick"},
    {soAssault,           "Assault",       false, false, false, false, false, "$sndTick"},
    {soForcedMarch,       "ForcedMarch",   true,  false, false, false, false, "$sndMoveForceMarch"},
    {soAmbush,            "Ambush",        true,  false, false, false, false, "$sndAmbushOrder"},
    {soDestroyFort,       "DestroyFort",   true,  false, true,  false, false, "$sndDestroy"},
    {soDestroyDepot,      "DestroyDepot",  true,  false, true,  false, false, "$sndDestroy"},
    {soSynchWait,         "SynchWait",     false, false, true,  true,  false, "$sndTick"},
    {soBombard,           "Bombard",       true,  true,  false, false, true,  "$sndTick"},
    {soSynchMove,         "SynchMove",     true,  false, false, true,  false, "$sndTick"},
    {soUnload,            "Unload",        false, true,  false, true,  false, "$sndTick"},
    {soGrounded,          "Grounded",      true,  true,  false, false, false, "$sndTick"},
    {soFormGHQ,           "FormGHQ",       true,  false, false, true,  false, "$sndNewGHQorHQOrder"},
    {soDismissGHQ,        "DismissGHQ",    true,  false, false, true,  false, "$sndDismissHQ"},
    {soAttachHQ,          "AttachHQ",      true,  false, false, true,  false, "$sndNewGHQorHQOrder"},
    {soDetachHQ,          "DetachHQ",      true,  false, false, true,  false, "$sndDismissHQ"},
    {soRail,              "Rail",          true,  false, false, true,  false, "$sndRailFew"},
    {soRiver,             "River",         true,  false, false, true,  false, "$sndSteamRiver"},
    {soRebuildRail,       "RebuildRail",   true,  false, true,  true,  true,  "$sndBuildRailOrder"},
    {soCombine,           "Combine",       true,  true,  false, true,  false, "$sndAttention"},
    {soDetachCombined,    "DetachCombined", true, true,  false, false, false, "$sndAttention"},
    {soReserved25,        "Reserved25",    false, false, false, false, false, "$sndTick"},
    {soPromote,           "Promote",       true,  true,  false, true,  false, "$sndPromoteOrder"},
    {soDestroyRail,       "DestroyRail",   true,  false, false, true,  false, "$sndDestroyRailOrder"},
    {soReserved28,        "Reserved28",    true,  true,  false, false, false, "$sndTick"},
    {soEvade,             "Evade",         true,  true,  false, false, false, "$sndTick"},
    {soPrivate,           "Private",       true,  false, false, true,  false, "$sndAttention"},
    {soRedeploy,          "Redeploy",      true,  true,  false, true,  false, "$sndTick"},
    {soIntercept,         "Intercept",     false, true,  false, false, false, "$sndTick"},
    {soDisband,           "Disband",       true,  true,  false, false, false, "$sndTick"},
    {soSurrender,         "Surrender",     true,  false, false, false, false, "$sndTick"},
    {soReserved35,        "Reserved35",    false, true,  false, false, false, "$sndTick"},
    {soExpForce,          "ExpForce",      true,  true,  false, true,  false, "$sndTick"},
}};
// clang-format on

// The row of an order; nil outside 0..36.
constexpr const TSpecOrderRow* SpecOrderRow(int32_t order) {
    return order >= 0 && order < SpecOrderNumbers ? &SpecOrderTable[static_cast<size_t>(order)]
                                                  : nullptr;
}

// Each row stands at its number.
constexpr bool SpecOrderRowsInPlace() {
    for (size_t n = 0; n < SpecOrderTable.size(); ++n)
        if (SpecOrderTable[n].Number != static_cast<int32_t>(n)) return false;
    return true;
}
static_assert(SpecOrderRowsInPlace(), "a special order's row stands at its number");
