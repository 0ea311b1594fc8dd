// The ministry of industry and the structures catalogue as a person uses
// them on a virtual display, in the advanced demo game: F7 opens the
// ministry, a press at the end of the corporate tax bar sets the rate, the
// food switch stops the grain's conversion; F8 opens the catalogue, which
// lists the sites by their outputs and switches the first one. The orders
// saved by Ctrl+Shift+S before and after differ in those lines. And the
// land trade box: Yurtfield's city pressed on the map with Ctrl held enters
// the economy lever with Yurtfield selected, T opens the box on the
// Northern Marches, where the khan's grain is for sale and one is offered,
// its duration pressed to one turn and back to permanent; then Orvale's
// city, in the Heartlands, where one bar of the League's iron is bought for
// one turn; the saved orders hold the sale and the purchase, each with its
// duration.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/StringList.h"
#include "platform/Text.h"
#include "shell/DemoGameWindow.h"
#include "support/TestPaths.h"

namespace {

constexpr const char* ewxGame = "DemoAdvanced/DemoAdvanced~KSH.trn";
constexpr const char* ewxOrderFile = "DemoAdvanced~KSH.ord";
constexpr int32_t ewxStMinistry = 39, ewxStCatalogue = 66, ewxStEconomy = 3, ewxStTradeBox = 28;

std::string ewxCaption(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w ? w->Caption : std::string();
}

bool ewxShown(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w && w->Visible;
}

// The order file's lines without the blanks around them.
std::vector<std::string> ewxLines(const std::string& text) {
    std::vector<std::string> lines = plat::splitLines(text);
    for (std::string& line : lines) line = plat::trim(line);
    return lines;
}

// The advanced demo game with the economy windows' fixture over the module.
void ewxPrepare(const std::string& folder) {
    xscreen::PrepareNewWindowsGame(folder, ewxGame);
    std::string why;
    EXPECT_TRUE(orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("economywindows"), why))
        << why;
}

class EconomyWindowsXvfb : public xscreen::DemoGameWindow {
protected:
    // Ctrl+Shift+S, the order file read whole and taken away again.
    bool saveOrders(std::string& text) {
        if (!run.Key(place, place.Width / 2, place.Height / 2, "s", {"Control_L", "Shift_L"}))
            return false;
        if (!xscreen::ReadSavedOrderFile(run.Folder(), ewxOrderFile, text)) return false;
        std::error_code ec;
        std::filesystem::remove(xscreen::FindProgramFile(run.Folder(), ewxOrderFile), ec);
        return !ec;
    }
};

TEST_F(EconomyWindowsXvfb, TaxesConversionsAndASiteSwitchReachTheOrders) {
    ASSERT_TRUE(Continue(ewxPrepare)) << run.Why;
    std::string before;
    ASSERT_TRUE(saveOrders(before)) << "no order file of the player";

    // F7: the ministry, its tax rates filled.
    xscreen::TWidgetTree tree;
    const std::string rate = "GUIMinistryIndustry.lbTax2";
    const auto ministryOpen = [&](const xscreen::TWidgetTree& t) {
        return t.StateActive(ewxStMinistry) && ewxShown(t, "GUIMinistryIndustry") &&
               !ewxCaption(t, rate).empty();
    };
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "F7", {}));
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, ministryOpen))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot, ministryOpen)) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/economywindows-ministry.png");
    const scengen::TManifestPicture* factories = scengen::FindManifestPicture(
        manifest, "Interface/Ministry/GUIMinistryIndustry_Factories.png");
    ASSERT_TRUE(factories && !factories->Colours.empty());
    const xscreen::TDumpedWidget* button = tree.Find("GUIMinistryIndustry.btnFactories");
    ASSERT_NE(button, nullptr);
    const uint32_t shown =
        xscreen::WidgetPixel(shot, place, *button, factories->FlatX(0), factories->FlatY());
    EXPECT_TRUE(xscreen::ColoursNear(shown, factories->Colours[0], 8)) << std::hex << shown;

    // A press near an end of the corporate tax bar's track: the rate moves
    // there (near the far end, or the near one when it stood there).
    const std::string first = ewxCaption(tree, rate);
    const xscreen::TDumpedWidget* bar = tree.Find("GUIMinistryIndustry.trk_CorpTaxes");
    ASSERT_NE(bar, nullptr);
    const auto moved = [&](const xscreen::TWidgetTree& t) {
        return ministryOpen(t) && ewxCaption(t, rate) != first;
    };
    const auto pressed = [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; };
    bool changed = false;
    for (const int32_t x : {bar->X + bar->Width * 4 / 5, bar->X + bar->Width / 5}) {
        ASSERT_TRUE(xscreen::PressAt(run, folder(), place, x, bar->Y + bar->Height / 2, pressed))
            << run.Why;
        xscreen::TWidgetTree after;
        if (xscreen::WaitForTree(run, folder(), after, moved)) {
            tree = after;
            changed = true;
            break;
        }
    }
    ASSERT_TRUE(changed) << "the corporate rate stayed " << first;
    const std::string corporate =
        ewxCaption(tree, rate).substr(0, ewxCaption(tree, rate).find(' '));

    // The food switch: the grain's conversion into rations stops.
    ASSERT_TRUE(
        xscreen::PressWidget(run, folder(), place, "GUIMinistryIndustry.btnConvertFood", pressed))
        << run.Why;

    // F8: the catalogue, by the sites' outputs; the first site switched.
    const auto catalogueOpen = [](const xscreen::TWidgetTree& t) {
        return t.StateActive(ewxStCatalogue) && !t.StateActive(ewxStMinistry) &&
               ewxShown(t, "GUIStructuresInfoWin");
    };
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "F8", {}));
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, catalogueOpen))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(
        xscreen::PressWidget(run, folder(), place, "GUIStructuresInfoWin.butFilterOutput", nullptr))
        << run.Why;
    const auto listed = [&](const xscreen::TWidgetTree& t) {
        return catalogueOpen(t) &&
               ewxShown(t, "GUIStructuresInfoWin.butStructure_ActiveSwitcher1") &&
               !ewxCaption(t, "GUIStructuresInfoWin.lbStructure_Name1").empty();
    };
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, listed))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot, listed)) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/economywindows-catalogue.png");
    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place,
                                     "GUIStructuresInfoWin.butStructure_ActiveSwitcher1", pressed))
        << run.Why;

    std::string after;
    ASSERT_TRUE(saveOrders(after)) << "no order file of the player after the changes";
    const std::vector<std::string> a = ewxLines(before), b = ewxLines(after);
    ASSERT_EQ(a.size(), b.size());
    std::vector<std::string> differing;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) differing.push_back(b[i]);
    const auto anyHolds = [&](const std::string& part) {
        for (const std::string& line : differing)
            if (("|" + line).find("|" + part) != std::string::npos) return true;
        return false;
    };
    // The tax rates (corporate is tax 1), the grain's conversion (22), and
    // at least one line more: the switched site's.
    EXPECT_TRUE(anyHolds("1|" + corporate + "|")) << corporate;
    EXPECT_TRUE(anyHolds("22|0|"));
    EXPECT_GE(differing.size(), 3u);
    EXPECT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(60)), 0);
}

// The land trade box's data-set slots (the area's name, and per row k from
// 0 the merchandise's looks, the amount available, the player's quantity
// and the price).
constexpr int32_t ewxSlotArea = 252, ewxSlotDuration = 302, ewxSlotMerc = 314,
                  ewxSlotAvailable = 326, ewxSlotQuantity = 338, ewxSlotPrice = 350;
// Where the regions' middles lie on the map (their region files), the
// sites pressed there, and the Keshan faction's UID.
struct TEwxSite {
    int32_t Region, MapX, MapY;
    const char* Name;
};
constexpr TEwxSite ewxYurtfield{8, 1100, 1100, "City"};
constexpr TEwxSite ewxOrvale{22, 1100, 2300, "City"};
constexpr const char* ewxKeshanUID = "1000001";

std::string ewxSlot(const xscreen::TWidgetTree& t, int32_t slot) {
    const auto it = t.Slots.find(slot);
    return it == t.Slots.end() ? std::string() : it->second;
}

// The map point at the centre of the view.
int32_t ewxCentreX(const xscreen::TWidgetTree& t) {
    return -t.ViewX + t.ViewWidth * 50 / std::max(t.Zoom, 1);
}
int32_t ewxCentreY(const xscreen::TWidgetTree& t) {
    return -t.ViewY + t.ViewHeight * 50 / std::max(t.Zoom, 1);
}

// A trade record of the order file ("merchandise|amount|area|faction|"),
// at the start of a record.
bool ewxHoldsTrade(const std::string& orders, const std::string& record) {
    for (size_t at = orders.find(record); at != std::string::npos; at = orders.find(record, at + 1))
        if (at == 0 || orders[at - 1] == '&' || orders[at - 1] == ' ' || orders[at - 1] == '\n')
            return true;
    return false;
}

class LandTradeBoxXvfb : public EconomyWindowsXvfb {
protected:
    // The site drawn on the map, well inside the window (above the panels
    // at its foot); none when it is not.
    const xscreen::TDumpedStructure* siteInView(const xscreen::TWidgetTree& t,
                                                const TEwxSite& site) const {
        for (const xscreen::TDumpedStructure& s : t.Structures) {
            const int32_t x = s.X + s.Width / 2, y = s.Y + s.Height / 2;
            if (s.Region == site.Region && s.Name == site.Name && x > 100 &&
                x < place.Width - 100 && y > 100 && y < place.Height - 300)
                return &s;
        }
        return nullptr;
    }
    // The arrow keys scroll the view towards the site's region, a press at
    // a time, each awaited, until the site is drawn well inside the window.
    bool bringIntoView(const TEwxSite& site, xscreen::TWidgetTree& tree) {
        if (!xscreen::RequestWidgetTree(run, folder(), tree)) return false;
        for (int32_t press = 0; press < 80 && !siteInView(tree, site); ++press) {
            const int32_t dx = ewxCentreX(tree) - site.MapX, dy = ewxCentreY(tree) - site.MapY;
            const char* key = std::abs(dy) > std::abs(dx) ? (dy < 0 ? "Down" : "Up")
                                                          : (dx < 0 ? "Right" : "Left");
            const int32_t x = tree.ViewX, y = tree.ViewY;
            if (!run.Key(place, place.Width / 2, 60, key)) return false;
            if (!xscreen::WaitForTree(run, folder(), tree, [&](const xscreen::TWidgetTree& t) {
                    return t.ViewX != x || t.ViewY != y;
                }))
                return false;
        }
        return siteInView(tree, site) != nullptr;
    }
    // A point of the site's picture (6 x 6 steps inside it) that no stack
    // counter covers, nearest its middle.
    static bool barePoint(const xscreen::TWidgetTree& t, const xscreen::TDumpedStructure& s,
                          int32_t& x, int32_t& y) {
        int64_t best = -1;
        for (int32_t i = 1; i < 6; ++i)
            for (int32_t j = 1; j < 6; ++j) {
                const int32_t px = s.X + s.Width * i / 6, py = s.Y + s.Height * j / 6;
                const bool covered = std::any_of(
                    t.Stacks.begin(), t.Stacks.end(), [&](const xscreen::TDumpedStack& k) {
                        return px >= k.X - 2 && px < k.X + k.Width + 2 && py >= k.Y - 2 &&
                               py < k.Y + k.Height + 2;
                    });
                const int64_t dx = px - (s.X + s.Width / 2), dy = py - (s.Y + s.Height / 2);
                if (!covered && (best < 0 || dx * dx + dy * dy < best)) {
                    best = dx * dx + dy * dy;
                    x = px;
                    y = py;
                }
            }
        return best >= 0;
    }
    // The site's city pressed with Ctrl held (a plain press picks its
    // garrison) where no stack counter covers it: the economy lever with the site's region
    // selected; then T until the land trade box shows the area of the name (a key repeated under
    // load toggles it shut again: three taps at most).
    bool openBoxAt(const TEwxSite& site, const std::string& area, xscreen::TWidgetTree& tree) {
        if (!bringIntoView(site, tree)) return false;
        int32_t x = 0, y = 0;
        if (!barePoint(tree, *siteInView(tree, site), x, y)) return false;
        if (!xscreen::KeyTo(run.Display(), "Control_L", true)) return false;
        const bool pressed =
            xscreen::PressAt(run, folder(), place, x, y,
                             [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; });
        if (!xscreen::KeyTo(run.Display(), "Control_L", false) || !pressed ||
            !xscreen::WaitForTree(run, folder(), tree, [](const xscreen::TWidgetTree& t) {
                return t.StateActive(ewxStEconomy) && !(t.Buttons & 1);
            }))
            return false;
        const auto open = [&](const xscreen::TWidgetTree& t) {
            return t.StateActive(ewxStTradeBox) && ewxSlot(t, ewxSlotArea) == area &&
                   ewxShown(t, "GUILandTradeBox.btnRight1");
        };
        for (int32_t tap = 0; tap < 3; ++tap) {
            if (!run.Key(place, place.Width / 2, 60, "t")) return false;
            if (xscreen::WaitForTree(run, folder(), tree, open)) return true;
        }
        return false;
    }
    // The first row's "more" pressed: its quantity shows one, and the
    // steady screen with it is in shot.
    bool oneMore(xscreen::TWidgetTree& tree) {
        const auto one = [](const xscreen::TWidgetTree& t) {
            return t.StateActive(ewxStTradeBox) && ewxSlot(t, ewxSlotQuantity) == "1";
        };
        return xscreen::PressWidget(run, folder(), place, "GUILandTradeBox.btnRight1",
                                    [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; }) &&
               xscreen::WaitForTree(run, folder(), tree, one) &&
               xscreen::WaitForSteadyScreen(run, folder(), tree, shot, one);
    }
    // The first row's duration picture, without its folder and extension.
    static std::string durationShown(const xscreen::TWidgetTree& t) {
        const std::string looks = ewxSlot(t, ewxSlotDuration);
        return looks.substr(0, std::min(looks.find('.'), looks.find(';')));
    }
    // The first row's duration button pressed (the release clicks it) until
    // it shows the picture of the name.
    bool pressDuration(const std::string& picture, xscreen::TWidgetTree& tree) {
        return xscreen::PressWidget(run, folder(), place, "GUILandTradeBox.imgBuySell1",
                                    [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; }) &&
               xscreen::WaitForTree(run, folder(), tree, [&](const xscreen::TWidgetTree& t) {
                   return t.StateActive(ewxStTradeBox) && durationShown(t) == picture;
               });
    }
    std::string boxState(const xscreen::TWidgetTree& t) const {
        std::string out = xscreen::TreeState(t) + ", states";
        for (int32_t st : t.States) out += " " + std::to_string(st);
        out += ", status \"" + t.Status + "\", view centre " + std::to_string(ewxCentreX(t)) + "," +
               std::to_string(ewxCentreY(t)) + ", area \"" + ewxSlot(t, ewxSlotArea) + "\"";
        for (const xscreen::TDumpedStructure& s : t.Structures)
            out += ", site " + std::to_string(s.Region) + " \"" + s.Name + "\" at " +
                   std::to_string(s.X) + "," + std::to_string(s.Y);
        for (int32_t k = 0; k < 3; ++k)
            out += ", row " + std::to_string(k + 1) + " \"" + ewxSlot(t, ewxSlotMerc + k) + "\" " +
                   ewxSlot(t, ewxSlotAvailable + k) + " " + ewxSlot(t, ewxSlotQuantity + k) + " " +
                   ewxSlot(t, ewxSlotPrice + k);
        return out + ", duration \"" + ewxSlot(t, ewxSlotDuration) + "\"";
    }
};

TEST_F(LandTradeBoxXvfb, TheSteppesGrainIsOfferedAndTheLeaguesIronBought) {
    ASSERT_TRUE(Continue(ewxPrepare)) << run.Why;
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, [](const xscreen::TWidgetTree& t) {
        return t.MapRegions > 0;
    })) << run.Why;

    // The steppe's market: the khan's worked grain fields, eight sacks to
    // sell at 3, none offered yet.
    ASSERT_TRUE(openBoxAt(ewxYurtfield, "Northern Marches", tree))
        << run.Why << "; " << boxState(tree);
    EXPECT_EQ(ewxSlot(tree, ewxSlotAvailable), "8") << boxState(tree);
    EXPECT_EQ(ewxSlot(tree, ewxSlotQuantity), "0") << boxState(tree);
    EXPECT_EQ(ewxSlot(tree, ewxSlotPrice), "3 \xA3") << boxState(tree);
    EXPECT_NE(ewxSlot(tree, ewxSlotMerc).find("Grain"), std::string::npos) << boxState(tree);
    EXPECT_EQ(ewxSlot(tree, ewxSlotMerc + 1).find("Grain"), std::string::npos) << boxState(tree);
    ASSERT_TRUE(oneMore(tree)) << run.Why << "; " << boxState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/economywindows-landtrade-steppe.png");
    // A new sale is permanent; its duration button pressed makes it one
    // turn, pressed again permanent once more.
    EXPECT_EQ(durationShown(tree), "Transaction_Permanent") << boxState(tree);
    ASSERT_TRUE(pressDuration("Transaction_Duration1", tree)) << run.Why << "; " << boxState(tree);
    ASSERT_TRUE(pressDuration("Transaction_Permanent", tree)) << run.Why << "; " << boxState(tree);

    // The Heartlands: the League's bar iron first, the Vesseran coal next,
    // as much as each can deliver; one bar bought.
    ASSERT_TRUE(run.Key(place, place.Width / 2, 60, "t"));
    ASSERT_TRUE(xscreen::WaitForTree(
        run, folder(), tree,
        [](const xscreen::TWidgetTree& t) { return !t.StateActive(ewxStTradeBox); }))
        << run.Why << "; " << boxState(tree);
    ASSERT_TRUE(openBoxAt(ewxOrvale, "Heartlands", tree)) << run.Why << "; " << boxState(tree);
    EXPECT_EQ(ewxSlot(tree, ewxSlotAvailable), "60") << boxState(tree);
    EXPECT_EQ(ewxSlot(tree, ewxSlotAvailable + 1), "80") << boxState(tree);
    EXPECT_EQ(ewxSlot(tree, ewxSlotPrice), "12 \xA3") << boxState(tree);
    ASSERT_TRUE(oneMore(tree)) << run.Why << "; " << boxState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/economywindows-landtrade-heartlands.png");
    // The purchase for this turn only.
    ASSERT_TRUE(pressDuration("Transaction_Duration1", tree)) << run.Why << "; " << boxState(tree);

    // The orders: the grain offered in the Northern Marches (area 0) at 3
    // for good (9999 turns), the iron asked for in the Heartlands (area 1)
    // at 12 for one turn.
    std::string orders;
    ASSERT_TRUE(saveOrders(orders)) << "no order file of the player";
    EXPECT_TRUE(ewxHoldsTrade(orders, std::string("22|1|0|") + ewxKeshanUID + "|3|0|9999|"))
        << orders;
    EXPECT_TRUE(ewxHoldsTrade(orders, std::string("2|1|1|") + ewxKeshanUID + "|12|0|1|")) << orders;
    EXPECT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(60)), 0);
}

}  // namespace
