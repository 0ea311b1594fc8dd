/*
 * Loads the ethnic groups from a folder through a reader written against the shared base class, so
 * that another list of peoples can use the same keys and defaults.
 */
#include "gamedb/UEthnics.h"

TEthnics::TEthnics(const std::string& folder) : TDefList(Rules) {
    LoadFromFile(folder);
    Title = "Ethnics Definitions";
}

bool TPeopleDef::Read(TPeopleDef& def, const TDefFile& f) {
    def.Name = f.Text("Name");
    def.Text = f.Text("Text");
    def.ImageSmall = f.Text("ImageSmall");
    def.ImageMedium = f.Text("ImageMedium");
    def.Attributes = f.Text("Attributes");
    def.Color = f.Color("Color", "0|0|0|0");
    return true;
}

void TEthnics::LoadFromFile(const std::string& folder) {
    LoadFolder(folder, [](TEthnic& e, const TDefFile& f) { return TPeopleDef::Read(e, f); });
}
