// What the system keeps in the registry goes to a small "key = value"
// file in the user-data root.
#pragma once

#include <string>

namespace plat {

void SetRegistryFile(const std::string& path);
std::string RegistryFile();
// Empty when absent.
std::string ReadRegistryValue(const std::string& key);
bool WriteRegistryValue(const std::string& key, const std::string& value);

}  // namespace plat
