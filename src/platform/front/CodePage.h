// The code page of the running language, for the window layer (the
// conversions themselves are the platform's, platform/CodePage.h).
#pragma once

#include "platform/CodePage.h"

namespace plat::front {

using plat::ByteToCodePoint;
using plat::CodePageOfLanguage;
using plat::CodePageToUtf8Text;
using plat::CodePointToByte;
using plat::TCodePage;
using plat::Utf8ToCodePage;

// The code page of the running language (the option "Language").
TCodePage CurrentCodePage();

}  // namespace plat::front
