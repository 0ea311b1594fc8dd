// Provisional: the splash screens' stand-in, so the start-up can call them
// before they draw anything.
#include "shell/USplash.h"

struct TFSplash::Impl {};
TFSplash::TFSplash(plat::front::TWindow*) : impl_(std::make_unique<Impl>()) {}
TFSplash::~TFSplash() = default;
void TFSplash::SetWindow(int32_t, int32_t) {}
void TFSplash::SetProgressMax(int32_t) {}
void TFSplash::StepProgress() {}
void TFSplash::SetStatusText(const std::string&) {}
int32_t TFSplash::Left() const {
    return 0;
}
int32_t TFSplash::Top() const {
    return 0;
}

struct TSplash::Impl {};
TSplash::TSplash(plat::front::TWindow*, bool) : impl_(std::make_unique<Impl>()) {}
TSplash::~TSplash() = default;
void TSplash::SetWindow(int32_t, int32_t, int32_t, int32_t) {}
void TSplash::Show() {}
void TSplash::Repaint() {}
void TSplash::Hide() {}
void TSplash::SetLoadStatus(const std::string&) {}
void TSplash::SetProgressMax(int32_t) {}
void TSplash::StepProgress() {}
void TSplash::FormKeyDown(int32_t) {}
void TSplash::LogoTimerTimer() {}
bool TSplash::TimerEnabled() const {
    return false;
}
int32_t TSplash::Left() const {
    return 0;
}
int32_t TSplash::Top() const {
    return 0;
}

namespace {
TSplash* loadingSplash = nullptr;
}
TSplash* LoadingSplash() {
    return loadingSplash;
}
void SetLoadingSplash(TSplash* splash) {
    loadingSplash = splash;
}
void RunExitSplash(plat::front::TWindow*) {}
