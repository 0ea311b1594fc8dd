#include "gamedb/UEthnics.h"

TEthnics::TEthnics(const std::string& folder) : TDefList(Rules) {
    LoadFromFile(folder);
    Title = "Ethnics Definitions";
}

void TEthnics::LoadFromFile(const std::string& folder) {
    LoadFolder(folder, [](TEthnic& e, const TDefFile& f) {
        e.Name = f.Text("Name");
        e.Text = f.Text("Text");
        e.ImageSmall = f.Text("ImageSmall");
        e.ImageMedium = f.Text("ImageMedium");
        e.Attributes = f.Text("Attributes");
        e.Color = f.Color("Color", "0|0|0|0");
        return true;
    });
}
