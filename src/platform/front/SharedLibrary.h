// A system library loaded when a feature first needs it, not linked: a run
// that never uses the feature maps none of it nor what it pulls in. A
// library stays loaded once opened (RTLD_NODELETE), so its own start-up
// runs once and its exit handlers find it.
#pragma once

#include <string>

namespace plat::front {

class TSharedLibrary {
public:
    // Opens the library by its file name ("libcurl.so.4"); `what` names it
    // in the error ("The transfer library").
    TSharedLibrary(const char* name, const char* what);
    ~TSharedLibrary();
    TSharedLibrary(const TSharedLibrary&) = delete;
    TSharedLibrary& operator=(const TSharedLibrary&) = delete;

    // Empty while the library is open and every function bound so far was
    // found; else why not.
    const std::string& Error() const { return error_; }

    // Finds the function by its symbol; a missing one is nullptr and sets
    // the error (the first such only).
    template <typename F>
    void Bind(F& function, const char* symbol) {
        function = reinterpret_cast<F>(find(symbol));
    }

private:
    void* find(const char* symbol);

    void* handle_;
    std::string what_;
    std::string error_;
};

}  // namespace plat::front
