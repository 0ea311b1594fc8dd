// Who and where the program runs: the names the start-up writes into the
// main log.
#pragma once

#include <string>

// The name of the user logged on to the operating system (at most 1023
// characters).
std::string CurrentUserName();
// The computer's network name (at most 15 characters).
std::string CurrentComputerName();
