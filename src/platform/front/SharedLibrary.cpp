/*
 * Opens a library with dlopen and looks up its functions with dlsym, keeping the first failure as
 * the error text.
 */
#include "platform/front/SharedLibrary.h"

#include <dlfcn.h>

namespace plat::front {

TSharedLibrary::TSharedLibrary(const char* name, const char* what)
    : handle_(dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)), what_(what) {
    if (handle_) return;
    const char* why = dlerror();
    error_ = what_ + " " + name + " could not be loaded" +
             (why ? std::string(": ") + why : std::string());
}

TSharedLibrary::~TSharedLibrary() {
    if (handle_) dlclose(handle_);
}

void* TSharedLibrary::find(const char* symbol) {
    // After a failed open, error_ already holds the reason, so lookups leave it alone.
    if (!handle_) return nullptr;
    void* function = dlsym(handle_, symbol);
    if (!function && error_.empty()) error_ = what_ + " lacks " + symbol;
    return function;
}

}  // namespace plat::front
