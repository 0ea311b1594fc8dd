#include "foundation/UGlobConst.h"

#include <cstring>

bool IsEditChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // Western code-page bytes: ° à è é ê î ï ô.
    static constexpr char accepted[] = " !\"#'*-./:[\\]_\xB0\xE0\xE8\xE9\xEA\xEE\xEF\xF4";
    return c != '\0' && std::memchr(accepted, c, sizeof accepted - 1) != nullptr;
}
