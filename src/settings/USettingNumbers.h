// The settings store's flags and integers read and set by key, for the
// windows whose rows name their settings by key.
#pragma once

#include <cstdint>
#include <string>

namespace USettings {

// The value of a flag (1 or 0) or integer key of the store; false for an
// unknown key or a key of another kind (value unchanged).
bool GetSettingNumber(const std::string& key, int32_t& value);
// Sets it (a flag is on for any value but 0); false as above.
bool SetSettingNumber(const std::string& key, int32_t value);

}  // namespace USettings
