// The transfer library (libcurl), loaded when a transfer is made, not
// linked: a run that never fetches a version list or tests the online
// service's FTP server (every background hosting) maps none of it nor the
// dozens of libraries it pulls in, about 3.7 MB of resident memory the
// hosted turn's peak would carry. Nothing of it is kept between transfers.
#pragma once

#include <curl/curl.h>

#include <string>

#include "platform/front/SharedLibrary.h"

namespace plat::front {

class TCurlLibrary {
public:
    TCurlLibrary();

    // Empty when every function was found.
    const std::string& Error() const { return lib_.Error(); }

    CURL* (*EasyInit)() = nullptr;
    void (*EasyCleanup)(CURL*) = nullptr;
    CURLcode (*EasySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*EasyPerform)(CURL*) = nullptr;
    const char* (*EasyStrerror)(CURLcode) = nullptr;

private:
    TSharedLibrary lib_;
};

}  // namespace plat::front
