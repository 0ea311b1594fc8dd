/*
 * Stores settings as "key = value" lines in one text file. Reading loads the file into a string
 * list and takes the first line whose key matches; writing replaces that line or appends one, then
 * saves the whole list. SetRegistryFile must come first, since with an empty path reads give an
 * empty text and writes return false.
 */
#include "platform/Registry.h"

#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "platform/Text.h"

namespace plat {
namespace {
struct RegistryPath {
    std::string path;
};
std::string& registryPath() {
    return Global<RegistryPath>().path;
}
}  // namespace

void SetRegistryFile(const std::string& path) {
    registryPath() = path;
}
std::string RegistryFile() {
    return registryPath();
}

std::string ReadRegistryValue(const std::string& key) {
    if (registryPath().empty()) return std::string();
    TStringList list;
    if (!list.LoadFromFile(registryPath())) return std::string();
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& line = list[i];
        // Splits at the first '=', so "a = b=c" holds "b=c" under "a".
        size_t eq = line.find('=');
        if (eq != std::string::npos && sameText(trim(line.substr(0, eq)), key))
            return trim(line.substr(eq + 1));
    }
    return std::string();
}

bool WriteRegistryValue(const std::string& key, const std::string& value) {
    if (registryPath().empty()) return false;
    TStringList list;
    list.LoadFromFile(registryPath());
    std::string line = key + " = " + value;
    for (int i = 0; i < list.Count(); ++i) {
        size_t eq = list[i].find('=');
        if (eq != std::string::npos && sameText(trim(list[i].substr(0, eq)), key)) {
            list[i] = line;
            return list.SaveToFile(registryPath());
        }
    }
    list.Add(line);
    return list.SaveToFile(registryPath());
}

}  // namespace plat
