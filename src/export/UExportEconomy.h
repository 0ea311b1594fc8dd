// The economy lever of the older screens: the resource icons on the map,
// the structures of the chosen region ("ECONWIN", sub-state off) and the
// list of structures the player may raise (sub-state on), one draggable
// "{StructEco}" entry each.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/UGlobClasses.h"

struct TExportFrame;
class TStructure;
class TStrucDef;

namespace TGameSimExport {

// The "Economy" step: the resource icons of the visible, explored regions
// while the economy lever is shown, then the economic panel.
void ExportResources(TExportFrame& frame);
// The structures of the selected region with their level, switch, upgrade
// buttons and name; the hovered one's inputs, outputs, efficiencies and
// social classes. Always true.
bool ExportEconomicPanel(TExportFrame& frame);
// The "Eco Widgets" step: the structures the player may still raise under
// the build filter.
void ExportBuildList(TExportFrame& frame);

// Where the j-th resource icon of a region stands around its centre: the
// centre itself first, then six places on the ellipse of radii (rx, ry),
// 60 degrees apart from the right going up.
void ResourceIconPlace(int32_t j, int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t& x,
                       int32_t& y);
// The construction picture's two digits, "00" to "10": how far the days
// spent have gone, by tenths; "00" while the definition takes no days.
std::string BuildProgressDigits(int32_t buildDays, int32_t daysLeft);
// Whether a structure of the region is listed beside the selected one: a
// structure only of the city-scape goes while a country-side one is
// selected, and the other way round; with both flags or neither it stays.
bool PassesPlacement(const TStrucDef& shown, const TStrucDef* selected);
// A merchandise list as "@amount name" pieces joined by ", ", entries of
// zero or of an unknown merchandise left out.
std::string MerchListToText(const TDoubleList& list);

}  // namespace TGameSimExport
