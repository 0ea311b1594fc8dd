/*
 * Reads the language setting on each call and keeps nothing.
 */
#include "platform/front/CodePage.h"

#include "settings/USettings.h"

namespace plat::front {

TCodePage CurrentCodePage() {
    return CodePageOfLanguage(Settings().Language);
}

}  // namespace plat::front
