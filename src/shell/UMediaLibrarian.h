// The image catalogue: every loose picture of the module's Graphics tree,
// found once at start-up, each with the optional settings file beside it
// (frames, directions, fixed tiles, offsets, solidity). Pictures are named
// by their lower-case file name without folder and extension; "|N" after a
// name picks tile N of a tile sheet; "NothingBitmap.bmp" stands for no
// picture and takes the place of every name the catalogue lacks.
//
// Textures are made on first use (decoded with SDL_image, magenta as the
// colour key) and dropped again after an idle time when the process uses
// more than its share of memory. Each picture keeps a mask of its pixels on
// the processor side, so that picking asks no texture for its texels.
//
// The catalogue also holds the sound, music and voice catalogues and is
// the one way the game plays them (UMediaLibrarianSounds.cpp); their
// draws (music, voices, noises) come from the presentation's generator.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
class TSegments;
class TListCoo;
class TMediaLibrarian;
class TOrbAudio;

// What makes one item of the picture list: the file, the item's name, the
// colour key and a first tile size.
struct TImageDescriptor {
    std::string FilePath;
    std::string Name;
    bool Transparent = true;
    uint32_t TransparentColor = 0xFF00FF;  // red in the high byte, as in 0xRRGGBB
    int32_t TileHeight = 32;
    int32_t TileWidth = 32;
};

// One decoded picture: its texture (none without a renderer or when the
// renderer refused it), its size, its tiles and a mask of its pixels for
// picking.
struct TImageItem {
    std::string Name;
    std::string FilePath;
    SDL_Texture* Texture = nullptr;  // owned: destroyed with the item
    int32_t Width = 0, Height = 0;
    int32_t TileWidth = 32, TileHeight = 32;
    // Per pixel, row by row: the file's alpha (255 everywhere in a BMP).
    // Both masks stay empty for an opaque picture without magenta, whose
    // every pixel picks.
    std::vector<uint8_t> Alpha;
    // Per pixel: the pixel is exactly magenta in the file.
    std::vector<bool> Magenta;
    // Every pixel is fully opaque (after the colour key).
    bool Opaque = false;
    // No pixel shows (after the colour key): blended, it is never seen.
    bool Invisible = false;
    // Copies of tiles scaled down, each made on the first draw at its scale
    // and filtering and kept while the item lives (its texture never
    // changes): a map drawn at a zoom scales each picture once, not in
    // every frame. At most ScaledCopiesPerItem, the oldest going first.
    struct TScaledCopy {
        int32_t SrcX = 0, SrcY = 0, SrcW = 0, SrcH = 0;
        int32_t ScalePercent = 0;
        bool Linear = false;
        int32_t W = 0, H = 0;
        SDL_Texture* Texture = nullptr;  // owned: destroyed with the item
    };
    static constexpr size_t ScaledCopiesPerItem = 8;
    std::vector<TScaledCopy> Scaled;
    // An opaque plain RGBA PNG first drawn scaled down gets its scaled
    // copy straight from the decoded pixels, and its full-size texture
    // (Texture, none meanwhile) only when something draws it otherwise
    // (TMediaLibrarian::FullTexture): a map opened at a low zoom never
    // makes the large textures of its region pictures.
    bool TextureDeferred = false;

    TImageItem() = default;
    ~TImageItem();
    TImageItem(const TImageItem&) = delete;
    TImageItem& operator=(const TImageItem&) = delete;

    // Tiles in one row of the sheet, at least 1.
    int32_t TilesPerRow() const;
    int32_t TileCount() const;
    // The alpha and key test of the pixel at (x, y) of the whole sheet;
    // false outside it.
    bool PixelAt(int32_t x, int32_t y, uint8_t& alpha, bool& magenta) const;
};

// The largest side of a picture when the renderer sets no limit.
constexpr int32_t PictureSideLimit = 16384;
// Decodes a PNG or BMP file's bytes (told apart by their content; anything
// else is refused) into a surface the caller frees; none when the file is
// broken or its header gives a side above maxSide (0: PictureSideLimit).
SDL_Surface* DecodePicture(const std::string& bytes, int32_t maxSide);
// The size a PNG or BMP file's header gives, read before anything is
// decoded; false for bytes that are neither (png tells which it is).
bool PictureHeaderSize(const std::string& bytes, int64_t& width, int64_t& height, bool& png);

// Decodes the descriptor's file into a new item with its texture made on
// the renderer (none when renderer is null). Pixels of the colour key are
// made fully transparent. Nothing when the file cannot be decoded, or when
// it is larger than maxTextureSize on either side (0: no limit). A plain
// RGBA PNG is decoded into scratch (the caller's room, kept from picture
// to picture; a room of the call's own when none is given).
std::unique_ptr<TImageItem> AddImageListItem(SDL_Renderer* renderer,
                                             const TImageDescriptor& Descriptor,
                                             int32_t maxTextureSize = 0,
                                             std::vector<uint32_t>* scratch = nullptr);

// One picture of the catalogue. The fields after the item are those of
// the picture's settings file; they never change once the scan is done.
struct TMediaInfo {
    std::unique_ptr<TImageItem> Item;  // the texture; none until loaded
    TMediaLibrarian* Librarian = nullptr;
    std::string ImageID;   // file name without folder and extension, lower case
    std::string FileName;  // full path, lower case
    int32_t Frames = 1;    // frames per row
    int32_t Facing = 1;    // rows of directions: 1, 4 or 8
    bool Animated = false;
    int32_t TileHeight = 0;  // 0: derived from the picture
    int32_t TileWidth = 0;
    bool FixedTiles = false;  // a tile sheet addressed by tile number
    int32_t Pace = 100;       // animation speed in percent, 1..100
    int32_t Solidity = 31;    // alpha below which a pixel is not picked
    int32_t OffSetX = 0, OffSetY = 0;
    int32_t LastUse = 0;  // catalogue clock at the last texture request
    int32_t Preload = 0;
    bool IsScaled = true;
    bool IsTilted = false;

    TMediaInfo(TMediaLibrarian* librarian, const std::string& imageID);
    // Makes the item when it is not there; true when it is.
    bool LoadTexture(bool ScaledFirst = false);
    bool IsLoaded() const { return Item != nullptr; }
    // The item, made when missing (after a purge when memory is short);
    // none, with a log line, when it cannot be made. ScaledFirst: the
    // caller draws it scaled down and opaque, so an opaque plain RGBA PNG
    // may leave its full-size texture for later.
    TImageItem* GetImage(bool ScaledFirst = false);

    // The file the item came from (the path as found, not lower-cased).
    std::string SourcePath;
};

class TMediaLibrarian {
public:
    // Scans graphicsFolder and its sub-folders. renderer may be null (no
    // textures, pictures still decoded for sizes and picking).
    TMediaLibrarian(SDL_Renderer* renderer, uint32_t colorKey, const std::string& graphicsFolder);
    ~TMediaLibrarian();
    TMediaLibrarian(const TMediaLibrarian&) = delete;
    TMediaLibrarian& operator=(const TMediaLibrarian&) = delete;

    // The entry of a name ("|N" and the extension cut off, case ignored);
    // a missing name is logged the first time and answered with the entry
    // of "NothingBitmap.bmp", or with none when Silent.
    TMediaInfo* GetMediaInfo(const std::string& Name, bool Silent = false);
    // The entry whose ImageID is the name up to its last "."; none when
    // missing.
    TMediaInfo* FastFind(const std::string& Name);
    // The picture's item, made when needed; none when it cannot be made.
    TImageItem* GetImage(const std::string& Name);
    // The item's full-size texture, made when it was left for later;
    // none when it cannot be made.
    SDL_Texture* FullTexture(TImageItem& Item);
    // Tile size of the picture (of "NothingBitmap.bmp" when missing); 0
    // when no item can be made.
    int32_t GetImageWidth(const std::string& Name);
    int32_t GetImageHeight(const std::string& Name);
    // The picture's drawing offset; 0 and 0 when missing.
    void GetOffset(const std::string& Name, int32_t& X, int32_t& Y);

    // One frame of a picture at (X, Y), tinted by Color (red in the lowest
    // byte, alpha on top) adjusted by "BrigthnessLevel", scaled by
    // ScalePercent. DrawFlag is carried for the callers that set it.
    void Draw(const std::string& Name, int32_t X, int32_t Y, uint32_t Color, int32_t AnimCounter,
              int32_t Direction, int32_t ScalePercent, bool DrawFlag);
    // Linear filtering of the pictures Draw scales, until switched off.
    void SetFiltering(bool on) { filtering_ = on; }
    bool Filtering() const { return filtering_; }
    // Draw scales an opaque picture drawn opaque down once into a copy
    // kept with its item and draws the copy from then on (the same pixels
    // as scaling it in every draw). Test hook: false scales in every draw.
    bool ScaleOnce = true;
    // Scaled copies made so far.
    int64_t ScaledCopiesMade() const { return scaledCopiesMade_; }
    // Each segment's picture stretched from its start to its end point,
    // Thickness pixels across.
    void DrawSegments(const TSegments& Segments, int32_t Thickness, bool FirstStyleForAll);
    // The picture stretched along every edge of the closed outline, the
    // points scaled by ScalePercent and moved by the offsets.
    void DrawPoly(const std::string& Texture, const TListCoo& Coords, int32_t ScalePercent,
                  uint32_t Color, int32_t Thickness, int32_t OffsetY, int32_t OffsetX);
    // Whether the point (X, Y) of the frame does not count for picking:
    // alpha below Solidity, magenta, outside the picture or a missing
    // picture; BMP pictures are solid everywhere.
    bool IsTransparentAt(const std::string& Name, int32_t X, int32_t Y, int32_t AnimCounter,
                         int32_t Direction);

    // Whether the picture's frame follows the animation counter: an
    // animated sheet of more than one frame. A missing picture is not.
    bool IsAnimated(const std::string& Name);
    // The tile of the frame of the animation counter and direction sector.
    static int32_t FrameIndex(const TMediaInfo& Info, int32_t AnimCounter, int32_t Direction);
    // The largest width class not above Width, at least 1024.
    static int32_t WidthVariant(int32_t Width);

    void UnloadTexture(const std::string& Name);
    // Milliseconds since the catalogue was made.
    int32_t Elapsed() const;
    // Drops textures by idle time while memory is above its limit.
    void PurgeTextures();
    TMediaInfo* GetItem(int Index) const;
    // The picture's number in the catalogue (its place in the list); -1
    // when the catalogue lacks it (not logged).
    int32_t GetImageIndex(const std::string& Name);
    int Count() const { return static_cast<int>(items_.size()); }

    // ---- Sounds, musics and voices (UMediaLibrarianSounds.cpp) ----------
    // Opens the audio service and reads "Sounds.ini", "Musics.ini" and
    // "Voices.ini" of the folder, then starts music 0 when music is on.
    // Until this is called every play is silent.
    void InitializeAudio(const std::string& SoundsFolder, const std::string& MusicsFolder);
    bool InitializeSounds(const std::string& Folder);
    bool InitializeMusics(const std::string& Folder);
    bool InitializeVoices(const std::string& Folder);
    // The sound number an alias ("$sndTick") stands for in the alias
    // table; 0 when that is not a number.
    int32_t GetSoundIndex(const std::string& Alias) const;
    void PlaySound(const std::string& Alias);
    // Tests: told every alias PlaySound is asked to play.
    void SetSoundProbe(std::function<void(const std::string&)> probe) {
        soundProbe_ = std::move(probe);
    }
    // Tests: told every sound index played, with its x position.
    void SetIndexProbe(std::function<void(int32_t, float)> probe) {
        indexProbe_ = std::move(probe);
    }
    void PlaySoundByIndex(int32_t Index);
    // Plays a sound at a position (x, y, z): centre, left or right.
    void PlaySoundAt(int32_t Index, float X, float Y, float Z);
    // A music for the mood (a three-letter text) fitting war or peace; -1
    // when music is off or no track fits (a lone track that fits is chosen).
    int32_t ChooseMusic(const std::string& Mood, bool AtWar, bool AtPeace);
    // A track for the options window's music switch: with a tag, as
    // ChooseMusic without the war or peace restriction; without one, any
    // track of the catalogue. -1 when none qualifies.
    int32_t PickMusic(const std::string& Tag);
    bool HasSound(int32_t Index) const;
    void PlayMusic(int32_t Index, int32_t Volume);
    std::string GetMusicName(int32_t Index);
    bool IsAnyMusicPlaying();
    void PauseMusic(bool Pause);
    void StopAllMusics();
    // A battle voice or noise: by chance among the nine battle sounds, or
    // the language's voice for the action type.
    void PlayBattleSound(int32_t ActionType, const std::string& Language, bool Left);
    int32_t ToHarborSound(bool Steam);
    int32_t ToSeaSound(bool Steam, bool AtSea);
    void PlayArtillery(int32_t N);
    void PlayNavalFire(int32_t N);
    void PlayNavalArmor(int32_t N);
    void PlayCloseQuarters(bool Natives);
    void PlayGunfire();

    // The audio service; none before InitializeAudio.
    TOrbAudio* Audio() const { return audio_.get(); }
    // The music numbers IsAnyMusicPlaying asks about.
    const std::vector<int32_t>& MusicOrder() const { return musicOrder_; }
    const std::vector<std::string>& VoiceLanguages() const { return voiceLanguages_; }
    const std::vector<int32_t>& VoiceBases() const { return voiceBases_; }
    int32_t FailureCount() const { return failures_; }
    bool MusicsAvailable() const { return musicsAvailable_; }

    SDL_Renderer* Renderer() const { return renderer_; }
    uint32_t ColorKey() const { return colorKey_; }
    const std::string& GraphicsFolder() const { return graphicsFolder_; }
    // The largest side a texture may have; 0: no limit.
    int32_t MaxTextureSize() const { return maxTextureSize_; }
    // Whether the process uses more than "MemUsage" percent of physical
    // memory (after a texture is made this is asked at most once a second).
    bool MemoryAboveLimit();
    // Tests: answers MemoryAboveLimit in place of the process's memory.
    void SetMemoryProbe(std::function<bool()> probe);

private:
    friend struct TMediaInfo;
    void scan();
    void addPicture(const std::string& path, const std::string& settingsPath, int fileNumber,
                    int fileCount);
    TMediaInfo* segmentInfo(const std::string& name);
    // Draws the tile from its scaled copy (made when missing); false when
    // no copy can be made and the caller scales as it draws.
    bool drawScaled(TImageItem& item, const SDL_Rect& src, int32_t x, int32_t y,
                    int32_t scalePercent, uint32_t colour);
    // A scaled copy of the tile at w x h: drawn by the renderer from the
    // full-size texture, or stretched from the decoded pixels of an item
    // whose texture is deferred. None when it cannot be made.
    SDL_Texture* scaledByRenderer(TImageItem& item, const SDL_Rect& src, int32_t w, int32_t h);
    SDL_Texture* scaledFromPixels(TImageItem& item, const SDL_Rect& src, int32_t w, int32_t h);
    bool drawStrip(const char* who, const std::string& name, float x1, float y1, float x2, float y2,
                   int32_t thickness, uint32_t color);
    void memoryCheckAfterLoad();
    // The deferred item's decoded pixels in decodeScratch_ (decoded again
    // when the room holds another picture's); none when it will not decode.
    uint32_t* deferredPixels(TImageItem& item);
    void purgeOlderThan(int32_t idleMs);
    void unload(TMediaInfo& info);

    SDL_Renderer* renderer_;
    uint32_t colorKey_;
    std::string graphicsFolder_;
    int32_t maxTextureSize_ = 0;
    uint32_t createTick_ = 0;
    int32_t lastMemoryCheck_ = -1000;
    std::vector<std::unique_ptr<TMediaInfo>> items_;
    std::unordered_map<std::string, TMediaInfo*> byId_;
    // The one-entry caches in front of the look-ups.
    std::string lastName_;
    TMediaInfo* lastResult_ = nullptr;
    bool lastValid_ = false;
    std::string lastSegmentName_;
    TMediaInfo* lastSegmentInfo_ = nullptr;
    // Names reported missing; pictures that would not decode; pictures
    // whose drawing failed (each reported once).
    std::unordered_set<std::string> reported_, failed_, failedDraw_;
    std::function<bool()> memoryProbe_;
    // Where plain RGBA PNG pictures are decoded, kept from one load to the
    // next (fresh memory for every picture cost a page fault per 4 KB) and
    // given back by a purge.
    std::vector<uint32_t> decodeScratch_;
    // The deferred item whose pixels the room holds (none: no item's).
    const TImageItem* scratchHolds_ = nullptr;
    // Where a scaled copy is made before it goes to its texture.
    std::vector<uint32_t> scaleScratch_;
    bool filtering_ = false;
    int64_t scaledCopiesMade_ = 0;
    std::function<void(const std::string&)> soundProbe_;
    std::function<void(int32_t, float)> indexProbe_;

    // One play failed: the fifth since start is logged.
    void soundFailure(const char* where);
    bool playAt(int32_t index, int32_t volume, float x, float y, float z);
    std::unique_ptr<TOrbAudio> audio_;
    bool musicsAvailable_ = true;
    std::vector<int32_t> musicOrder_;
    std::vector<std::string> voiceLanguages_;
    std::vector<int32_t> voiceBases_;
    int32_t failures_ = 0;
};

// The process-wide catalogue; none until created (and never in background
// hosting).
TMediaLibrarian* MediaLibrarian();
// Creates the catalogue and installs its picture look-ups into the
// engine's media service.
TMediaLibrarian* CreateMediaLibrarian(SDL_Renderer* renderer, const std::string& graphicsFolder);
// Removes the look-ups and frees the catalogue.
void FreeMediaLibrarian();
