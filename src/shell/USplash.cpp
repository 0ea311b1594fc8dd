// The splash screens, drawn with the window's renderer: the pictures through
// SDL_image, the labels with a DejaVu face of the splash's own (the font
// table is not loaded yet when the first screen shows), the progress bars as
// plain rectangles. Without a window the forms keep their state and draw
// nothing.
#include "shell/USplash.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "foundation/UPresentationRandom.h"
#include "foundation/UProfiler.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/SysInfo.h"
#include "platform/front/Window.h"
#include "settings/USettings.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbFonts.h"

namespace {

// The process-wide values of the splash screens.
struct TSplashState {
    // Not owned. SetLoadingSplash stores the pointer and the destructor of TSplash clears it when
    // it still points at the splash being destroyed, so LoadingSplash cannot hand out a dead
    // splash.
    TSplash* Loading = nullptr;
    bool ExitSplash = false;
    // Latched by ProcessSplashMessages and cleared by TakeSplashCloseRequest, so a request that
    // arrives in the middle of loading waits until someone asks for it.
    bool CloseRequested = false;
};

TSplashState& splashState() {
    return plat::Global<TSplashState>();
}

// The name may carry a subfolder of its own, as the exit picture's "Logos\" does.
std::string graphicsFile(const std::string& name) {
    return GlobVar().GraphicsPath + "\\" + name;
}

const char* const SplashFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int32_t SplashFontPixels = 11;  // the 8-point labels

struct TSurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TTextureFree {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TSurfacePtr = std::unique_ptr<SDL_Surface, TSurfaceFree>;
using TTexturePtr = std::unique_ptr<SDL_Texture, TTextureFree>;

// What both forms draw with: a window (or none), its picture and the face of
// the labels.
class TSplashCanvas {
public:
    // The face is opened here or not at all: without an open window and its renderer at
    // construction font_ stays null, and drawText then draws nothing.
    explicit TSplashCanvas(plat::front::TWindow* window) : window_(window) {
        if (!drawing()) return;
        // SDL_ttf counts its starts, so this one can stand beside another user's. The flag makes
        // the destructor call TTF_Quit only for a start that succeeded.
        ttfStarted_ = TTF_Init() == 0;
        if (ttfStarted_ && plat::fileExists(SplashFontFile))
            font_ = TTF_OpenFont(SplashFontFile, SplashFontPixels);
    }
    // The face must be closed before TTF_Quit shuts its library down. The picture is a texture of
    // the window's renderer, and destroying a renderer destroys its textures too, so the canvas
    // has to go before the window's renderer does.
    ~TSplashCanvas() {
        picture_.reset();
        if (font_) TTF_CloseFont(font_);
        if (ttfStarted_) TTF_Quit();
    }
    // A copy would close the same face and quit SDL_ttf a second time.
    TSplashCanvas(const TSplashCanvas&) = delete;
    TSplashCanvas& operator=(const TSplashCanvas&) = delete;

    // Asked anew before each drawing because the window can close while its events are processed.
    // The drawing methods below use the window unchecked, so a caller must have seen true here
    // first.
    bool drawing() const { return window_ && window_->IsOpen() && window_->Renderer(); }
    plat::front::TWindow* window() const { return window_; }

    // Loads the picture file; false (the picture left empty) when it cannot
    // be read as a picture.
    bool loadPicture(const std::string& file) {
        // The old picture goes first, so a failed load leaves the canvas empty instead of showing
        // the previous picture under a new file's name.
        picture_.reset();
        pictureW_ = pictureH_ = 0;
        TSurfacePtr surface(LoadSplashPicture(file));
        if (!surface) return false;
        pictureW_ = surface->w;
        pictureH_ = surface->h;
        // The texture needs a renderer, but the result depends on decoding alone. A form without a
        // window therefore still records which picture file it loaded.
        if (drawing())
            picture_.reset(SDL_CreateTextureFromSurface(window_->Renderer(), surface.get()));
        return true;
    }

    // Gives 0 x 0 without a window, so the callers always get defined values.
    void clientSize(int32_t& w, int32_t& h) const {
        w = h = 0;
        if (window_) window_->ClientSize(w, h);
    }
    void clear() {
        SDL_SetRenderDrawColor(window_->Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(window_->Renderer());
    }
    // The picture centred in the area; scaled down, keeping its proportions,
    // when proportional and it does not fit.
    void drawPicture(int32_t areaW, int32_t areaH, bool proportional) {
        if (!picture_ || pictureW_ <= 0 || pictureH_ <= 0) return;
        int32_t w = pictureW_, h = pictureH_;
        if (proportional && (w > areaW || h > areaH) && areaW > 0 && areaH > 0) {
            // Compares the proportions by cross-multiplying in 64 bits, which avoids both rounding
            // and overflow. A 1600 x 900 picture in an 800 x 559 area gives 894400 > 720000, so
            // the width binds: h becomes 900 * 800 / 1600 = 450 and w becomes 800. The side that
            // follows is computed first because it needs the other side's old value.
            if (int64_t(w) * areaH > int64_t(h) * areaW) {
                h = int32_t(int64_t(h) * areaW / w);
                w = areaW;
            } else {
                w = int32_t(int64_t(w) * areaH / h);
                h = areaH;
            }
        }
        // An unscaled picture larger than the area gets a negative offset and loses the same
        // amount on both sides: 1000 pixels in an 800 wide area start at -100.
        const SDL_Rect dst{(areaW - w) / 2, (areaH - h) / 2, w, h};
        SDL_RenderCopy(window_->Renderer(), picture_.get(), nullptr, &dst);
    }
    // A label's text at (x, y); right-aligned texts end at x.
    void drawText(const std::string& text, int32_t x, int32_t y, SDL_Color colour,
                  bool rightAligned = false) {
        if (!font_ || text.empty()) return;
        // SDL_ttf takes UTF-8 here, so the text is converted first. Surface and texture are built
        // for this one drawing and freed on return.
        TSurfacePtr surface(TTF_RenderUTF8_Blended(font_, CodePageToUtf8(text).c_str(), colour));
        if (!surface) return;
        TTexturePtr texture(SDL_CreateTextureFromSurface(window_->Renderer(), surface.get()));
        if (!texture) return;
        const SDL_Rect dst{rightAligned ? x - surface->w : x, y, surface->w, surface->h};
        SDL_RenderCopy(window_->Renderer(), texture.get(), nullptr, &dst);
    }
    void drawProgress(const SDL_Rect& r, int32_t position, int32_t max) {
        SDL_Renderer* ren = window_->Renderer();
        SDL_SetRenderDrawColor(ren, 40, 40, 44, 255);
        SDL_RenderFillRect(ren, &r);
        SDL_SetRenderDrawColor(ren, 120, 120, 128, 255);
        SDL_RenderDrawRect(ren, &r);
        // Trough and border are already drawn, so a bar at 0 shows empty. Leaving here also keeps
        // a maximum of 0 out of the division below.
        if (max <= 0 || position <= 0) return;
        const int32_t inner = std::max(0, r.w - 4);
        // The fill keeps 2 pixels clear of the border on each side. A bar 784 wide has 780 inside,
        // so position 25 of 100 fills 195. The position is capped because SetProgressMax may set a
        // maximum below the steps already taken.
        const SDL_Rect fill{r.x + 2, r.y + 2,
                            int32_t(int64_t(inner) * std::min(position, max) / max),
                            std::max(0, r.h - 4)};
        SDL_SetRenderDrawColor(ren, 214, 176, 92, 255);
        SDL_RenderFillRect(ren, &fill);
    }
    void present() { window_->Present(); }

private:
    plat::front::TWindow* window_;
    bool ttfStarted_ = false;
    TTF_Font* font_ = nullptr;
    TTexturePtr picture_;
    int32_t pictureW_ = 0, pictureH_ = 0;
};

// Clamps before narrowing to a byte: 300 becomes 255, where a plain cast would wrap it to 44.
SDL_Color colourOf(int32_t r, int32_t g, int32_t b) {
    return SDL_Color{uint8_t(std::clamp(r, 0, 255)), uint8_t(std::clamp(g, 0, 255)),
                     uint8_t(std::clamp(b, 0, 255)), 255};
}

// The screen's size: the desktop's once the video is up, else the display
// options' screen.
void screenSize(int32_t& w, int32_t& h) {
    // A desktop size that is not above 0 both ways is dropped, and both values are then
    // overwritten from the settings. Width and height fall back separately.
    if (plat::front::VideoInitialised() && plat::front::DesktopSize(w, h) && w > 0 && h > 0) return;
    w = Settings().ScreenWidth > 0 ? Settings().ScreenWidth : Settings().DisplayWidth;
    h = Settings().ScreenHeight > 0 ? Settings().ScreenHeight : Settings().DisplayHeight;
}

}  // namespace

// ---- The first screen -----------------------------------------------------------------

struct TFSplash::Impl {
    explicit Impl(plat::front::TWindow* window) : Canvas(window) {}
    TSplashCanvas Canvas;
    std::string PictureFile;
    std::string Status;
    bool ProgressShown = false;
    int32_t Position = 0, Max = 100;
    int32_t Left = 0, Top = 0;
    SDL_Color LabelColour = colourOf(241, 237, 220);

    // Repaints the whole frame from the kept state, so it can be called at any time and in any
    // order with the setters.
    void Draw() {
        if (!Canvas.drawing()) return;
        int32_t w = 0, h = 0;
        Canvas.clientSize(w, h);
        // The strip below the picture that holds status line and bar. In an 800 x 600 window the
        // picture gets 800 x 559, the text starts at y 560, and the bar runs from y 575 to 592.
        constexpr int32_t panel = 41;
        Canvas.clear();
        Canvas.drawPicture(w, std::max(0, h - panel), true);
        Canvas.drawText(Status, 8, h - panel - 3 + 4, LabelColour);
        if (ProgressShown)
            Canvas.drawProgress({8, h - panel + 16, std::max(0, w - 16), 17}, Position, Max);
        Canvas.present();
    }
    // The start-up code does its work between these calls, so each change also lets the window
    // handle its events. That can pass keys to the loading splash and tick its timer, so its state
    // may have changed when this returns.
    void Changed() {
        Draw();
        ProcessSplashMessages(Canvas.window());
    }
};

TFSplash::TFSplash(plat::front::TWindow* window) : impl_(std::make_unique<Impl>(window)) {
    // The first file that exists decides. If it does not decode, the other one is not tried and
    // PictureFile stays empty.
    for (const char* name : {"FirstScreen.png", "FirstScreen.bmp"}) {
        const std::string file = graphicsFile(name);
        if (plat::fileExists(file)) {
            if (impl_->Canvas.loadPicture(file)) impl_->PictureFile = file;
            break;
        }
    }
    impl_->Draw();
}

TFSplash::~TFSplash() = default;

void TFSplash::SetWindow(int32_t width, int32_t height) {
    const TSettings& s = Settings();
    int32_t screenW = 0, screenH = 0;
    screenSize(screenW, screenH);
    // Borderless counts as the whole screen only while Windowed is off. The window is left where
    // it is in this case.
    if (s.FullScreen || (s.Borderless && !s.Windowed)) {
        // The whole screen: full screen, or a maximised borderless window.
        impl_->Left = impl_->Top = 0;
    } else {
        // Centres the form: 800 wide on a 1920 wide screen gives 960 - 400 = 560. The size serves
        // only for this, the window is not resized, and the position is kept even without a
        // window.
        impl_->Left = screenW / 2 - width / 2;
        impl_->Top = screenH / 2 - height / 2;
        if (plat::front::TWindow* w = impl_->Canvas.window(); w && w->IsOpen())
            w->MoveTo(impl_->Left, impl_->Top);
    }
    impl_->Draw();
}

// Also makes the bar appear, which is hidden until then. Steps already counted are kept.
void TFSplash::SetProgressMax(int32_t n) {
    impl_->Max = n;
    impl_->ProgressShown = true;
    impl_->Changed();
}

void TFSplash::StepProgress() {
    // A progress bar stops at its maximum.
    impl_->Position = std::min(impl_->Position + 1, std::max(impl_->Max, 0));
    impl_->Changed();
}

void TFSplash::SetStatusText(const std::string& text) {
    impl_->Status = text;
    impl_->Changed();
}

int32_t TFSplash::Left() const {
    return impl_->Left;
}
int32_t TFSplash::Top() const {
    return impl_->Top;
}
const std::string& TFSplash::PictureFile() const {
    return impl_->PictureFile;
}
const std::string& TFSplash::StatusText() const {
    return impl_->Status;
}
bool TFSplash::ProgressVisible() const {
    return impl_->ProgressShown;
}
int32_t TFSplash::ProgressPosition() const {
    return impl_->Position;
}
int32_t TFSplash::ProgressMax() const {
    return impl_->Max;
}

// ---- The loading splash -----------------------------------------------------------------

struct TSplash::Impl {
    explicit Impl(plat::front::TWindow* window) : Canvas(window) {}
    TSplashCanvas Canvas;
    std::string PictureName;  // "\" + the localised splash picture
    std::string PictureFile;  // the file loaded, empty for none
    // -1 means that no timed picture is up, otherwise it is the tick count at which that picture
    // was shown. FormKeyDown sets it to 0 to end the wait.
    int64_t TimedMoment = -1;
    // The timer works once: LogoTimerTimer turns it off after putting up the main picture.
    bool TimerOn = true;
    bool LabelsShown = false;
    // Draw does nothing until Show sets this, so the setters can fill in the state beforehand.
    bool Shown = false;
    bool ProgressShown = true;
    // The catalogue's loading is over: the bar stays hidden.
    bool ProgressDone = false;
    int32_t Position = 0, Max = 100;
    int32_t Left = 0, Top = 0;
    std::string LoadStatus = " ";
    std::string Version = "Version...";
    std::string Status = "X.Y.Z";
    std::string Contact = "Orb";
    SDL_Color LabelColour = colourOf(244, 226, 171);

    // PictureFile is emptied first, so that after a failure it tells LogoTimerTimer that there is
    // no picture.
    void Load(const std::string& file) {
        PictureFile.clear();
        if (Canvas.loadPicture(file)) PictureFile = file;
    }
    void Draw() {
        if (!Shown || !Canvas.drawing()) return;
        int32_t w = 0, h = 0;
        Canvas.clientSize(w, h);
        Canvas.clear();
        // Drawn at its own size, unlike the first screen's picture: a smaller one leaves black
        // around it, a larger one is cropped at the edges.
        Canvas.drawPicture(w, h, false);
        if (LabelsShown) {
            // The design's 403 x 301 form: the bottom labels keep their
            // distance to the bottom edge, the right ones to the right edge.
            Canvas.drawText(Contact, 7, 8, LabelColour);
            Canvas.drawText(Status, w - 8, 8, LabelColour, true);
            Canvas.drawText(LoadStatus, 8, h - 44, LabelColour);
            Canvas.drawText(Version, w - 8, h - 44, LabelColour, true);
        }
        // The bar ends 8 pixels above the bottom edge. At 403 x 301 it starts at y 276 and is 387
        // wide.
        if (ProgressShown) Canvas.drawProgress({8, h - 25, std::max(0, w - 16), 17}, Position, Max);
        Canvas.present();
    }
    void Changed() {
        Draw();
        ProcessSplashMessages(Canvas.window());
    }
};

TSplash::TSplash(plat::front::TWindow* window, bool exitSplash)
    : impl_(std::make_unique<Impl>(window)) {
    Impl& m = *impl_;
    const TLocStrings& loc = LocStrings();
    // The leading backslash means the name has at least one character even when the localised name
    // is empty, so LogoTimerTimer can cut it off with substr(1).
    m.PictureName = "\\" + loc[TLocStrings::ImgSplashScreen];
    if (exitSplash) SetExitSplashFlag(true);
    const std::string exitPicture = graphicsFile("Logos\\" + loc[TLocStrings::ImgSplishScreen]);
    // Tests the process-wide flag and not the parameter, so a flag that is already on selects the
    // exit picture too.
    if (ExitSplashFlag() && !loc[TLocStrings::ImgSplishScreen].empty() &&
        plat::fileExists(exitPicture)) {
        m.Load(exitPicture);
        m.ProgressShown = false;
        // Leaves the flag on, which keeps LogoTimerTimer from replacing the exit picture and
        // RunExitSplash waiting.
        return;
    }
    // Without its picture the exit splash ends at once.
    SetExitSplashFlag(false);
    m.TimedMoment = -1;
    for (const char* name : {"TimedSplash.png", "TimedSplash.bmp"}) {
        const std::string file = graphicsFile(name);
        if (plat::fileExists(file)) {
            m.Load(file);
            m.ProgressShown = false;
            // Taken after the load, so the time spent decoding does not shorten the picture's 3000
            // ms.
            m.TimedMoment = plat::tickCount();
            break;
        }
    }
    const TSettings& s = Settings();
    m.LabelColour = colourOf(s.colSplashFont_R, s.colSplashFont_G, s.colSplashFont_B);
    // The constructor does not register this splash, so the timer ticked here is that of one
    // registered earlier, if there is one. A close request read here is still kept.
    ProcessSplashMessages(window);
}

TSplash::~TSplash() {
    // Another splash, such as the exit splash, must not unregister the loading splash when it
    // goes.
    if (splashState().Loading == this) splashState().Loading = nullptr;
}

// Moves the window but does not repaint it; the caller follows with Show or Repaint.
void TSplash::SetWindow(int32_t width, int32_t height, int32_t left, int32_t top) {
    (void)width;
    (void)height;
    const TSettings& s = Settings();
    if (s.FullScreen || (s.Borderless && !s.Windowed)) {
        // The whole screen at its corner.
        impl_->Left = impl_->Top = 0;
        return;
    }
    // The form's size is the window's: the one window already has it.
    impl_->Left = left;
    impl_->Top = top;
    if (plat::front::TWindow* w = impl_->Canvas.window(); w && w->IsOpen()) {
        int32_t curLeft = 0, curTop = 0;
        w->Position(curLeft, curTop);
        // Moves only on a real difference, which spares the window a needless move.
        if (curLeft != left || curTop != top) w->MoveTo(left, top);
    }
}

void TSplash::Show() {
    impl_->Shown = true;
    impl_->Draw();
}

void TSplash::Repaint() {
    impl_->Draw();
}

// Only stops further drawing. What the window already shows stays until something else draws into
// it.
void TSplash::Hide() {
    impl_->Shown = false;
}

void TSplash::SetLoadStatus(const std::string& text) {
    impl_->LoadStatus = text;
    impl_->Changed();
}

// Unlike the first screen's, this does not make the bar visible: it shows from the start unless a
// timed or exit picture hides it.
void TSplash::SetProgressMax(int32_t n) {
    impl_->Max = n;
    impl_->Changed();
}

void TSplash::StepProgress() {
    // With a maximum of 3 the steps give 1, 2, 3, 3. A maximum below 0 counts as 0, so the
    // position cannot turn negative.
    impl_->Position = std::min(impl_->Position + 1, std::max(impl_->Max, 0));
    impl_->Changed();
}

// ProgressShown alone would not last, because LogoTimerTimer sets it again when it puts up the
// main picture. ProgressDone makes that tick leave the bar hidden.
void TSplash::HideProgress() {
    impl_->ProgressShown = false;
    impl_->ProgressDone = true;
    impl_->Changed();
}

// The texts can be set early: they show only once LogoTimerTimer has turned the labels on. A later
// F9 or F10 replaces the status text.
void TSplash::SetLabels(const std::string& version, const std::string& status,
                        const std::string& contact) {
    Impl& m = *impl_;
    m.Version = version;
    m.Status = status;
    m.Contact = contact;
    m.Changed();
}

// Runs from inside ProcessSplashMessages, so it calls Draw and not Changed, which would start
// processing the events again from within.
void TSplash::FormKeyDown(int32_t key) {
    Impl& m = *impl_;
    // Any key ends the timed picture at the next tick.
    m.TimedMoment = 0;
    TSettings& s = Settings();
    if (key == plat::front::vkF1 + 8) {  // F9
        s.EditorMode = !s.EditorMode;
        m.Status = s.EditorMode ? "Edit Mode ON" : "Edit Mode OFF";
    } else if (key == plat::front::vkF1 + 9) {  // F10
        s.MapEditorMode = !s.MapEditorMode;
        m.Status = s.MapEditorMode ? "Map Edit Mode ON" : "Map Edit Mode OFF";
    }
    m.Draw();
    // Clearing the flag is what ends the wait in RunExitSplash.
    if (ExitSplashFlag()) {
        SetExitSplashFlag(false);
        Hide();
    }
}

// Swaps the timed picture, if there is one, for the main splash picture and brings up labels and
// bar. Like FormKeyDown it must use Draw and not Changed, as ProcessSplashMessages calls it.
void TSplash::LogoTimerTimer() {
    Impl& m = *impl_;
    if (!m.TimerOn || ExitSplashFlag()) return;
    // A picture shown at tick 10000 stays through tick 13000 and gives way at 13001. With -1 there
    // is nothing to wait for, and the first tick goes on.
    if (m.TimedMoment != -1 && int64_t(plat::tickCount()) - m.TimedMoment <= 3000) return;
    const std::string named = graphicsFile(m.PictureName.substr(1));
    std::string file;
    // An empty localised name would make the path the Graphics folder itself, hence the length
    // test. The last choice, "Splash.png", is not checked for existence: if it is missing, the
    // load fails and the message below reports it.
    if (m.PictureName.size() > 1 && plat::fileExists(named))
        file = named;
    else if (plat::fileExists(graphicsFile("Splash.bmp")))
        file = graphicsFile("Splash.bmp");
    else
        file = graphicsFile("Splash.png");
    m.Load(file);
    if (m.PictureFile.empty()) {
        plat::Dialogs().ShowMessage("Error when loading Splash picture !");
    }
    m.ProgressShown = !m.ProgressDone;
    m.LabelsShown = true;
    // Turned off after a failed load as well, so the error message does not come back with each
    // tick.
    m.TimerOn = false;
    m.Draw();
}

bool TSplash::TimerEnabled() const {
    return impl_->TimerOn;
}
int32_t TSplash::Left() const {
    return impl_->Left;
}
int32_t TSplash::Top() const {
    return impl_->Top;
}
const std::string& TSplash::PictureFile() const {
    return impl_->PictureFile;
}
bool TSplash::LabelsVisible() const {
    return impl_->LabelsShown;
}
const std::string& TSplash::StatusLabel() const {
    return impl_->Status;
}
const std::string& TSplash::VersionLabel() const {
    return impl_->Version;
}
const std::string& TSplash::ContactLabel() const {
    return impl_->Contact;
}
const std::string& TSplash::LoadStatus() const {
    return impl_->LoadStatus;
}
bool TSplash::ProgressVisible() const {
    return impl_->ProgressShown;
}

// ---- Process-wide ---------------------------------------------------------------------------

TSplash* LoadingSplash() {
    return splashState().Loading;
}
void SetLoadingSplash(TSplash* splash) {
    splashState().Loading = splash;
}
bool ExitSplashFlag() {
    return splashState().ExitSplash;
}
void SetExitSplashFlag(bool on) {
    splashState().ExitSplash = on;
}

SDL_Surface* LoadSplashPicture(const std::string& file) {
    // Logs the reason and returns nullptr, so that each check below can refuse in one statement.
    auto refuse = [&](const std::string& why) -> SDL_Surface* {
        AddToLog({"TSplash.LoadPicture", "The picture is not shown:", file, why}, lsWarning,
                 loPadFirst, MainChannel);
        return nullptr;
    };
    // The checks run from cheap to costly: file size before reading, header before decoding. A
    // huge file is thus not read into memory, and huge dimensions do not lead to a huge
    // allocation. Both limits are inclusive: exactly 8192 pixels a side still passes.
    const int64_t size = plat::fileSize(file);
    if (size < 0) return refuse("it cannot be read");
    if (size > SplashPictureFileLimit)
        return refuse("its file holds " + std::to_string(size) + " bytes, more than " +
                      std::to_string(SplashPictureFileLimit));
    std::string bytes;
    if (!plat::readFile(file, bytes)) return refuse("it cannot be read");
    int64_t w = 0, h = 0;
    bool png = false;
    if (!PictureHeaderSize(bytes, w, h, png)) return refuse("it is no PNG or BMP picture");
    if (w < 1 || h < 1 || w > SplashPictureSideLimit || h > SplashPictureSideLimit)
        return refuse("its header gives " + std::to_string(w) + " x " + std::to_string(h) +
                      " pixels, more than " + std::to_string(SplashPictureSideLimit) +
                      " a side (or none)");
    SDL_Surface* s = DecodePicture(bytes, SplashPictureSideLimit);
    if (!s) return refuse("it does not decode");
    return s;
}

void ProcessSplashMessages(plat::front::TWindow* window) {
    if (window && window->IsOpen()) {
        plat::front::WindowEvent ev;
        // Empties the whole queue on each call. Keys that come while no loading splash is
        // registered are dropped.
        while (window->PollEvent(ev)) {
            using Kind = plat::front::WindowEvent::Kind;
            if (ev.kind == Kind::KeyDown) {
                if (TSplash* s = LoadingSplash()) s->FormKeyDown(ev.Key);
            } else if (ev.kind == Kind::Close || ev.kind == Kind::Terminate) {
                // Only noted, since the start-up is still under way in the caller; the loop goes
                // on with the remaining events.
                splashState().CloseRequested = true;
            }
        }
    }
    // Ticks once per call and after the keys, so a key that ends the timed picture can take effect
    // in the same call. This is also the timer's only drive: without calls to this function it
    // stands still.
    if (TSplash* s = LoadingSplash(); s && s->TimerEnabled()) s->LogoTimerTimer();
}

bool TakeSplashCloseRequest() {
    // Reads and clears in one step, so a second call gives false until a new request arrives.
    return std::exchange(splashState().CloseRequested, false);
}

bool RunExitSplash(plat::front::TWindow* window, const std::function<int32_t(int32_t)>& draw) {
    const std::string optFile = GlobVar().SettingsPath + "\\General.opt";
    // A negative count would draw with a negative bound: it counts as 0.
    const int32_t done = std::max(
        0, StrToIntSafe(TFileParser::ReadValue(optFile, "SplishDone", "", false), true, 0));
    if (done >= 999) return false;
    // The first time it always goes on. After that the chance falls with the count: at 3 the draw
    // is 1..3 and only a 1 goes on, and from 5 on it stays at one in five.
    if (done != 0 && (draw ? draw : PresentationDice)(std::min(5, done)) != 1) return false;
    if (GetImageWidth(LocStrings()[TLocStrings::ImgSplishScreen]) <= 10) return false;

    // The exit picture covers the one window where it stands.
    TSplash splash(window, true);
    splash.Show();
    splash.Repaint();
    // Without a window nothing shows and no key can come: no wait.
    const uint32_t start = plat::tickCount();
    while (window && window->IsOpen() && ExitSplashFlag() && plat::tickCount() - start < 6000) {
        plat::front::WindowEvent ev;
        // The wait is cut into slices of 50 ms so that the time limit is checked even when no
        // event comes.
        if (!window->WaitEvent(ev, 50)) continue;
        // Called directly because this splash is not registered as the loading splash, so
        // ProcessSplashMessages would not reach it.
        if (ev.kind == plat::front::WindowEvent::Kind::KeyDown) splash.FormKeyDown(ev.Key);
        // A termination signal ends the wait; the program ends next.
        if (ev.kind == plat::front::WindowEvent::Kind::Terminate) break;
    }
    // After a timeout or a termination signal the flag is still on, and the next TSplash built
    // would take the exit picture for its own.
    SetExitSplashFlag(false);
    // The count rises only for a splash that was run, not for a draw that failed, and it rises
    // however the wait ended.
    TFileParser::WriteValue(optFile, "SplishDone", std::to_string(done + 1), false);
    return true;
}
