// Writes a scenario of the module beside the program from a description,
// through the engine's classes and the game object's writer.
//
//   gen_scenario demo OUT          the demo module's scenario
//   gen_scenario demo-save OUT     the same, saved for the Keshan player
//   gen_scenario demo-game SAVES   a new game of the module's demo scenario
//                                  for the Keshan player, in SAVES/Demo
//   gen_scenario demo-advanced OUT the demo under the advanced economy rules
//   gen_scenario entry-scens SCENS the new-game chooser's other scenarios
//                                  (a skirmish, a campaign, a tutorial)
//                                  into the folder SCENS
//   gen_scenario demo-advanced-game SAVES
//                                  a new game of the module's advanced demo
//                                  scenario for the Keshan player, in
//                                  SAVES/DemoAdvanced
//   gen_scenario large DIR [SEED]  the large game: the demo module grown to
//                                  2,000 regions and 30 factions, 5,000 groups,
//                                  written as a program folder (the module,
//                                  its scenario, a new game in its Saves,
//                                  and the window's map data: a picture
//                                  per grown region, its triangles,
//                                  railways, decorations, animals and
//                                  sea-trade boxes); copy `orb` into DIR
//                                  and run
//                                  `DIR/orb host Large/Large~KSH.trn`
//   gen_scenario large-map DIR [SEED]
//                                  the large game on the compact map (the
//                                  frame benchmark's: all of it in view of
//                                  a 1920 x 1080 window at zoom 30)
//   gen_scenario large-player DIR [SEED]
//                                  the large game with every stack the
//                                  player's (Keshan's): the same map,
//                                  factions and groups, only the groups'
//                                  owner differs (the forces list's and the
//                                  military windows' longest lists)
//   gen_scenario small DIR [SEED]  the same generator's small game: 60
//                                  regions, 6 factions, 150 groups, in
//                                  DIR/Zyv/Saves/Small
//   gen_scenario campaign DIR [SEED]
//                                  the large game as a campaign (the grown
//                                  map's own areas and theaters, colonial
//                                  and trade areas, two blocs at war,
//                                  advanced rules), in DIR/Zyv/Saves/Campaign
//   gen_scenario campaign-window DIR [SEED]
//                                  the same campaign with the replay
//                                  recorder on (the frame benchmark's
//                                  game, whose hosted turns leave the
//                                  player's replay)
//   gen_scenario demo-media GRAPHICS [MANIFEST]
//                                  the demo module's pictures and cursors
//                                  (first screen, splash and exit pictures,
//                                  Cursors/Cursors.ini and its cursor files,
//                                  and every row of the picture manifest
//                                  MANIFEST, GRAPHICS/Pictures.manifest by
//                                  default) into the Graphics folder GRAPHICS,
//                                  and the event pictures into the "Events"
//                                  folder beside it
//   gen_scenario many-pictures GRAPHICS COUNT
//                                  COUNT small pictures, every other one
//                                  with a settings file, in folders of 100
//                                  below GRAPHICS (the catalogue's benchmark)
//
// The module is the one the program folder's rules choose (the demo
// module by default). The committed demo scenario is this program's
// output; tests/game checks that they agree.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/DemoGame.h"
#include "scengen/DemoMedia.h"
#include "scengen/ScenarioGen.h"
#include "scengen/WindowCampaign.h"

int main(int argc, char** argv) {
    const std::string first = argv[argc > 1 ? 1 : 0];
    const bool grown = first == "large" || first == "large-map" || first == "large-player" ||
                       first == "small" || first == "campaign" ||
                       first == scengen::WindowCampaignKind;
    if (first == "many-pictures" && argc == 4) {
        const int count = std::atoi(argv[3]);
        if (count < 0 || !scengen::WriteLargeGraphicsTree(argv[2], count)) {
            std::fprintf(stderr, "the pictures could not be written into %s\n", argv[2]);
            return 1;
        }
        std::printf("%s: %d pictures\n", argv[2], count);
        return 0;
    }
    if (argc != 3 && !(argc == 4 && (grown || first == "demo-media"))) {
        std::fprintf(
            stderr,
            "usage: gen_scenario demo|demo-save|demo-advanced OUT | entry-scens SCENS | "
            "large|large-map|large-player|small|campaign|campaign-window "
            "DIR "
            "[SEED] | "
            "demo-game|demo-advanced-game SAVES | demo-media GRAPHICS [MANIFEST] | many-pictures "
            "GRAPHICS "
            "COUNT\n");
        return 2;
    }
    const std::string kind = argv[1];
    // The pictures need no module: they are drawn, not read.
    if (kind == "demo-media") {
        const std::string manifestFile =
            argc == 4 ? argv[3] : std::string(argv[2]) + "/" + scengen::PictureManifestFile;
        scengen::TPictureManifest manifest;
        std::string why;
        if (!scengen::LoadPictureManifest(manifestFile, manifest, why)) {
            std::fprintf(stderr, "%s: %s\n", manifestFile.c_str(), why.c_str());
            return 1;
        }
        // The event pictures lie beside the Graphics folder, in the
        // module's "Events" folder where the event window looks for them.
        std::filesystem::path graphics = std::filesystem::path(argv[2]).lexically_normal();
        if (!graphics.has_filename()) graphics = graphics.parent_path();
        const std::string events = (graphics.parent_path() / "Events").string();
        if (!scengen::WriteDemoMedia(argv[2], manifest) || !scengen::WriteEventPictures(events)) {
            std::fprintf(stderr, "the demo media could not be written into %s\n", argv[2]);
            return 1;
        }
        std::printf("%s: %zu files, %s: %zu\n", argv[2], scengen::DemoMediaFiles(manifest).size(),
                    events.c_str(), scengen::EventPictures().size());
        return 0;
    }
    plat::SetCommandLine({argv[0]});
    scengen::TLargePreset preset = kind == "small" ? scengen::SmallPreset()
                                   : kind == "campaign" || kind == scengen::WindowCampaignKind
                                       ? scengen::CampaignPreset()
                                       : scengen::TLargePreset{};
    preset.CompactMap = kind == "large-map";
    preset.PlayerHoldsEveryStack = kind == "large-player";
    if (argc == 4) preset.Seed = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
    if (!scengen::LoadModule(grown ? &preset : nullptr)) return 1;
    if (kind == "demo-game" || kind == "demo-advanced-game") {
        std::string turnFile;
        const bool simple = kind == "demo-game";
        const std::string scenario =
            GlobVar().ScensPath + (simple ? "\\Demo.scn" : "\\DemoAdvanced.scn");
        if (!scengen::NewGame(scenario, "KSH", scengen::DemoGameSeed, turnFile, argv[2], simple)) {
            std::fprintf(stderr, "the new game could not be made\n");
            return 1;
        }
        CloseLogChannels();
        std::printf("%s\n", turnFile.c_str());
        return 0;
    }
    if (grown) {
        std::string turnFile;
        const bool written =
            scengen::WriteLargeProgram(preset, argv[2], turnFile) &&
            (kind != scengen::WindowCampaignKind || scengen::WriteWindowCampaignOptions(argv[2]));
        // The campaign's area files were written for this process alone (the
        // program folder has its own copies).
        if (preset.Campaign)
            std::filesystem::remove_all(plat::resolvePath(GlobVar().TradeAreasPath));
        if (!written) {
            std::fprintf(stderr, "the %s game could not be written\n", kind.c_str());
            return 1;
        }
        CloseLogChannels();
        std::printf("%s\nhost it with: cp orb %s && %s/orb host %s/%s\n",
                    plat::resolvePath(turnFile).c_str(), argv[2], argv[2], preset.Name.c_str(),
                    std::filesystem::path(plat::resolvePath(turnFile)).filename().c_str());
        return 0;
    }
    if (kind == "entry-scens") {
        for (const scengen::TScenarioDesc& d : scengen::EntryScenarios()) {
            plat::TStringList text;
            const std::string out = std::string(argv[2]) + "/" + d.FileName;
            if (!scengen::GenerateScenario(d, text) || !text.SaveToFile(out)) {
                std::fprintf(stderr, "the scenario %s could not be written\n", out.c_str());
                return 1;
            }
            std::printf("%s: %d lines\n", out.c_str(), text.Count());
        }
        CloseLogChannels();
        return 0;
    }
    scengen::TScenarioDesc desc =
        kind == "demo-advanced" ? scengen::DemoAdvancedScenario() : scengen::DemoScenario();
    if (kind == "demo-save") {
        desc.PlayerTag = "KSH";
        desc.FileName = "Demo.hst";
    } else if (kind != "demo" && kind != "demo-advanced") {
        std::fprintf(stderr, "unknown scenario %s\n", kind.c_str());
        return 2;
    }
    plat::TStringList text;
    if (!scengen::GenerateScenario(desc, text) || !text.SaveToFile(argv[2])) {
        std::fprintf(stderr, "the scenario could not be written\n");
        return 1;
    }
    CloseLogChannels();
    std::printf("%s: %d lines\n", argv[2], text.Count());
    return 0;
}
