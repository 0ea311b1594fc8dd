// A front end for the engine's tests: it records every call as the headless
// one does, and answers state questions from a set the test fills, so a
// test can put the game in a lever or a picker and see what it entered,
// left, played and refreshed.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/UFrontService.h"

namespace orbtest {

class RecordingFront : public TFrontService {
public:
    std::set<int32_t> States;
    std::vector<std::string> Calls;
    // Screens by name, the screen of each button, and the lists of screens
    // (position, items, page) a test sets up.
    std::map<std::string, int32_t> Screens;
    std::map<int32_t, int32_t> ButtonScreens;
    struct TList {
        int32_t Pos = 0, Items = 0, Page = 0;
    };
    std::map<int32_t, TList> Lists;
    // The flows the screens were opened for, by screen name.
    std::map<std::string, std::string> Purposes;

    bool IsState(int32_t state) override { return States.count(state) > 0; }
    void ToState(int32_t state) override {
        States.insert(state);
        Calls.push_back("ToState " + std::to_string(state));
    }
    void OutState(int32_t state) override {
        States.erase(state);
        Calls.push_back("OutState " + std::to_string(state));
    }
    void SetYesNoPurpose(uint8_t) override {}
    uint8_t YesNoPurpose() override { return 0; }
    int32_t ScreenUID(const std::string& name) override {
        const auto it = Screens.find(name);
        return it == Screens.end() ? -1 : it->second;
    }
    int32_t ButtonUID(const std::string&, const std::string&) override { return -1; }
    std::string ButtonHint(const std::string&, const std::string&) override { return {}; }
    void PlaySound(const std::string& alias) override { Calls.push_back("Sound " + alias); }
    void StatusLine(const std::string& text, int32_t durationMs) override {
        Calls.push_back("Status " + text + "|" + std::to_string(durationMs));
    }
    bool RefreshWindow(const std::string& window) override {
        Calls.push_back("Refresh " + window);
        return false;
    }
    std::string ButtonAction(int32_t) override { return {}; }
    bool CancelScreenOf(int32_t) override { return false; }
    void ResetScrollPositions() override {}
    void EndProgram() override { Calls.push_back("EndProgram"); }
    void ThreadTimerEnabled(bool, int32_t) override {}
    void SetArmyOutliner(bool on) override {
        Calls.push_back(std::string("ArmyOutliner ") + (on ? "1" : "0"));
    }
    void SetScrollPos(const std::string& screen, int32_t pos) override {
        Calls.push_back("ScrollPos " + screen + " " + std::to_string(pos));
    }

    int32_t ButtonParent(int32_t uid) override {
        const auto it = ButtonScreens.find(uid);
        return it == ButtonScreens.end() ? -1 : it->second;
    }
    bool ScreenList(int32_t screen, int32_t& pos, int32_t& items, int32_t& page) override {
        const auto it = Lists.find(screen);
        pos = items = page = 0;
        if (it == Lists.end()) return false;
        pos = it->second.Pos;
        items = it->second.Items;
        page = it->second.Page;
        return true;
    }
    void SetScreenScrollPos(int32_t screen, int32_t pos) override { Lists[screen].Pos = pos; }
    // Named points of screens, by (screen UID, point index).
    std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> Points;
    bool ScreenPoint(int32_t screenUID, int32_t index, int32_t& x, int32_t& y) override {
        const auto it = Points.find({screenUID, index});
        x = y = 0;
        if (it == Points.end()) return false;
        std::tie(x, y) = it->second;
        return true;
    }
    // What the presentation's draws answer (within 1..n), in turn; 1 once
    // the list is used up.
    std::vector<int32_t> Draws;
    int32_t PresentationDice(int32_t n) override {
        if (n <= 0) return 0;
        if (Draws.empty()) return 1;
        const int32_t d = Draws.front();
        Draws.erase(Draws.begin());
        return std::clamp(d, 1, n);
    }
    int32_t Ongoing = 0;
    int32_t OngoingMoney() override { return Ongoing; }
    int32_t CurrentLever() override {
        for (int32_t s = FrontStateLeverFirst; s <= FrontStateLeverLast; ++s)
            if (States.count(s) > 0) return s;
        return 0;
    }
    std::string ScreenPurpose(const std::string& screen) override {
        const auto it = Purposes.find(screen);
        return it != Purposes.end() ? it->second : std::string();
    }
    void SetScreenCaller(const std::string& screen, const std::string& caller,
                         const std::string& flow) override {
        Purposes[screen] = flow;
        Calls.push_back("Caller " + screen + " " + caller + " " + flow);
    }
    // The text entry opened: its state entered, the action and the text.
    int32_t OpenedEditAction = 0;
    std::string EditPreset;
    void OpenStringEdit(int32_t action, const std::string& text) override {
        ToState(FrontStateStringEdit);
        OpenedEditAction = action;
        EditPreset = text;
    }
    // The load window's validations asked for; none is made.
    std::vector<std::string> LoadChoices;
    bool ValidateLoadChoice(const std::string& choice) override {
        LoadChoices.push_back(choice);
        return false;
    }

    // The map's marks, one line each: "Particle def depth x y low high".
    void SpawnMapParticle(int32_t defUID, int32_t depth, int32_t x, int32_t y, int32_t low,
                          int32_t high) override {
        std::string line = "Particle";
        for (const int32_t v : {defUID, depth, x, y, low, high}) line += " " + std::to_string(v);
        Calls.push_back(line);
    }
    std::vector<std::string> CallsStarting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& c : Calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    // The multi-choice window asked for; none is made.
    void OpenMultiChoice(int32_t actorUID, const std::string& entry) override {
        Calls.push_back("MultiChoice " + std::to_string(actorUID) + " " + entry);
    }

    bool Called(const std::string& call) const {
        return std::find(Calls.begin(), Calls.end(), call) != Calls.end();
    }
    // Installs a recorder and gives it back (the front service owns it).
    static RecordingFront& Install() {
        auto front = std::make_unique<RecordingFront>();
        RecordingFront& kept = *front;
        InstallFrontService(std::move(front));
        return kept;
    }
};

}  // namespace orbtest
