// The update check's version list: any document read as the list, its
// entries searched for a newer version of the game, and their package
// addresses judged for the updater and the browser.
//
// Input: the document's text.
#include <string>

#include "FuzzSupport.h"
#include "platform/front/RSSParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TRSSParser parser;
    const bool read = parser.ReadDocument(text);
    if (!read && parser.LastError.empty()) __builtin_trap();  // a failure without its reason
    const TVersion* newer = FindNewerVersion(parser.Versions, "1.0");
    if (newer && (newer->Name != UpdateGameCode || newer->Version == "1.0")) __builtin_trap();
    for (const TVersion& v : parser.Versions)
        if (IsWebAddress(v.Url) && v.Url.find_first_of(" \t\r\n") != std::string::npos)
            __builtin_trap();  // a blank would split the updater's argument
    return 0;
}
