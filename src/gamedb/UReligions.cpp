/*
 * Fills the religion list from a folder, reading each file with the reader shared with ethnic
 * groups.
 */
#include "gamedb/UReligions.h"

TReligions::TReligions(const std::string& folder) : TDefList(Rules) {
    LoadFromFile(folder);
    Title = "Religions Definitions";
}

void TReligions::LoadFromFile(const std::string& folder) {
    LoadFolder(folder, [](TReligion& r, const TDefFile& f) { return TPeopleDef::Read(r, f); });
}
