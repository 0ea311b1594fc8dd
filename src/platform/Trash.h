// Moving a file or folder to the user's trash instead of deleting it, so
// that what a player throws away can still be brought back: the
// freedesktop home trash (the item under "files", a ".trashinfo" of the
// same name under "info" saying where it was and when), failing that a
// trash folder of the program's own laid out the same way. Nothing is
// ever deleted for good: when neither trash takes the item it stays where
// it is.
#pragma once

#include <string>

namespace plat {

// The home trash: $XDG_DATA_HOME/Trash, else ~/.local/share/Trash (no
// trailing separator), or the folder a test set.
std::string homeTrashFolder();
// Tests point the home trash at a folder of their own; empty restores
// the default.
void setHomeTrashFolder(const std::string& folder);

// Moves the file or folder (a link is moved as itself) into the home
// trash, else into `fallbackTrash` (a folder made when missing; empty:
// none). True when the item is gone from its place and lies in a trash;
// `trashedAs`, when given, receives its path there.
bool moveToTrash(const std::string& path, const std::string& fallbackTrash,
                 std::string* trashedAs = nullptr);

}  // namespace plat
