/*
 * Keeps the one front end that the game and turn code talk to, and supplies the recording service
 * that answers while no window has installed its own. FrontService gives callers the current
 * service, InstallFrontService replaces it, and HeadlessFrontService opens the record when the
 * headless one is in place. The headless methods append a text line to Calls, and those that
 * return something answer as if nothing were on screen.
 */
#include "game/UFrontService.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Global.h"

namespace {

// Starts out filled with a headless service, and InstallFrontService never stores null, so
// FrontService can dereference the pointer without a test.
struct TFrontServiceSlot {
    std::unique_ptr<TFrontService> Service = std::make_unique<THeadlessFrontService>();
};

TFrontServiceSlot& frontSlot() {
    return plat::Global<TFrontServiceSlot>();
}

}  // namespace

// Splits the list at "|", drops empty names and plays one of the rest. For "a||b" the names are a
// and b, and a draw of 2 plays b. A list without names plays nothing and draws nothing.
void TFrontService::PlayOneSoundOf(const std::string& aliases) {
    std::vector<std::string> names;
    size_t begin = 0;
    while (begin <= aliases.size()) {
        // After the last separator find returns npos, which min turns into the text's size. begin
        // then becomes size + 1 and ends the loop: for "a|b" it goes 0, 2, 4.
        const size_t end = std::min(aliases.find('|', begin), aliases.size());
        if (end > begin) names.push_back(aliases.substr(begin, end - begin));
        begin = end + 1;
    }
    if (names.empty()) return;
    // The draw counts from 1. The clamp holds an implementation's answer of 0, or one above the
    // number of names, inside the list before 1 is taken off for the index.
    const int32_t pick = PresentationDice(static_cast<int32_t>(names.size()));
    PlaySound(
        names[static_cast<size_t>(std::clamp(pick, 1, static_cast<int32_t>(names.size())) - 1)]);
}

bool THeadlessFrontService::IsState(int32_t state) {
    Calls.push_back("IsState " + std::to_string(state));
    return false;
}

void THeadlessFrontService::ToState(int32_t state) {
    Calls.push_back("ToState " + std::to_string(state));
}

void THeadlessFrontService::OutState(int32_t state) {
    Calls.push_back("OutState " + std::to_string(state));
}

void THeadlessFrontService::SetYesNoPurpose(uint8_t purpose) {
    Calls.push_back("YesNoPurpose " + std::to_string(purpose));
}

uint8_t THeadlessFrontService::YesNoPurpose() {
    Calls.push_back("YesNoPurpose?");
    return 0;
}

int32_t THeadlessFrontService::ScreenUID(const std::string& name) {
    Calls.push_back("ScreenUID " + name);
    return -1;
}

int32_t THeadlessFrontService::ButtonUID(const std::string& screen, const std::string& action) {
    Calls.push_back("ButtonUID " + screen + " " + action);
    return -1;
}

std::string THeadlessFrontService::ButtonHint(const std::string& screen,
                                              const std::string& action) {
    Calls.push_back("ButtonHint " + screen + " " + action);
    return {};
}

void THeadlessFrontService::PlaySound(const std::string& alias) {
    Calls.push_back("Sound " + alias);
}

void THeadlessFrontService::SetArmyOutliner(bool on) {
    Calls.push_back(std::string("ArmyOutliner ") + (on ? "1" : "0"));
}

void THeadlessFrontService::SetScrollPos(const std::string& screen, int32_t pos) {
    Calls.push_back("ScrollPos " + screen + " " + std::to_string(pos));
}

void THeadlessFrontService::TurnResolved() {
    Calls.push_back("TurnResolved");
}

void THeadlessFrontService::OpenMultiChoice(int32_t actorUID, const std::string& entry) {
    Calls.push_back("MultiChoice " + std::to_string(actorUID) + " " + entry);
}

void THeadlessFrontService::OpenStringEdit(int32_t action, const std::string& text) {
    Calls.push_back("StringEdit " + std::to_string(action) + " " + text);
}

void THeadlessFrontService::StatusLine(const std::string& text, int32_t durationMs) {
    Calls.push_back("Status " + text + "|" + std::to_string(durationMs));
}

bool THeadlessFrontService::RefreshWindow(const std::string& window) {
    Calls.push_back("Refresh " + window + " skipped");
    return false;
}

std::string THeadlessFrontService::ButtonAction(int32_t uid) {
    Calls.push_back("ButtonAction " + std::to_string(uid));
    return {};
}

bool THeadlessFrontService::CancelScreenOf(int32_t buttonUID) {
    Calls.push_back("CancelScreenOf " + std::to_string(buttonUID));
    return false;
}

void THeadlessFrontService::ResetScrollPositions() {
    Calls.push_back("ResetScrollPositions");
}

void THeadlessFrontService::EndProgram() {
    Calls.push_back("EndProgram");
}

void THeadlessFrontService::ThreadTimerEnabled(bool enabled, int32_t interval) {
    // The interval is recorded on a start only; a stop leaves it out whatever was passed.
    Calls.push_back(enabled ? "ThreadTimer on " + std::to_string(interval) : "ThreadTimer off");
}

TFrontService& FrontService() {
    return *frontSlot().Service;
}

void InstallFrontService(std::unique_ptr<TFrontService> service) {
    // A null service puts a fresh headless one in place, with an empty record. The service
    // replaced is destroyed here, so a reference taken earlier from FrontService must not be used
    // afterwards.
    frontSlot().Service = service ? std::move(service) : std::make_unique<THeadlessFrontService>();
}

THeadlessFrontService* HeadlessFrontService() {
    return dynamic_cast<THeadlessFrontService*>(frontSlot().Service.get());
}
