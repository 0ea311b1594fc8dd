// The older recruitment panel: in the military lever with the sub-state
// on, the units the player may raise under the kind and nationality
// filters, one draggable entry each in the stack window's places, the
// filter buttons, and the selected unit's models in the detail window.
#pragma once

#include <string>
#include <vector>

struct TExportFrame;
class TFaction;

namespace TGameSimExport {

// The "Military Construct" step. Without one of the screens it needs
// ("ECONWIN", "STACKWIN" and its element, "DETAILWIN") it draws nothing
// more for that screen, told once. At most the 128 reserved entry UIDs are
// listed and only in the places the stack window has; the rest is told
// once.
void ExportMilSubMode_Recruit(TExportFrame& frame);

// "ALL", then the faction's nationality tags that a pool entry has (the
// faction's own tag first when it is not among them).
std::vector<std::string> RecruitNationTagsOf(const TFaction& faction);

}  // namespace TGameSimExport
