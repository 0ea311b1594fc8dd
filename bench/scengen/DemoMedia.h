// The demo module's pictures and mouse cursors, drawn here from simple
// shapes and gradients (integer arithmetic only, so the same pixels come out
// on every machine): the first screen, the loading splash, the exit picture
// and the cursor set with its "Cursors.ini".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace scengen {

// An RGBA picture, four bytes a pixel, rows top to bottom.
struct TRgbaImage {
    int32_t Width = 0, Height = 0;
    std::vector<uint8_t> Pixels;

    TRgbaImage() = default;
    TRgbaImage(int32_t width, int32_t height);
    uint8_t* At(int32_t x, int32_t y) {
        return &Pixels[(size_t(y) * size_t(Width) + size_t(x)) * 4];
    }
    const uint8_t* At(int32_t x, int32_t y) const {
        return &Pixels[(size_t(y) * size_t(Width) + size_t(x)) * 4];
    }
};

// The picture as a PNG file (8-bit RGBA, no interlace); filtered, each
// row is stored as its difference to the row above or to the pixel on its
// left where that is smaller, which packs large flat pictures much better.
std::string EncodePng(const TRgbaImage& image, bool filtered = false);
// The picture as an uncompressed 24-bit BMP file (alpha left out).
std::string EncodeBmp(const TRgbaImage& image);
// A Windows cursor file holding one PNG-coded picture with its hotspot.
std::string EncodeCursor(const TRgbaImage& image, int32_t hotX, int32_t hotY);

// One file of the demo media: its path below the Graphics folder ("/"
// separated) and its bytes.
struct TMediaFile {
    std::string Path;
    std::string Bytes;
};

// The picture manifest: one row a picture of the module's interface (its
// screens' and forms' backgrounds and buttons), from which the generator
// draws it. Each tile of a picture has flat areas of its known colour, so
// a test can probe a screenshot there instead of at edges or glyphs.
//   flat     the whole tile in its colour
//   frame    a one-pixel border halfway to black around the colour
//   marked   a frame with a lighter square at 8..23, so that the repeats of
//            a tiled background can be told apart
//   letters  a frame with the row's text in block letters of the last
//            colour, centred
//   painted  drawn by another routine of the generator (no colours);
//            listed so that screens and forms may name it
//   clear    every pixel clear (no colours): a picture that shows nothing,
//            such as the "blank" that windows set to empty a place
// A picture of several tiles is a strip: the tiles side by side, each
// Width / Tiles wide, each in its own colour.
struct TManifestPicture {
    std::string Name;  // below the Graphics folder, "/" separated
    int32_t Width = 0, Height = 0, Tiles = 1;
    std::string Style;
    std::vector<uint32_t> Colours;  // 0xRRGGBB: one a tile, then the letters'
    std::string Text;               // "letters" and "transparent" only
    // The file name without its folders.
    std::string FileName() const;
    // The clear margin of a "transparent" tile around its block; 0 for the
    // other styles, which cover the whole tile.
    int32_t MarginX() const { return Style == "transparent" ? Width / Tiles / 6 : 0; }
    int32_t MarginY() const { return Style == "transparent" ? Height / 6 : 0; }
    // A point of the tile that shows its colour alone (x, y in the picture).
    int32_t FlatX(int32_t tile) const { return tile * (Width / Tiles) + MarginX() + 2; }
    int32_t FlatY() const { return MarginY() + 2; }
};
using TPictureManifest = std::vector<TManifestPicture>;

// Reads a manifest's text: "//" starts a comment, blank lines are skipped,
// every other line is "name width height tiles style colours... [text]"
// (a name with blanks in double quotes).
// False, with the line and the reason in why, on the first bad row (sizes
// below 1, a width the tiles do not divide, a colour count that does not
// fit the style, letters that do not fit, a name given twice).
bool ReadPictureManifest(const std::string& text, TPictureManifest& out, std::string& why);
bool LoadPictureManifest(const std::string& file, TPictureManifest& out, std::string& why);
// The row of the file name (folders ignored, case ignored); none when absent.
const TManifestPicture* FindManifestPicture(const TPictureManifest& manifest,
                                            const std::string& name);
// Draws one row ("painted" rows draw nothing: an empty picture).
TRgbaImage DrawManifestPicture(const TManifestPicture& picture);
// Every drawn row of the manifest as a file (".bmp" names as BMP, others PNG).
std::vector<TMediaFile> ManifestPictures(const TPictureManifest& manifest);
// The demo module's manifest file, below its Graphics folder.
inline constexpr const char* PictureManifestFile = "Pictures.manifest";

// Every file of the demo module's Graphics folder that the generator draws:
// "FirstScreen.png", "ZyvSplash.png", "Logos/ZyvFarewell.png",
// "Cursors/Cursors.ini" and its cursor files, and the catalogue's pictures
// (CataloguePictures), the manifest's (ManifestPictures) and the map's
// (MapPictures).
std::vector<TMediaFile> DemoMediaFiles(const TPictureManifest& manifest);
// The pictures of the image catalogue with their settings files:
// "NothingBitmap.bmp" (all magenta), "InvalidBitmap.bmp", the hint strips
// "Interface/LineSupport16.bmp" to "LineSupport320.bmp" (widths in steps of
// 16, 14 pixels high), and
//   "Units/Banner.png"   4 frames of 32 x 32 in a row, Frame 4, Pace 50,
//                        animated, offsets -16, -28; frame n is filled
//                        with BannerFrameColour(n)
//   "Units/Rider.png"    8 directions of 32 x 32 in a column, Facing 8;
//                        row n filled with RiderRowColour(n)
//   "Map/Tiles.png"      a sheet of 4 x 2 tiles of 32 x 32, "TileWidth" 32
//                        alone, not animated; tile n filled with
//                        TileColour(n)
//   "Map/Marker.png"     32 x 32, Solidity 100: alpha 255 inside the
//                        centre square (8..23), 60 in the ring around it
//                        (4..27), 0 beyond; an opaque magenta block at
//                        (12..15, 12..15); offsets -16, -32
//   "Map/Seal.png" and "Map/Seal.bmp"  the same name twice (gold / grey)
//   "Map/Road.png"       a 32 x 8 strip for lines, opaque
std::vector<TMediaFile> CataloguePictures();
uint32_t BannerFrameColour(int32_t frame);  // 0xRRGGBB
uint32_t RiderRowColour(int32_t row);
uint32_t TileColour(int32_t tile);
// The pictures the game object measures when it is made, below
// "Interface/Panels/": "Army_Frame.png" 48 x 40, "Fleet_Frame.png" 52 x 36,
// "unit_name_bgd.png" 90 x 12, "GroupTab.png" 30 x 14, "mvt-stop.png"
// 16 x 18; and below "Interface/Symbols/" a 32 x 32 symbol for each unit
// family of the demo's models (FamilySymbols, which the "$ImgFam" aliases
// of "Aliases/04_Images.ini" name).
std::vector<TMediaFile> PanelPictures();
struct TFamilySymbol {
    int32_t Family;
    const char* Name;
    uint32_t Colour;  // 0xRRGGBB
};
inline constexpr TFamilySymbol FamilySymbols[] = {
    {0, "symbol_commander.png", 0xC8A040},  {11, "symbol_tent.png", 0xA07850},
    {12, "symbol_banner.png", 0xB4503C},    {22, "symbol_marines.png", 0x3C64A0},
    {23, "symbol_infantry.png", 0x8C3C32},  {34, "symbol_horsearchers.png", 0xB48C3C},
    {42, "symbol_clansmen.png", 0x507846},  {52, "symbol_lighthorse.png", 0xC8B46E},
    {53, "symbol_lancers.png", 0xAA5A28},   {62, "symbol_guns.png", 0x5A5A5A},
    {72, "symbol_baggage.png", 0x96826E},   {92, "symbol_carrack.png", 0x28508C},
    {93, "symbol_galley.png", 0x3C78AA},    {94, "symbol_corsair.png", 0x282828},
    {95, "symbol_transport.png", 0x78968C}, {97, "symbol_boats.png", 0x6E8CA0},
    {113, "symbol_kites.png", 0x8CAA3C},    {118, "symbol_firekites.png", 0xDC6E28},
};
// The pictures of the module's "Events" folder that an event window shows
// by chance: "evt_Harvest.png" and "evt_Storm.png", 200 x 120 each.
std::vector<TMediaFile> EventPictures();
bool WriteEventPictures(const std::string& eventsFolder);
// A Graphics tree of `count` pictures for the catalogue's benchmark: small
// PNG pictures in folders of 100, every other one with a settings file.
bool WriteLargeGraphicsTree(const std::string& graphicsFolder, int32_t count);
// The timed picture the splash tests put into their copy of the module
// ("TimedSplash.png"); never part of the module itself.
TRgbaImage TimedSplashPicture();

// The main map's pictures: the demo's region pictures and their winter
// pictures as its regions name them ("Regions/Frostholm.png",
// "Regions/Winter_Frostholm.png": RegionPicture of 600 x 600 with the
// region's name), below
// "Map/": "MapBack.bmp" (unexplored land), "MapBackTile.png" (the map's
// background tile, 512 x 512, seamless), the line strips "RedAlt32.bmp"
// (political border) and "Railway32.bmp", the sea-trade box
// "Goto_SeaBox_OFF.png", "_HL" and "_ON", the animals below "Animals/"
// ("lionAnimfull_SE.png", "2Sheeps.png", "Cow.png",
// "tigeranimfull_SW.png", "Whale.png", "blackbirds.png",
// "Whitebirds.png", "Horse.png", "MonkeyAnimSE.png", "BearAnimSW.png",
// "WolfAnimSE.png", "CamelAnimSW.png") and the decorations' pictures
// below "Doodads/".
std::vector<TMediaFile> MapPictures();
// The demo's region picture files, summer and winter, as MapPictures
// names them.
std::vector<std::string> DemoRegionPictureNames();
// Terrain types 1 to 4, 13 and 22 are water.
bool IsWaterTerrain(int32_t terrain);
// The plain fill (0xRRGGBB) of a region picture of the terrain: the whole
// picture but a two-pixel dark edge and a sparse pattern (dots on land,
// dashes on water) that keeps clear of the centre, so the centre pixel is
// always this colour. Winter whitens land and greys water; a shade of 1 to
// 7 darkens the fill a little (by shade % 8), so that neighbours differ.
uint32_t RegionFillColour(int32_t terrain, bool winter, int32_t shade = 0);
// A region picture of the size (opaque), with the name, when one is given,
// in block letters across its top (in a darker shade of the fill on land,
// a lighter one on water), clear of the centre.
TRgbaImage RegionPicture(int32_t width, int32_t height, int32_t terrain, bool winter,
                         int32_t shade = 0, const std::string& name = std::string());

// Writes DemoMediaFiles(manifest) into the folder (created when missing);
// false when a file could not be written.
bool WriteDemoMedia(const std::string& graphicsFolder, const TPictureManifest& manifest);

}  // namespace scengen
