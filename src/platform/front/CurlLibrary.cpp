#include "platform/front/CurlLibrary.h"

namespace plat::front {

// The library's name by its interface version, which has stayed 4.
TCurlLibrary::TCurlLibrary() : lib_("libcurl.so.4", "The transfer library") {
    lib_.Bind(EasyInit, "curl_easy_init");
    lib_.Bind(EasyCleanup, "curl_easy_cleanup");
    lib_.Bind(EasySetopt, "curl_easy_setopt");
    lib_.Bind(EasyPerform, "curl_easy_perform");
    lib_.Bind(EasyStrerror, "curl_easy_strerror");
}

}  // namespace plat::front
