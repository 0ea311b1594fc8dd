#include "shell/UMediaLibrarian.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGeometry.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/SysInfo.h"
#include "platform/Text.h"
#include "platform/front/PngDecode.h"
#include "platform/front/Primitives.h"
#include "settings/USettings.h"
#include "shell/UDrawRoutines.h"
#include "shell/UOrbAudio.h"
#include "shell/USplash.h"

namespace {

constexpr const char* nothingBitmap = "NothingBitmap.bmp";
constexpr const char* nothingId = "nothingbitmap";
// Milliseconds a texture may go unused before a purge may drop it.
constexpr int32_t textureIdleMs = 40000;
constexpr std::array<int32_t, 5> widthClasses{1024, 1152, 1280, 1440, 1600};

// The name before a "|N" suffix, and N (-1 when there is none).
std::string cutTileSuffix(const std::string& name, int32_t* tile) {
    const size_t bar = name.find('|');
    if (tile) *tile = -1;
    if (bar == std::string::npos) return name;
    if (tile) *tile = StrToIntSafe(std::string_view(name).substr(bar + 1), true, -1);
    return name.substr(0, bar);
}

// The look-up key of a name: its file name (the catalogue knows pictures by
// file name, while definitions name theirs with a folder, as
// "Structures\Harbour.png"), up to its last ".", lower case.
std::string imageKey(const std::string& name) {
    std::string_view file(name);
    if (const size_t slash = file.find_last_of("\\/"); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    const size_t dot = file.rfind('.');
    return plat::asciiLower(dot == std::string_view::npos ? file : file.substr(0, dot));
}

bool hasExtension(const std::string& name, std::string_view ext) {
    if (name.size() <= ext.size()) return false;
    return plat::asciiLower(std::string_view(name).substr(name.size() - ext.size())) == ext;
}

uint32_t pictureColour(uint32_t color) {
    return AdjustColor(color, Settings().BrigthnessLevel, 0, false, 255);
}

void tint(SDL_Texture* texture, uint32_t color) {
    SDL_SetTextureColorMod(texture, color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    SDL_SetTextureAlphaMod(texture, (color >> 24) & 0xFF);
}

// The source rectangle of a tile; the whole sheet for a negative tile;
// false for a tile beyond the sheet.
bool tileRect(const TImageItem& item, int32_t tile, SDL_Rect& rect) {
    if (tile < 0) {
        rect = {0, 0, item.Width, item.Height};
        return item.Width > 0 && item.Height > 0;
    }
    if (tile >= item.TileCount()) return false;
    const int32_t perRow = item.TilesPerRow();
    rect = {(tile % perRow) * item.TileWidth, (tile / perRow) * item.TileHeight, item.TileWidth,
            item.TileHeight};
    return true;
}

void catalogueLine(const TLogValues& values, int severity) {
    AddToLog(values, severity, loPadFirst, MainChannel);
}

// Draws tile 0 of the item stretched along the segment, Thickness across,
// its middle on the line.
void drawAlong(SDL_Renderer* renderer, TImageItem& item, float x1, float y1, float x2, float y2,
               int32_t thickness, uint32_t color) {
    // Blending a picture without a visible pixel changes none: the border
    // lists draw many such segments between the real borders.
    if (!renderer || !item.Texture || item.Invisible) return;
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0 || thickness <= 0) return;
    SDL_Rect src;
    if (!tileRect(item, 0, src)) return;
    // The segment's angle counts anticlockwise with y up; the renderer
    // turns clockwise on a y-down screen, so 360 minus the angle.
    const double angle = std::atan2(-dy, dx) * 180.0 / M_PI;
    const double turn = std::fmod(360.0 - angle, 360.0);
    const float half = static_cast<float>(thickness) / 2.0f;
    const SDL_FRect dst{x1, y1 - half, length, static_cast<float>(thickness)};
    const SDL_FPoint centre{0.0f, half};
    tint(item.Texture, pictureColour(color));
    SDL_RenderCopyExF(renderer, item.Texture, &src, &dst, turn, &centre, SDL_FLIP_NONE);
}

// A 1 x 1 transparent picture for the catalogue whose module has no
// "NothingBitmap.bmp".
std::unique_ptr<TImageItem> emptyItem(SDL_Renderer* renderer) {
    auto item = std::make_unique<TImageItem>();
    item->Name = nothingId;
    item->Width = item->Height = item->TileWidth = item->TileHeight = 1;
    item->Alpha.assign(1, 0);
    item->Magenta.assign(1, false);
    item->Invisible = true;
    if (renderer) {
        item->Texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (item->Texture) {
            const uint32_t clear = 0;
            SDL_UpdateTexture(item->Texture, nullptr, &clear, 4);
            SDL_SetTextureBlendMode(item->Texture, SDL_BLENDMODE_BLEND);
        }
    }
    return item;
}

}  // namespace

// ---- Items ---------------------------------------------------------------------

TImageItem::~TImageItem() {
    for (const TScaledCopy& c : Scaled) SDL_DestroyTexture(c.Texture);
    if (Texture) SDL_DestroyTexture(Texture);
}

int32_t TImageItem::TilesPerRow() const {
    return TileWidth > 0 ? std::max(1, Width / TileWidth) : 1;
}

int32_t TImageItem::TileCount() const {
    const int32_t rows = TileHeight > 0 ? std::max(1, Height / TileHeight) : 1;
    return TilesPerRow() * rows;
}

bool TImageItem::PixelAt(int32_t x, int32_t y, uint8_t& alpha, bool& magenta) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return false;
    if (Alpha.empty() && Opaque) {
        alpha = 255;
        magenta = false;
        return true;
    }
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x);
    if (i >= Alpha.size() || i >= Magenta.size()) return false;
    alpha = Alpha[i];
    magenta = Magenta[i];
    return true;
}

bool PictureHeaderSize(const std::string& bytes, int64_t& w, int64_t& h, bool& png) {
    auto big32 = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint8_t(bytes[at + 3]);
    };
    auto little32 = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) | (uint32_t(uint8_t(bytes[at + 1])) << 8) |
               (uint32_t(uint8_t(bytes[at + 2])) << 16) | (uint32_t(uint8_t(bytes[at + 3])) << 24);
    };
    png = false;
    w = h = 0;
    if (bytes.size() >= 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0 &&
        bytes.compare(12, 4, "IHDR") == 0) {
        png = true;
        w = big32(16);
        h = big32(20);
        return true;
    }
    if (bytes.size() >= 26 && bytes.compare(0, 2, "BM") == 0) {
        const uint32_t header = little32(14);
        if (header == 12 && bytes.size() >= 22) {
            w = uint8_t(bytes[18]) | (uint8_t(bytes[19]) << 8);
            h = uint8_t(bytes[20]) | (uint8_t(bytes[21]) << 8);
        } else {
            w = static_cast<int32_t>(little32(18));
            h = std::llabs(static_cast<int32_t>(little32(22)));
        }
        return true;
    }
    return false;
}

SDL_Surface* DecodePicture(const std::string& bytes, int32_t maxSide) {
    const int64_t limit = maxSide > 0 ? maxSide : PictureSideLimit;
    // The size is read from the header before anything is decoded, so that
    // a hostile file never makes the decoder reserve room for a giant.
    bool png = false;
    int64_t w = 0, h = 0;
    if (!PictureHeaderSize(bytes, w, h, png)) return nullptr;
    if (w < 1 || h < 1 || w > limit || h > limit) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = png ? IMG_LoadPNG_RW(rw) : IMG_LoadBMP_RW(rw);
    SDL_RWclose(rw);
    if (s && (s->w != w || s->h != h)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

namespace {

// A decoded picture's pixels as ARGB8888 (A in the top byte): in the
// catalogue's decoding room (a plain RGBA PNG), else in the general
// decoder's own surface wherever that already holds 32 bits a pixel.
// Every surface the item needs beyond the decoder's is a fresh block of
// memory, and a fresh block costs a page fault per 4 KB on first touch:
// on a map that opens with hundreds of region pictures those faults, not
// the decoding, were most of the opening frame.
struct TArgbPixels {
    SDL_Surface* Surface = nullptr;  // owned; none over the decoding room
    uint32_t* Pixels = nullptr;
    int32_t Pitch = 0, W = 0, H = 0;
    TArgbPixels() = default;
    TArgbPixels(const TArgbPixels&) = delete;
    TArgbPixels& operator=(const TArgbPixels&) = delete;
    ~TArgbPixels() {
        if (Surface) SDL_FreeSurface(Surface);
    }
    uint32_t* Row(int32_t y) const {
        return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(Pixels) +
                                           static_cast<size_t>(y) * static_cast<size_t>(Pitch));
    }
};

// Takes the decoded surface. Byte order RGBA in memory (what PNG pictures
// with alpha decode to) is turned into ARGB in place, which is what
// converting it would give; any other format is converted.
bool argbPixels(SDL_Surface* loaded, TArgbPixels& out) {
    const uint32_t format = loaded->format->format;
    if (format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_ARGB8888) {
        out.Surface = loaded;
    } else {
        out.Surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!out.Surface) return false;
    }
    if (SDL_MUSTLOCK(out.Surface) && SDL_LockSurface(out.Surface) != 0) return false;
    out.Pixels = static_cast<uint32_t*>(out.Surface->pixels);
    out.Pitch = out.Surface->pitch;
    out.W = out.Surface->w;
    out.H = out.Surface->h;
    if (format == SDL_PIXELFORMAT_ABGR8888)
        for (int32_t y = 0; y < out.H; ++y) {
            uint32_t* row = out.Row(y);
            for (int32_t x = 0; x < out.W; ++x) {
                const uint32_t p = row[x];
                row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
            }
        }
    return true;
}

// The texture of a decoded picture (ARGB). An opaque picture is kept in the
// window's own format when that is 32 bits without alpha: drawing it then
// copies rows instead of converting every pixel (a backdrop covers the
// window every frame). Its alpha is 255 everywhere, so nothing is lost, and
// a tinted or faded drawing reads it as 255 all the same. The pixels are
// handed to the texture straight from the decoded surface: for the usual
// window format (XRGB) only the top byte changes, to the 0 a conversion
// writes there, and is changed in place.
// The window's format when an opaque picture's texture takes it (32 bits
// without alpha), else SDL_PIXELFORMAT_UNKNOWN.
uint32_t opaqueTextureFormat(SDL_Renderer* renderer) {
    SDL_Window* window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
    const uint32_t format =
        window ? SDL_GetWindowPixelFormat(window) : static_cast<uint32_t>(SDL_PIXELFORMAT_UNKNOWN);
    const bool native = format != SDL_PIXELFORMAT_UNKNOWN && format != SDL_PIXELFORMAT_ARGB8888 &&
                        !SDL_ISPIXELFORMAT_FOURCC(format) && !SDL_ISPIXELFORMAT_INDEXED(format) &&
                        !SDL_ISPIXELFORMAT_ALPHA(format) && SDL_BYTESPERPIXEL(format) == 4;
    return native ? format : static_cast<uint32_t>(SDL_PIXELFORMAT_UNKNOWN);
}

// The top byte of every pixel cleared: what converting ARGB to XRGB gives.
void clearTopBytes(TArgbPixels& px) {
    for (int32_t y = 0; y < px.H; ++y) {
        uint32_t* row = px.Row(y);
        for (int32_t x = 0; x < px.W; ++x) row[x] &= 0x00FFFFFFu;
    }
}

SDL_Texture* pictureTexture(SDL_Renderer* renderer, TArgbPixels& px, bool opaque) {
    const uint32_t format =
        opaque ? opaqueTextureFormat(renderer) : static_cast<uint32_t>(SDL_PIXELFORMAT_UNKNOWN);
    const bool native = format != SDL_PIXELFORMAT_UNKNOWN;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(px.Pixels, px.W, px.H, 32, px.Pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!view) return nullptr;
    SDL_Texture* texture = nullptr;
    if (native) {
        SDL_Surface* converted = nullptr;
        const void* pixels = nullptr;
        int pitch = 0;
        if (format == SDL_PIXELFORMAT_XRGB8888) {
            clearTopBytes(px);
            pixels = px.Pixels;
            pitch = px.Pitch;
        } else if ((converted = SDL_ConvertSurfaceFormat(view, format, 0))) {
            pixels = converted->pixels;
            pitch = converted->pitch;
        }
        texture = pixels ? SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, px.W, px.H)
                         : nullptr;
        if (texture && SDL_UpdateTexture(texture, nullptr, pixels, pitch) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        if (converted) SDL_FreeSurface(converted);
        if (!texture && format == SDL_PIXELFORMAT_XRGB8888) {
            // The top byte went to 0 above: back to the opaque alpha.
            for (int32_t y = 0; y < px.H; ++y) {
                uint32_t* row = px.Row(y);
                for (int32_t x = 0; x < px.W; ++x) row[x] |= 0xFF000000u;
            }
        }
    }
    if (!texture) texture = SDL_CreateTextureFromSurface(renderer, view);
    SDL_FreeSurface(view);
    return texture;
}

// The catalogue's own decoder, when the file is its kind and within the
// side limit: the pixels in room.
bool decodePlainInto(const std::string& bytes, int32_t maxTextureSize, std::vector<uint32_t>& room,
                     TArgbPixels& px) {
    const int64_t limit = maxTextureSize > 0 ? maxTextureSize : PictureSideLimit;
    int32_t w = 0, h = 0;
    if (!plat::front::IsPlainRgbaPng(bytes, w, h) || w > limit || h > limit ||
        !plat::front::DecodePlainRgbaPng(bytes, room))
        return false;
    px.Pixels = room.data();
    px.W = w;
    px.H = h;
    px.Pitch = w * 4;
    return true;
}

// AddImageListItem; with deferOpaque an opaque picture decoded into the
// caller's room is left without its texture (TImageItem::TextureDeferred)
// while the room holds its pixels.
std::unique_ptr<TImageItem> makeImageItem(SDL_Renderer* renderer,
                                          const TImageDescriptor& Descriptor,
                                          int32_t maxTextureSize, std::vector<uint32_t>* scratch,
                                          bool deferOpaque) {
    std::string bytes;
    if (!plat::readFile(Descriptor.FilePath, bytes)) return nullptr;
    TArgbPixels px;
    std::vector<uint32_t> ownScratch;
    std::vector<uint32_t>& pixels = scratch ? *scratch : ownScratch;
    const bool plain = decodePlainInto(bytes, maxTextureSize, pixels, px);
    if (!plain) {
        SDL_Surface* loaded = DecodePicture(bytes, maxTextureSize);
        if (!loaded || !argbPixels(loaded, px)) return nullptr;
    }
    auto item = std::make_unique<TImageItem>();
    item->Name = Descriptor.Name;
    item->FilePath = Descriptor.FilePath;
    item->Width = px.W;
    item->Height = px.H;
    item->TileWidth = Descriptor.TileWidth;
    item->TileHeight = Descriptor.TileHeight;
    const size_t count = static_cast<size_t>(px.W) * static_cast<size_t>(px.H);
    // BMP pictures carry one bit of alpha: every pixel but the key's is
    // opaque; PNG pictures keep theirs.
    const bool oneBitAlpha = hasExtension(Descriptor.FilePath, ".bmp");
    const uint32_t key = Descriptor.TransparentColor & 0xFFFFFF;
    // The file's alpha of a pixel (before the key).
    const auto fileAlpha = [oneBitAlpha](uint32_t p) {
        return oneBitAlpha ? uint8_t{255} : static_cast<uint8_t>(p >> 24);
    };
    // The keyed alpha of a pixel: 0 for the colour key's pixels.
    const auto keyedAlpha = [&](uint32_t p) {
        return Descriptor.Transparent && (p & 0xFFFFFF) == key ? uint8_t{0} : fileAlpha(p);
    };
    bool opaque = true, invisible = true, anyMagenta = false;
    for (int32_t y = 0; y < px.H; ++y) {
        const uint32_t* row = px.Row(y);
        for (int32_t x = 0; x < px.W; ++x) {
            const uint32_t p = row[x];
            const uint8_t alpha = keyedAlpha(p);
            anyMagenta = anyMagenta || (p & 0xFFFFFF) == 0xFF00FF;
            opaque = opaque && alpha == 255;
            invisible = invisible && alpha == 0;
        }
    }
    item->Opaque = opaque;
    item->Invisible = invisible && count > 0;
    // An opaque picture without magenta answers picking from that alone
    // (PixelAt) and keeps no mask: the map's region pictures are such, and
    // their pixels need no change either.
    const bool masked = !opaque || anyMagenta;
    if (masked) {
        item->Alpha.resize(count);
        item->Magenta.resize(count);
    }
    if (masked || oneBitAlpha) {
        size_t i = 0;
        for (int32_t y = 0; y < px.H; ++y) {
            uint32_t* row = px.Row(y);
            for (int32_t x = 0; x < px.W; ++x, ++i) {
                uint32_t& p = row[x];
                if (masked) {
                    item->Alpha[i] = fileAlpha(p);
                    item->Magenta[i] = (p & 0xFFFFFF) == 0xFF00FF;
                }
                p = (p & 0xFFFFFF) | (static_cast<uint32_t>(keyedAlpha(p)) << 24);
            }
        }
    }
    // An opaque PNG's pixels are its file's as decoded (no key, no alpha to
    // change), so they can be decoded again for the texture later.
    if (renderer && deferOpaque && plain && scratch && opaque && !oneBitAlpha &&
        opaqueTextureFormat(renderer) == SDL_PIXELFORMAT_XRGB8888) {
        item->TextureDeferred = true;
        return item;
    }
    if (renderer) {
        item->Texture = pictureTexture(renderer, px, opaque);
        if (item->Texture) SDL_SetTextureBlendMode(item->Texture, SDL_BLENDMODE_BLEND);
    }
    return item;
}

}  // namespace

std::unique_ptr<TImageItem> AddImageListItem(SDL_Renderer* renderer,
                                             const TImageDescriptor& Descriptor,
                                             int32_t maxTextureSize,
                                             std::vector<uint32_t>* scratch) {
    return makeImageItem(renderer, Descriptor, maxTextureSize, scratch, false);
}

// ---- Entries -------------------------------------------------------------------

TMediaInfo::TMediaInfo(TMediaLibrarian* librarian, const std::string& imageID)
    : Librarian(librarian), ImageID(imageID) {}

bool TMediaInfo::LoadTexture(bool ScaledFirst) {
    if (Item) return true;
    if (!Librarian) return false;
    if (SourcePath.empty()) {
        // The stand-in of a module without "NothingBitmap.bmp".
        Item = emptyItem(Librarian->Renderer());
    } else {
        TImageDescriptor d;
        d.FilePath = SourcePath;
        d.Name = ImageID;
        d.TransparentColor = Librarian->ColorKey();
        Item = makeImageItem(Librarian->Renderer(), d, Librarian->MaxTextureSize(),
                             &Librarian->decodeScratch_, ScaledFirst);
        // The room now holds this picture's pixels, or another's no more.
        Librarian->scratchHolds_ = Item && Item->TextureDeferred ? Item.get() : nullptr;
        if (!Item) return false;
        if (FixedTiles) {
            Item->TileWidth = TileWidth;
            Item->TileHeight = TileHeight;
            // An animated sheet plays its frames rather than being
            // addressed by tile number.
            if (Animated) FixedTiles = false;
        } else {
            Item->TileWidth = std::max(1, Item->Width / std::max(1, Frames));
            Item->TileHeight = std::max(1, Item->Height / std::max(1, Facing));
        }
    }
    Librarian->memoryCheckAfterLoad();
    return Item != nullptr;
}

TImageItem* TMediaInfo::GetImage(bool ScaledFirst) {
    if (!Librarian) return Item.get();
    LastUse = Librarian->Elapsed();
    if (Item) return Item.get();
    if (Librarian->failed_.count(ImageID)) return nullptr;
    if (LoadTexture(ScaledFirst)) return Item.get();
    Librarian->PurgeTextures();
    if (LoadTexture(ScaledFirst)) return Item.get();
    // The file will not decode any better later in the run: it is reported
    // once and not read again.
    Librarian->failed_.insert(ImageID);
    catalogueLine({"TMediaInfo.GetImage", "Unable to get the texture", ImageID}, lsError);
    return nullptr;
}

// ---- The catalogue -------------------------------------------------------------

TMediaLibrarian::TMediaLibrarian(SDL_Renderer* renderer, uint32_t colorKey,
                                 const std::string& graphicsFolder)
    : renderer_(renderer), colorKey_(colorKey), graphicsFolder_(graphicsFolder) {
    createTick_ = plat::tickCount();
    const int64_t startNs = plat::perfCounter();
    if (TSplash* s = LoadingSplash())
        s->SetLabels(LocStrings().VersionText,
                     ReplaceMarkers(Localize("strORBEngineVersion"), {EngineVersionText}),
                     Localize("strAppTitle"));
    catalogueLine({"Game Engine version:", LocStrings().VersionText}, lsInfo);
    if (renderer_) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0) {
            catalogueLine({"Max Texture size:", std::to_string(info.max_texture_width) + "x" +
                                                    std::to_string(info.max_texture_height)},
                          lsInfo);
            // A renderer reporting 0 sets no limit.
            const int32_t w = info.max_texture_width, h = info.max_texture_height;
            maxTextureSize_ = (w > 0 && h > 0) ? std::min(w, h) : std::max(w, h);
            const int32_t wanted = Settings().sysMaxTexSize;
            if ((w > 0 && w < wanted) || (h > 0 && h < wanted)) {
                const std::string text =
                    Localize("strTexSize") + " " + std::to_string(w) + " x " + std::to_string(h);
                plat::Dialogs().ShowMessage(text);
                catalogueLine({"TMediaLibrarian.Create", text}, lsCritical);
            }
        }
    }
    IMG_Init(IMG_INIT_PNG);
    scan();
    const double seconds = static_cast<double>(plat::perfCounter() - startNs) / 1e9;
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.3f", seconds);
    catalogueLine({"Finished loading images in", secs, "seconds",
                   "Memory usage:", std::to_string(GetMemoryUsage() >> 10) + " kb"},
                  lsInfo);
    // The loading is over: the splash's own picture needs no texture of the
    // catalogue, its bar goes and the status says what comes next.
    UnloadTexture(LocStrings()[TLocStrings::ImgSplashScreen]);
    if (TSplash* s = LoadingSplash()) {
        s->HideProgress();
        s->SetLoadStatus(Localize("strLoadingData"));
    }
}

TMediaLibrarian::~TMediaLibrarian() = default;

void TMediaLibrarian::scan() {
    // The tree is listed once: the pictures in the order a listing of PNG
    // files and then of BMP files gives them, and every settings file.
    std::vector<std::string> pngs, bmps;
    std::unordered_map<std::string, std::string> settingsFiles;  // lower-case path -> path
    std::string folder = graphicsFolder_;
    if (!folder.empty() && !plat::isSeparator(folder.back())) folder += "\\";
    struct TWalk {
        std::vector<std::string>& pngs;
        std::vector<std::string>& bmps;
        std::unordered_map<std::string, std::string>& settings;
        // Folders already listed: a link back up the tree is listed once.
        std::unordered_set<std::string> seen;
        void operator()(const std::string& dir) {
            if (!seen.insert(plat::canonicalPath(dir)).second) return;
            for (const plat::DirEntry& e : plat::listFolder(dir)) {
                const std::string path = dir + e.name;
                if (e.isDir) {
                    (*this)(path + "\\");
                } else if (hasExtension(e.name, ".png")) {
                    pngs.push_back(path);
                } else if (hasExtension(e.name, ".bmp")) {
                    bmps.push_back(path);
                } else if (hasExtension(e.name, ".ini")) {
                    settings.emplace(plat::asciiLower(path), path);
                }
            }
        }
    } walk{pngs, bmps, settingsFiles, {}};
    walk(folder);
    std::vector<std::string> files = std::move(pngs);
    files.insert(files.end(), bmps.begin(), bmps.end());

    TSplash* splash = LoadingSplash();
    const int fileCount = static_cast<int>(files.size());
    if (splash) splash->SetProgressMax(fileCount / 20);
    items_.reserve(files.size() + 1);
    byId_.reserve(files.size() + 1);
    for (int i = 0; i < fileCount; ++i) {
        if (splash && i > 0 && i % 500 == 0) {
            char pct[16];
            std::snprintf(pct, sizeof pct, "%.0f", 100.0 * i / fileCount);
            splash->SetLoadStatus(Localize("strLoadingData") + " " + pct + "%");
            splash->StepProgress();
        }
        const std::string& path = files[static_cast<size_t>(i)];
        const std::string lower = plat::asciiLower(path);
        const auto ini = settingsFiles.find(RemoveExtension(lower) + ".ini");
        addPicture(path, ini == settingsFiles.end() ? std::string() : ini->second, i, fileCount);
    }
    if (!byId_.count(nothingId)) {
        catalogueLine({"TMediaLibrarian.Create",
                       "No picture \"NothingBitmap.bmp\" in the Graphics "
                       "folder; an empty picture stands in"},
                      lsWarning);
        auto info = std::make_unique<TMediaInfo>(this, nothingId);
        byId_.emplace(nothingId, info.get());
        items_.push_back(std::move(info));
    }
    std::sort(items_.begin(), items_.end(),
              [](const auto& a, const auto& b) { return a->ImageID < b->ImageID; });
}

void TMediaLibrarian::addPicture(const std::string& path, const std::string& settingsPath,
                                 int fileNumber, int fileCount) {
    const std::string lower = plat::asciiLower(path);
    const std::string id = plat::asciiLower(ExtractFileNameNoExt(path));
    if (!plat::fileExists(path)) {
        catalogueLine({"Graphic file doesnt exists: ",
                       lower + (settingsPath.empty() ? " , image ignored" : ", ExImage ignored")},
                      lsError);
        return;
    }
    if (byId_.count(id)) {
        catalogueLine({"Redundant ImageID:", id + ", ExImage ignored"}, lsInfo);
        return;
    }
    auto info = std::make_unique<TMediaInfo>(this, id);
    info->FileName = lower;
    info->SourcePath = path;
    if (!settingsPath.empty()) {
        auto readInt = [&](const char* key, int32_t def) {
            return StrToIntSafe(TFileParser::ReadValue(settingsPath, key, std::to_string(def)),
                                true, def);
        };
        info->Frames = readInt("Frame", 1);
        if (info->Frames < 1) {
            // A sheet of no frames cannot be divided into tiles.
            catalogueLine({"ImageID:", id, "has a wrong number of frames:", info->Frames}, lsError);
            info->Frames = 1;
        }
        info->Pace = std::clamp(readInt("Pace", 100), 1, 100);
        info->Solidity = readInt("Solidity", 31);
        info->OffSetX = readInt("OffSetX", 0);
        info->OffSetY = readInt("OffSetY", 0);
        info->Facing = readInt("Facing", 1);
        info->Preload = readInt("Preload", 0);
        info->TileWidth = readInt("TileWidth", 0);
        info->TileHeight = readInt("TileHeight", 0);
        info->IsScaled = readInt("IsScaled", 1) == 1;
        info->IsTilted = readInt("IsTilted", 0) == 1;
        if (info->TileWidth != 0 || info->TileHeight != 0) {
            info->Facing = 1;
            info->FixedTiles = true;
            if (info->TileWidth == 0) info->TileWidth = info->TileHeight;
            if (info->TileHeight == 0) info->TileHeight = info->TileWidth;
            if (info->TileWidth < 1 || info->TileHeight < 1) info->FixedTiles = false;
        }
        if (info->Facing != 1 && info->Facing != 4 && info->Facing != 8) {
            catalogueLine({"ImageID:", id, "has a wrong number of faces:", info->Facing}, lsError);
            info->Facing = 1;
        }
        info->Animated = TFileParser::ReadValue(settingsPath, "Animated", "1") == "1";
    }
    TMediaInfo* added = info.get();
    byId_.emplace(id, added);
    items_.push_back(std::move(info));
    if (added->Preload == 1) {
        added->GetImage();
        if (Settings().FullDebug)
            catalogueLine(
                {"Image", std::to_string(fileNumber) + "/" + std::to_string(fileCount - 1), id,
                 "Post load memory", std::to_string(GetMemoryUsage() >> 10) + " kb"},
                lsInfo);
    }
}

TMediaInfo* TMediaLibrarian::FastFind(const std::string& Name) {
    const auto it = byId_.find(imageKey(Name));
    return it == byId_.end() ? nullptr : it->second;
}

TMediaInfo* TMediaLibrarian::GetMediaInfo(const std::string& Name, bool Silent) {
    std::string name = plat::asciiLower(cutTileSuffix(Name, nullptr));
    if (lastValid_ && name == lastName_) {
        if (lastResult_ || Silent) return lastResult_;
    } else {
        lastName_ = name;
        lastResult_ = FastFind(name.empty() ? std::string(nothingBitmap) : name);
        lastValid_ = true;
        if (lastResult_ || Silent) return lastResult_;
    }
    if (reported_.insert(imageKey(name)).second)
        catalogueLine(
            {"TMediaLibrarian.GetMediaInfo:", "Unable to find MediaInfo for image: " + name},
            lsInfo);
    lastName_ = plat::asciiLower(nothingBitmap);
    lastResult_ = FastFind(lastName_);
    return lastResult_;
}

TImageItem* TMediaLibrarian::GetImage(const std::string& Name) {
    TMediaInfo* info = GetMediaInfo(Name, false);
    return info ? info->GetImage() : nullptr;
}

int32_t TMediaLibrarian::GetImageWidth(const std::string& Name) {
    TImageItem* item = GetImage(Name);
    return item ? item->TileWidth : 0;
}

int32_t TMediaLibrarian::GetImageHeight(const std::string& Name) {
    TImageItem* item = GetImage(Name);
    return item ? item->TileHeight : 0;
}

void TMediaLibrarian::GetOffset(const std::string& Name, int32_t& X, int32_t& Y) {
    const TMediaInfo* info = GetMediaInfo(Name, true);
    X = info ? info->OffSetX : 0;
    Y = info ? info->OffSetY : 0;
}

bool TMediaLibrarian::IsAnimated(const std::string& Name) {
    const TMediaInfo* info = GetMediaInfo(cutTileSuffix(Name, nullptr), true);
    return info && info->Animated && info->Frames > 1;
}

int32_t TMediaLibrarian::FrameIndex(const TMediaInfo& Info, int32_t AnimCounter,
                                    int32_t Direction) {
    const int32_t frames = std::max(1, Info.Frames);
    int32_t frame = 0;
    if (Info.Animated) {
        const int64_t step = static_cast<int64_t>(AnimCounter) * Info.Pace / 100;
        frame = static_cast<int32_t>(((step % frames) + frames) % frames);
    }
    if (Info.Facing == 4) frame += frames * ((Direction >> 1) & 127);
    if (Info.Facing == 8) frame += frames * (Direction & 255);
    return frame;
}

int32_t TMediaLibrarian::WidthVariant(int32_t Width) {
    int32_t result = widthClasses.front();
    for (int32_t w : widthClasses)
        if (w <= Width) result = w;
    return result;
}

void TMediaLibrarian::Draw(const std::string& Name, int32_t X, int32_t Y, uint32_t Color,
                           int32_t AnimCounter, int32_t Direction, int32_t ScalePercent,
                           bool DrawFlag) {
    (void)DrawFlag;
    if (Name.empty()) return;
    int32_t tile = -1;
    const std::string name = cutTileSuffix(Name, &tile);
    TMediaInfo* info = GetMediaInfo(name, false);
    if (!info) {
        catalogueLine({"TMediaLibrarian.Draw:", "Unable to find image " + name}, lsError);
        return;
    }
    const uint32_t colour = pictureColour(Color);
    const bool scaledDown = ScaleOnce && ScalePercent > 0 && ScalePercent < 100;
    TImageItem* item = info->GetImage(scaledDown && (colour >> 24) == 0xFF);
    const auto cannotDraw = [&] {
        // Reported once per picture: a frame would repeat it many times a
        // second, and repeated errors stop the game on a question.
        if (failedDraw_.insert(info->ImageID).second)
            catalogueLine({"TMediaLibrarian.Draw I", "Can't make a texture of image (nil ^):", name,
                           "file possibly corrupted."},
                          lsError);
    };
    if (!item || (!item->Texture && !item->TextureDeferred)) {
        cannotDraw();
        return;
    }
    if (!info->FixedTiles) tile = FrameIndex(*info, AnimCounter, Direction);
    SDL_Rect src;
    if (!renderer_ || !tileRect(*item, tile, src)) return;
    if (item->Invisible) return;
    // An opaque picture drawn opaque is copied: blending would give the
    // same pixels at several times the cost (a background covers the
    // screen every frame). The texture blends again for its other users.
    const bool copied = item->Opaque && (colour >> 24) == 0xFF;
    // Only copied pictures: blending a copy one to one rounds unlike
    // blending while scaling, and a blended picture scaled in the draw
    // makes no temporary picture unless the screen's edge cuts it.
    if (scaledDown && copied && drawScaled(*item, src, X, Y, ScalePercent, colour)) return;
    SDL_Texture* texture = FullTexture(*item);
    if (!texture) {
        cannotDraw();
        return;
    }
    const float scale = static_cast<float>(ScalePercent) / 100.0f;
    const SDL_FRect dst{static_cast<float>(X), static_cast<float>(Y), src.w * scale, src.h * scale};
    tint(texture, colour);
    if (copied) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    plat::front::SetLinearFiltering(texture, filtering_);
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
    if (copied) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

uint32_t* TMediaLibrarian::deferredPixels(TImageItem& item) {
    if (scratchHolds_ == &item) return decodeScratch_.data();
    scratchHolds_ = nullptr;
    std::string bytes;
    TArgbPixels px;
    if (!plat::readFile(item.FilePath, bytes) ||
        !decodePlainInto(bytes, maxTextureSize_, decodeScratch_, px) || px.W != item.Width ||
        px.H != item.Height)
        return nullptr;
    scratchHolds_ = &item;
    return decodeScratch_.data();
}

SDL_Texture* TMediaLibrarian::FullTexture(TImageItem& Item) {
    if (Item.Texture || !Item.TextureDeferred || !renderer_) return Item.Texture;
    uint32_t* pixels = deferredPixels(Item);
    if (!pixels) return nullptr;
    TArgbPixels px;
    px.Pixels = pixels;
    px.W = Item.Width;
    px.H = Item.Height;
    px.Pitch = Item.Width * 4;
    Item.Texture = pictureTexture(renderer_, px, true);
    // The room's pixels lost their top byte to the texture.
    scratchHolds_ = nullptr;
    if (!Item.Texture) return nullptr;
    Item.TextureDeferred = false;
    SDL_SetTextureBlendMode(Item.Texture, SDL_BLENDMODE_BLEND);
    return Item.Texture;
}

// The copy is what the software renderer makes of a scaled draw that the
// screen's edge cuts: the tile stretched (nearest or linear, as the
// texture's scale mode) into a picture of the drawn size in the texture's
// own format, untinted, which the copy's draw then tints pixel for pixel.
// Scaling a large picture in every draw made such a temporary picture of
// its size each time, and the map at zoom 50 spent most of its frame so.
bool TMediaLibrarian::drawScaled(TImageItem& item, const SDL_Rect& src, int32_t x, int32_t y,
                                 int32_t scalePercent, uint32_t colour) {
    // The drawn size as the renderer rounds it (towards zero).
    const float scale = static_cast<float>(scalePercent) / 100.0f;
    const auto w = static_cast<int32_t>(static_cast<float>(src.w) * scale);
    const auto h = static_cast<int32_t>(static_cast<float>(src.h) * scale);
    if (w <= 0 || h <= 0) return false;
    // Nothing of it in view: the renderer would skip it too.
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    const SDL_Rect drawn{x, y, w, h};
    const SDL_Rect shown{0, 0, view.w, view.h};
    if (!SDL_HasIntersection(&drawn, &shown)) return true;
    TImageItem::TScaledCopy* copy = nullptr;
    for (TImageItem::TScaledCopy& c : item.Scaled)
        if (c.SrcX == src.x && c.SrcY == src.y && c.SrcW == src.w && c.SrcH == src.h &&
            c.ScalePercent == scalePercent && c.Linear == filtering_)
            copy = &c;
    if (!copy) {
        SDL_Texture* made =
            item.Texture ? scaledByRenderer(item, src, w, h) : scaledFromPixels(item, src, w, h);
        if (!made) return false;
        if (item.Scaled.size() >= TImageItem::ScaledCopiesPerItem) {
            SDL_DestroyTexture(item.Scaled.front().Texture);
            item.Scaled.erase(item.Scaled.begin());
        }
        item.Scaled.push_back({src.x, src.y, src.w, src.h, scalePercent, filtering_, w, h, made});
        copy = &item.Scaled.back();
        ++scaledCopiesMade_;
    }
    tint(copy->Texture, colour);
    SDL_SetTextureBlendMode(copy->Texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, copy->Texture, nullptr, &drawn);
    return true;
}

SDL_Texture* TMediaLibrarian::scaledByRenderer(TImageItem& item, const SDL_Rect& src, int32_t w,
                                               int32_t h) {
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    uint32_t format = 0;
    if (SDL_QueryTexture(item.Texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    bool ok = SDL_SetRenderTarget(renderer_, made) == 0;
    if (ok) {
        SDL_SetTextureBlendMode(item.Texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(item.Texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(item.Texture, 255);
        plat::front::SetLinearFiltering(item.Texture, filtering_);
        ok = SDL_RenderCopy(renderer_, item.Texture, &src, nullptr) == 0;
        SDL_SetTextureBlendMode(item.Texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetViewport(renderer_, &view);
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
    if (!ok) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    return made;
}

// The same stretch the software renderer does for a whole-target copy
// without blending or tint (nearest or linear between two surfaces of one
// format), done on the decoded pixels in the texture's format (XRGB: the
// top byte cleared), so the copy's texels are those of scaledByRenderer
// without a full-size texture ever being made.
SDL_Texture* TMediaLibrarian::scaledFromPixels(TImageItem& item, const SDL_Rect& src, int32_t w,
                                               int32_t h) {
    uint32_t* pixels = deferredPixels(item);
    if (!pixels) return nullptr;
    TArgbPixels px;
    px.Pixels = pixels;
    px.W = item.Width;
    px.H = item.Height;
    px.Pitch = item.Width * 4;
    clearTopBytes(px);
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (scaleScratch_.size() < count) scaleScratch_.resize(count);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(px.Pixels, px.W, px.H, 32, px.Pitch,
                                                           SDL_PIXELFORMAT_XRGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(scaleScratch_.data(), w, h, 32, w * 4,
                                                         SDL_PIXELFORMAT_XRGB8888);
    SDL_Rect from_rect = src, to_rect{0, 0, w, h};
    bool ok = from && to &&
              (filtering_ ? SDL_SoftStretchLinear(from, &from_rect, to, &to_rect)
                          : SDL_SoftStretch(from, &from_rect, to, &to_rect)) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    SDL_Texture* made =
        ok ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_TARGET, w, h)
           : nullptr;
    if (made && SDL_UpdateTexture(made, nullptr, scaleScratch_.data(), w * 4) != 0) {
        SDL_DestroyTexture(made);
        made = nullptr;
    }
    return made;
}

TMediaInfo* TMediaLibrarian::segmentInfo(const std::string& name) {
    const std::string n = name.empty() ? std::string(nothingBitmap) : name;
    if (n != lastSegmentName_ || !lastSegmentInfo_) {
        lastSegmentName_ = n;
        lastSegmentInfo_ = GetMediaInfo(n, false);
    }
    return lastSegmentInfo_;
}

bool TMediaLibrarian::drawStrip(const char* who, const std::string& name, float x1, float y1,
                                float x2, float y2, int32_t thickness, uint32_t color) {
    TMediaInfo* info = segmentInfo(name);
    TImageItem* item = info ? info->GetImage() : nullptr;
    if (!item || !FullTexture(*item)) {
        if (failedDraw_.insert(std::string(who) + name).second)
            catalogueLine({who, "Unable to find image " + name}, lsError);
        return false;
    }
    plat::front::SetLinearFiltering(item->Texture, true);
    drawAlong(renderer_, *item, x1, y1, x2, y2, thickness, color);
    plat::front::SetLinearFiltering(item->Texture, false);
    return true;
}

void TMediaLibrarian::DrawSegments(const TSegments& Segments, int32_t Thickness,
                                   bool FirstStyleForAll) {
    const TSegment* first = Segments.Get(0);
    for (int i = 0; i < Segments.Count(); ++i) {
        const TSegment* s = Segments.Get(i);
        const TSegment* style = FirstStyleForAll ? first : s;
        if (!drawStrip("TMediaLibrarian.DrawSegments:", style->Image, s->X1, s->Y1, s->X2, s->Y2,
                       Thickness, style->Color))
            return;
    }
}

void TMediaLibrarian::DrawPoly(const std::string& Texture, const TListCoo& Coords,
                               int32_t ScalePercent, uint32_t Color, int32_t Thickness,
                               int32_t OffsetY, int32_t OffsetX) {
    const int n = Coords.Count();
    if (n < 2) return;
    auto point = [&](int i, float& x, float& y) {
        const TCoo* c = Coords.Get(i % n);
        x = static_cast<float>((static_cast<int64_t>(c->X) + OffsetX) * ScalePercent / 100);
        y = static_cast<float>((static_cast<int64_t>(c->Y) + OffsetY) * ScalePercent / 100);
    };
    for (int i = 0; i < n; ++i) {
        float x1, y1, x2, y2;
        point(i, x1, y1);
        point(i + 1, x2, y2);
        if (!drawStrip("TMediaLibrarian.DrawPoly:", Texture, x1, y1, x2, y2, Thickness, Color))
            return;
    }
}

bool TMediaLibrarian::IsTransparentAt(const std::string& Name, int32_t X, int32_t Y,
                                      int32_t AnimCounter, int32_t Direction) {
    if (plat::asciiLower(Name).find("bmp") != std::string::npos) return false;
    int32_t tile = -1;
    const std::string name = cutTileSuffix(Name, &tile);
    TMediaInfo* info = GetMediaInfo(name, true);
    TImageItem* item = info ? info->GetImage() : nullptr;
    if (!item) return true;
    if (!info->FixedTiles) tile = FrameIndex(*info, AnimCounter, Direction);
    SDL_Rect rect;
    if (!tileRect(*item, tile, rect)) return true;
    // A point outside the tile belongs to no picture.
    if (X < 0 || Y < 0 || X >= rect.w || Y >= rect.h) return true;
    uint8_t alpha = 0;
    bool magenta = false;
    if (!item->PixelAt(rect.x + X, rect.y + Y, alpha, magenta)) return true;
    return alpha < info->Solidity || magenta;
}

void TMediaLibrarian::UnloadTexture(const std::string& Name) {
    if (TMediaInfo* info = GetMediaInfo(Name, true)) unload(*info);
}

void TMediaLibrarian::unload(TMediaInfo& info) {
    if (!info.Item) return;
    if (scratchHolds_ == info.Item.get()) scratchHolds_ = nullptr;
    info.Item.reset();
    if (Settings().FullDebug)
        catalogueLine({"TMediaLibrarian.UnloadTexture", info.ImageID, Elapsed()}, lsInfo);
}

int32_t TMediaLibrarian::Elapsed() const {
    return static_cast<int32_t>(plat::tickCount() - createTick_);
}

void TMediaLibrarian::SetMemoryProbe(std::function<bool()> probe) {
    memoryProbe_ = std::move(probe);
}

bool TMediaLibrarian::MemoryAboveLimit() {
    if (memoryProbe_) return memoryProbe_();
    plat::MemoryStatus status;
    if (!plat::globalMemoryStatus(status) || status.totalPhys == 0) return false;
    const int64_t used = GetMemoryUsage();
    const uint64_t limit =
        status.totalPhys / 100 * static_cast<uint64_t>(std::clamp(Settings().MemUsage, 1, 100));
    return used > 0 && static_cast<uint64_t>(used) > limit;
}

void TMediaLibrarian::memoryCheckAfterLoad() {
    const int32_t now = Elapsed();
    if (now - lastMemoryCheck_ < 1000) return;
    lastMemoryCheck_ = now;
    if (MemoryAboveLimit()) PurgeTextures();
}

void TMediaLibrarian::purgeOlderThan(int32_t idleMs) {
    const int32_t now = Elapsed();
    for (const auto& info : items_)
        if (info->Item && now - info->LastUse >= idleMs) unload(*info);
}

void TMediaLibrarian::PurgeTextures() {
    // The decoder's room is needed again only for the next picture loaded.
    decodeScratch_ = std::vector<uint32_t>();
    scratchHolds_ = nullptr;
    scaleScratch_ = std::vector<uint32_t>();
    purgeOlderThan(textureIdleMs * 2);
    if (!MemoryAboveLimit()) return;
    purgeOlderThan(textureIdleMs);
    if (!MemoryAboveLimit()) return;
    purgeOlderThan(textureIdleMs / 2);
}

int32_t TMediaLibrarian::GetImageIndex(const std::string& Name) {
    const TMediaInfo* info = GetMediaInfo(Name, true);
    if (!info) return -1;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == info) return static_cast<int32_t>(i);
    return -1;
}

TMediaInfo* TMediaLibrarian::GetItem(int Index) const {
    return Index >= 0 && Index < Count() ? items_[static_cast<size_t>(Index)].get() : nullptr;
}

// ---- The process-wide catalogue ------------------------------------------------

namespace {

std::unique_ptr<TMediaLibrarian>& librarianSlot() {
    return plat::GlobalSlot<TMediaLibrarian>();
}

const TMediaInfo* serviceMediaInfo(const std::string& name, bool silent) {
    TMediaLibrarian* m = MediaLibrarian();
    return m ? m->GetMediaInfo(name, silent) : nullptr;
}
int32_t serviceImageWidth(const std::string& name) {
    TMediaLibrarian* m = MediaLibrarian();
    return m ? m->GetImageWidth(name) : 0;
}
int32_t serviceImageHeight(const std::string& name) {
    TMediaLibrarian* m = MediaLibrarian();
    return m ? m->GetImageHeight(name) : 0;
}
void servicePlaySound(const std::string& alias) {
    if (TMediaLibrarian* m = MediaLibrarian()) m->PlaySound(alias);
}
void servicePlaySoundByIndex(int32_t index) {
    if (TMediaLibrarian* m = MediaLibrarian()) m->PlaySoundByIndex(index);
}
void servicePlayBattleSound(int32_t actionType, const std::string& language, bool left) {
    if (TMediaLibrarian* m = MediaLibrarian()) m->PlayBattleSound(actionType, language, left);
}
bool serviceHasSound(int32_t index) {
    const TMediaLibrarian* m = MediaLibrarian();
    return m && m->HasSound(index);
}
bool serviceIsMusicPlaying() {
    TMediaLibrarian* m = MediaLibrarian();
    return m && m->IsAnyMusicPlaying();
}
void servicePauseMusic() {
    if (TMediaLibrarian* m = MediaLibrarian()) m->PauseMusic(true);
}
void serviceStopMusics() {
    if (TMediaLibrarian* m = MediaLibrarian()) m->StopAllMusics();
}
int32_t serviceImageIndex(const std::string& name) {
    TMediaLibrarian* m = MediaLibrarian();
    return m ? m->GetImageIndex(name) : -1;
}
int32_t servicePickMusic(const std::string& tag) {
    TMediaLibrarian* m = MediaLibrarian();
    return m ? m->PickMusic(tag) : -1;
}
void servicePlayMusic(int32_t index, int32_t volume) {
    if (TMediaLibrarian* m = MediaLibrarian()) m->PlayMusic(index, volume);
}
std::string serviceMusicName(int32_t index) {
    TMediaLibrarian* m = MediaLibrarian();
    return m ? m->GetMusicName(index) : std::string();
}

}  // namespace

TMediaLibrarian* MediaLibrarian() {
    return librarianSlot().get();
}

TMediaLibrarian* CreateMediaLibrarian(SDL_Renderer* renderer, const std::string& graphicsFolder) {
    librarianSlot() = std::make_unique<TMediaLibrarian>(renderer, 0xFF00FF, graphicsFolder);
    TMediaService& service = MediaService();
    service.GetMediaInfo = serviceMediaInfo;
    service.GetImageWidth = serviceImageWidth;
    service.GetImageHeight = serviceImageHeight;
    service.GetImageIndex = serviceImageIndex;
    ++service.Catalogue;
    service.PlaySound = servicePlaySound;
    service.PlaySoundByIndex = servicePlaySoundByIndex;
    service.PlayBattleSound = servicePlayBattleSound;
    service.HasSound = serviceHasSound;
    service.IsMusicPlaying = serviceIsMusicPlaying;
    service.PauseMusic = servicePauseMusic;
    service.StopMusics = serviceStopMusics;
    service.PickMusic = servicePickMusic;
    service.PlayMusic = servicePlayMusic;
    service.GetMusicName = serviceMusicName;
    return MediaLibrarian();
}

void FreeMediaLibrarian() {
    TMediaService& service = MediaService();
    service.GetMediaInfo = nullptr;
    service.GetImageWidth = nullptr;
    service.GetImageHeight = nullptr;
    service.GetImageIndex = nullptr;
    ++service.Catalogue;
    service.PlaySound = nullptr;
    service.PlaySoundByIndex = nullptr;
    service.PlayBattleSound = nullptr;
    service.HasSound = nullptr;
    service.IsMusicPlaying = nullptr;
    service.PauseMusic = nullptr;
    service.StopMusics = nullptr;
    service.PickMusic = nullptr;
    service.PlayMusic = nullptr;
    service.GetMusicName = nullptr;
    librarianSlot().reset();
}
