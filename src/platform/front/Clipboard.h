// The system clipboard's text as the edit boxes paste it: SDL's clipboard
// (the X selection under a window system, SDL's own store on the
// off-screen driver) read in UTF-8 and converted to the language's code
// page, like typed text.
#pragma once

#include <string>
#include <string_view>

#include "platform/front/CodePage.h"

namespace plat::front {

// UTF-8 text as pasted into a box in that code page: characters the page
// lacks are dropped, and so are control characters (line breaks, tabs),
// which a one-line box cannot hold.
std::string PastableText(std::string_view utf8, TCodePage page);

// The clipboard's text in the running language's code page (PastableText);
// empty when the clipboard holds no text or the video system is not up.
std::string ClipboardText();

// Puts UTF-8 text on the clipboard; false when SDL refused it.
bool SetClipboardText(const std::string& utf8);

}  // namespace plat::front
