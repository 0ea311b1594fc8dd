/*
 * Cuts the platform's user and computer names to fixed maximum lengths.
 */
#include "foundation/USysInfo.h"

#include "platform/SysInfo.h"

std::string CurrentUserName() {
    return plat::userName().substr(0, 1023);
}

std::string CurrentComputerName() {
    return plat::computerName().substr(0, 15);
}
