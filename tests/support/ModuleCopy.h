// The checkout's modules put into a test's folder, as a module installed
// beside the program.
//
// Copying the demo module (4,200 files, most of them pictures) cost a case
// 0.2 to 0.3 s, most of it in the kernel, and its removal 0.2 s more; about
// a thousand cases each made one. So each test process copies the modules
// once, into a folder of its own under the temporary folder, and every
// later copy links the pictures and sounds (3,700 files, 17 MB) to that one
// and copies only the rest: the engine and the tests write settings, events,
// scenarios and saved games in place, but no case changes a picture or a
// sound other than by a new file (TempDir::write removes the old one
// first). A link cannot keep apart a file changed in place (opened for
// writing over its old bytes, appended to, its times or permissions set),
// so after every case the process's linked files are checked, and a change
// fails that case, naming the file (the copy is then made again, so that
// later cases start from the checkout's files); such a case takes a copy of
// its own of the file (OwnModuleFile) or of the whole (CopyModulesWhole).
#pragma once

#include <filesystem>
#include <string>

namespace orbtest {

// Puts the checkout's modules (what ORB_MODULES_DIR holds: the "Zyv"
// folder) into `to`, which may exist; with `below` ("Zyv/Graphics") only
// what that folder of them holds. Throws as std::filesystem::copy does
// when a file cannot be placed (one already there, for one).
void CopyModules(const std::filesystem::path& to, const std::string& below = {});
// The same as a copy of every byte: for a case that changes a picture or
// a sound in place or must see them with fresh times.
void CopyModulesWhole(const std::filesystem::path& to);
// Makes a file of a module copy a file of its own (a link becomes a copy),
// so that the case may change it in place.
void OwnModuleFile(const std::filesystem::path& file);

// The check after each case (the ResetAll listener of TestSupport.h): an
// empty string when the process's linked files are still the checkout's,
// else what changed (the copy is made again before the next copy is
// placed).
std::string ModuleCopyChanges();

}  // namespace orbtest
