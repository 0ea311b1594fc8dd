/*
 * Reads AI agent definitions from a folder and checks each one as soon as its fields are filled.
 * The folder constructor runs the load, whose callback hands every definition to PostRead. A
 * failed check is only logged and the callback still returns true, so code using a definition has
 * to look at HostKind.
 */
#include "gamedb/UAIAgentDef.h"

#include "foundation/UProfiler.h"

void TAIAgentDef::PostRead() {
    // Leaves HostKind at -1 for UID 0, even when its Kind is 0.
    if (UID == 0) return;
    if (Kind != 0)
        AddToLog({"TAIAgentDef.PostRead", UID, Name, " Kind not handled"}, lsError, loPadFirst,
                 MainChannel);
    else
        HostKind = 0;
    if (ObjectiveRule < 1 || ObjectiveRule > 3)
        AddToLog({"TAIAgentDef.PostRead", UID, Name, "Objective Rule not handled"}, lsError,
                 loPadFirst, MainChannel);
}

TAIAgentDefs::TAIAgentDefs(const std::string& folder) : TDefList(Rules) {
    LoadFromFile(folder);
    Title = "TAIAgentDefs Definitions";
}

void TAIAgentDefs::LoadFromFile(const std::string& folder) {
    LoadFolder(folder, [](TAIAgentDef& a, const TDefFile& f) {
        a.Name = f.Text("Name");
        // A missing Kind or ObjectiveRule becomes -1, which PostRead then logs as not handled.
        a.Kind = f.Int("Kind", -1);
        a.ObjectiveRule = f.Int("ObjectiveRule", -1);
        a.DormantOnAllDone = f.Flag("DormantOnAllDone", "0");
        a.RemObjOnAchieve = f.Flag("RemObjOnAchieve", "1");
        a.RemAllControlObj = f.Flag("RemAllControlObj", "0");
        a.SkipHealth = f.Int("SkipHealth", 35);
        a.SkipCohesion = f.Int("SkipCohesion", 35);
        a.Priority = f.Int("Priority", 300);
        a.LowHits = f.Int("LowHits", 0);
        a.HighHits = f.Int("HighHits", 99999);
        a.AcceptTakeOver = f.Flag("AcceptTakeOver", "1");
        a.AllowTOAllTags = f.Flag("AllowTOAllTags", "0");
        a.AllowRaiding = f.Flag("AllowRaiding", "0");
        a.FIFODepth = f.Int("FIFODepth", 3);
        a.Aggressivity = f.Int("Aggressivity", 100);
        a.RecklessDuration = f.Int("RecklessDuration", 0);
        a.AssaultThreshold = f.Int("AssaultThreshold", 200);
        a.Attributes = f.Text("Attributes");
        if (a.Attributes == "NULL") a.Attributes.clear();
        // Has to follow the reads above, since it tests Kind and ObjectiveRule.
        a.PostRead();
        return true;
    });
}
