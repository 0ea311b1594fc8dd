#include "gamedb/UReligions.h"

TReligions::TReligions(const std::string& folder) : TDefList(Rules) {
    LoadFromFile(folder);
    Title = "Religions Definitions";
}

void TReligions::LoadFromFile(const std::string& folder) {
    LoadFolder(folder, [](TReligion& r, const TDefFile& f) {
        r.Name = f.Text("Name");
        r.Text = f.Text("Text");
        r.ImageSmall = f.Text("ImageSmall");
        r.ImageMedium = f.Text("ImageMedium");
        r.Attributes = f.Text("Attributes");
        r.Color = f.Color("Color", "0|0|0|0");
        return true;
    });
}
