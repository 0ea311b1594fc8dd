/*
 * Turns cursor files into pictures and keeps them in numbered slots, from which SDL cursors are
 * made. LoadCursorFile reads a file, DecodeCursorFile checks the directory, picks one image and
 * hands its bytes to the PNG or bitmap decoder, and the picture goes into the slot. A slot's
 * picture outlives its SDL cursor: ReleaseSdlCursors drops only the cursors before video ends, and
 * ShowCursorSlot makes one anew from the picture when needed. The slots share one TCursorSlots
 * object, created on first use, which also records what is on show.
 */
#include "platform/front/CursorFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstring>
#include <memory>

#include "foundation/UProfiler.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/front/Window.h"

namespace plat::front {
namespace {

// Nothing here checks the range: at and at + 1 must lie inside b. The casts to unsigned char keep
// bytes from 0x80 up from being sign-extended.
uint16_t le16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 (static_cast<unsigned char>(b[at + 1]) << 8));
}

uint32_t le32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(le16(b, at)) | (static_cast<uint32_t>(le16(b, at + 2)) << 16);
}

// PNG stores its numbers high byte first: 00 00 00 20 reads as 32.
uint32_t be32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

constexpr std::string_view PngSignature("\x89PNG\r\n\x1a\n", 8);

// A PNG payload: its header's size is checked before the picture is
// decoded, so a hostile one never makes the decoder allocate much.
bool decodePngCursor(std::string_view payload, TCursorImage& image, std::string& why) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (payload.size() < 33 || payload.substr(12, 4) != "IHDR") {
        why = "truncated PNG image";
        return false;
    }
    const uint32_t w = be32(payload, 16), h = be32(payload, 20);
    if (w == 0 || h == 0 || w > MaxCursorSide || h > MaxCursorSide) {
        why = "PNG image size out of range";
        return false;
    }
    // SDL reads straight from the payload without a copy. IMG_LoadPNG_RW leaves the stream open,
    // so it is closed here whether or not decoding worked.
    SDL_RWops* rw = SDL_RWFromConstMem(payload.data(), static_cast<int>(payload.size()));
    if (!rw) {
        why = "PNG image unreadable";
        return false;
    }
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) {
        why = std::string("PNG image unreadable: ") + IMG_GetError();
        return false;
    }
    // A PNG may decode to a palette or another channel order; after this conversion each pixel is
    // one 0xAARRGGBB number, as TCursorImage holds it.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb || argb->w != static_cast<int>(w) || argb->h != static_cast<int>(h)) {
        if (argb) SDL_FreeSurface(argb);
        why = "PNG image unreadable";
        return false;
    }
    image.Width = argb->w;
    image.Height = argb->h;
    image.Pixels.resize(static_cast<size_t>(image.Width) * image.Height);
    SDL_LockSurface(argb);
    // Copied row by row, because the surface's pitch may be wider than Width * 4 bytes.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(
            &image.Pixels[static_cast<size_t>(y) * image.Width],
            static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
            static_cast<size_t>(image.Width) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

// A device-independent bitmap without its file header: the info header,
// the palette (up to 8 bits a pixel), the colour rows and the 1-bit
// transparency mask, both bottom up, rows padded to 4 bytes. The header's
// height counts both.
bool decodeBitmapCursor(std::string_view payload, TCursorImage& image, std::string& why) {
    if (payload.size() < 40) {
        why = "truncated bitmap header";
        return false;
    }
    const uint32_t headerSize = le32(payload, 0);
    const auto width = static_cast<int32_t>(le32(payload, 4));
    const auto doubleHeight = static_cast<int32_t>(le32(payload, 8));
    const uint16_t bits = le16(payload, 14);
    const uint32_t compression = le32(payload, 16);
    const uint32_t colorsUsed = le32(payload, 32);
    if (headerSize < 40 || headerSize > payload.size()) {
        why = "bitmap header size out of range";
        return false;
    }
    // The height covers picture and mask, so a 32-pixel cursor states 64, and an odd value cannot
    // be halved. A negative height (rows top down) is refused too.
    if (width < 1 || width > MaxCursorSide || doubleHeight < 2 ||
        doubleHeight > 2 * MaxCursorSide || doubleHeight % 2 != 0) {
        why = "bitmap size out of range";
        return false;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
        why = "bitmap colour depth not supported";
        return false;
    }
    if (compression != 0) {
        why = "compressed bitmap not supported";
        return false;
    }
    const int32_t height = doubleHeight / 2;
    // A colour count of 0 stands for the full palette, 16 entries at 4 bits. At 24 and 32 bits no
    // palette is counted.
    const uint64_t paletteCount =
        bits <= 8 ? (colorsUsed == 0 ? (1u << bits) : static_cast<uint64_t>(colorsUsed)) : 0;
    if (bits <= 8 && paletteCount > (1u << bits)) {
        why = "bitmap palette out of range";
        return false;
    }
    // Rows round up to whole 32-bit words: 10 pixels at 24 bits are 240 bits, so (240 + 31) / 32 *
    // 4 = 32 bytes.
    const uint64_t colorStride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
    const uint64_t maskStride = ((static_cast<uint64_t>(width) + 31) / 32) * 4;
    const uint64_t paletteAt = headerSize;
    const uint64_t colorAt = paletteAt + paletteCount * 4;
    const uint64_t maskAt = colorAt + colorStride * height;
    const uint64_t end = maskAt + maskStride * height;
    // This one check covers the pixel, palette and mask reads below. A 32 x 32 picture at 8 bits
    // with a 40-byte header needs 40 + 1024 of palette + 1024 of colours + 128 of mask = 2216
    // bytes. The sums are 64-bit and their factors bounded above, so they cannot wrap.
    if (end > payload.size()) {
        why = "bitmap data truncated";
        return false;
    }
    image.Width = width;
    image.Height = height;
    image.Pixels.assign(static_cast<size_t>(width) * height, 0);
    bool anyAlpha = false;
    for (int32_t row = 0; row < height; ++row) {
        // The last stored row is the top one, so row 0 reads at height - 1.
        const size_t colorRow = colorAt + colorStride * (height - 1 - row);
        for (int32_t x = 0; x < width; ++x) {
            uint32_t argb = 0;
            if (bits == 32) {
                argb = le32(payload, colorRow + static_cast<size_t>(x) * 4);
                // One non-zero alpha byte is enough to make the picture keep its own alpha and
                // ignore the mask.
                if (argb >> 24) anyAlpha = true;
            } else if (bits == 24) {
                const size_t p = colorRow + static_cast<size_t>(x) * 3;
                argb = static_cast<unsigned char>(payload[p]) |
                       (static_cast<unsigned char>(payload[p + 1]) << 8) |
                       (static_cast<unsigned char>(payload[p + 2]) << 16);
            } else {
                const uint64_t bitPos = static_cast<uint64_t>(x) * bits;
                const auto byte = static_cast<unsigned char>(payload[colorRow + bitPos / 8]);
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 gives bitPos 12:
                // byte 1, shift 8 - 4 - 4 = 0, the low half.
                const unsigned shift = 8 - bits - static_cast<unsigned>(bitPos % 8);
                const uint32_t index = (byte >> shift) & ((1u << bits) - 1);
                // An index past a shortened palette stays black. The entry's fourth byte is masked
                // off, as it is no alpha.
                if (index < paletteCount)
                    argb = le32(payload, paletteAt + static_cast<size_t>(index) * 4) & 0xFFFFFFu;
            }
            image.Pixels[static_cast<size_t>(row) * width + x] = argb;
        }
    }
    // Pictures without an alpha channel take their transparency from the
    // mask (a set bit is transparent). A pixel the mask leaves to invert the
    // screen has no equal here: it shows black.
    if (!anyAlpha) {
        for (int32_t row = 0; row < height; ++row) {
            const size_t maskRow = maskAt + maskStride * (height - 1 - row);
            for (int32_t x = 0; x < width; ++x) {
                const auto byte = static_cast<unsigned char>(payload[maskRow + x / 8]);
                const bool transparent = (byte >> (7 - x % 8)) & 1;
                uint32_t& px = image.Pixels[static_cast<size_t>(row) * width + x];
                px = transparent ? 0 : (0xFF000000u | (px & 0xFFFFFFu));
            }
        }
    }
    return true;
}

// The slots: each a decoded picture and, while video is up, SDL's cursor
// made from it.
struct TCursorSlot {
    std::unique_ptr<TCursorImage> Image;
    SDL_Cursor* Cursor = nullptr;
};

struct TCursorSlots {
    std::array<TCursorSlot, MaxCursorSlots> Slots;
    // The slot on show, HourglassCursor for the busy cursor, or -1 for the default.
    int32_t Shown = -1;
    // The system's busy cursor, made when first shown.
    SDL_Cursor* Busy = nullptr;
    ~TCursorSlots() { releaseAll(); }
    void releaseAll() {
        // SDL frees its cursors itself when its video ends.
        const bool video = SDL_WasInit(SDL_INIT_VIDEO) != 0;
        for (TCursorSlot& s : Slots) {
            if (s.Cursor && video) SDL_FreeCursor(s.Cursor);
            s.Cursor = nullptr;
        }
        if (Busy && video) SDL_FreeCursor(Busy);
        Busy = nullptr;
    }
};

// With make false the result is null until something first needed the slots, so asking or freeing
// creates nothing.
TCursorSlots* cursorSlots(bool make) {
    auto& slot = plat::GlobalSlot<TCursorSlots>();
    if (!slot && make) slot = std::make_unique<TCursorSlots>();
    return slot.get();
}

bool validSlot(int32_t slot) {
    return slot >= 0 && slot < MaxCursorSlots;
}

// Null when SDL refuses; the slot then keeps its picture and ShowCursorSlot tries again.
SDL_Cursor* makeSdlCursor(const TCursorImage& image) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, image.Width, image.Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_LockSurface(surface);
    for (int32_t y = 0; y < image.Height; ++y)
        std::memcpy(
            static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
            &image.Pixels[static_cast<size_t>(y) * image.Width],
            static_cast<size_t>(image.Width) * 4);
    SDL_UnlockSurface(surface);
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.HotX, image.HotY);
    SDL_FreeSurface(surface);
    return cursor;
}

void logRefused(const std::string& path, const std::string& why) {
    AddToLog({"LoadCursorFile", "Invalid cursor file:", path, why}, lsError, loPadFirst,
             MainChannel);
}

}  // namespace

bool DecodeCursorFile(std::string_view bytes, TCursorImage& image, std::string& why) {
    image = TCursorImage{};
    if (bytes.size() > MaxCursorFileBytes) {
        why = "file too large";
        return false;
    }
    if (bytes.size() < 6 || le16(bytes, 0) != 0 || le16(bytes, 2) != 2) {
        why = "not a cursor file";
        return false;
    }
    const uint16_t count = le16(bytes, 4);
    // The directory is 6 bytes plus 16 for each entry, so a file with 3 images must have at least
    // 54.
    if (count == 0 || 6 + static_cast<size_t>(count) * 16 > bytes.size()) {
        why = "cursor directory out of range";
        return false;
    }
    // The image nearest to 32 pixels wide; the first of equals.
    size_t best = 0;
    int bestDistance = 1 << 30;
    for (size_t i = 0; i < count; ++i) {
        // The width is one byte, so 0 stands for 256. Widths of 48 and 16 are both 16 away from
        // 32; the strict comparison keeps the earlier.
        const int w = static_cast<unsigned char>(bytes[6 + i * 16]);
        const int distance = std::abs((w == 0 ? 256 : w) - 32);
        if (distance < bestDistance) best = i, bestDistance = distance;
    }
    const size_t entry = 6 + best * 16;
    const uint16_t hotX = le16(bytes, entry + 4), hotY = le16(bytes, entry + 6);
    const uint64_t length = le32(bytes, entry + 8), offset = le32(bytes, entry + 12);
    // Both are 64-bit, so offset + length cannot wrap past the check, and an image may not overlap
    // the directory.
    if (length == 0 || offset < 6 + static_cast<uint64_t>(count) * 16 ||
        offset + length > bytes.size()) {
        why = "image outside the file";
        return false;
    }
    const std::string_view payload = bytes.substr(offset, length);
    const bool decoded = payload.substr(0, 8) == PngSignature
                             ? decodePngCursor(payload, image, why)
                             : decodeBitmapCursor(payload, image, why);
    if (!decoded) {
        image = TCursorImage{};
        return false;
    }
    // Checked against the decoded size, since the directory's width only served the choice. A
    // refusal empties image again.
    if (hotX >= image.Width || hotY >= image.Height) {
        image = TCursorImage{};
        why = "hotspot outside the image";
        return false;
    }
    image.HotX = hotX;
    image.HotY = hotY;
    return true;
}

void ReleaseSdlCursors() {
    TCursorSlots* slots = cursorSlots(false);
    if (!slots) return;
    // The default goes up first, so that no cursor is freed while on show.
    if (slots->Shown != -1 && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetCursor(SDL_GetDefaultCursor());
    slots->releaseAll();
}

bool LoadCursorFile(int32_t slot, const std::string& path) {
    if (!validSlot(slot)) return false;
    std::string bytes;
    const std::string real = plat::resolvePath(path);
    // The size is asked first, so that an oversized file is not read into memory.
    if (plat::fileSize(real) > static_cast<int64_t>(MaxCursorFileBytes)) {
        logRefused(path, "file too large");
        return false;
    }
    if (!plat::readFile(real, bytes)) return false;
    auto image = std::make_unique<TCursorImage>();
    std::string why;
    if (!DecodeCursorFile(bytes, *image, why)) {
        logRefused(path, why);
        return false;
    }
    // A display that has no cursors of its own (the offscreen one) keeps
    // the picture for a display that has.
    SDL_Cursor* cursor = VideoInitialised() ? makeSdlCursor(*image) : nullptr;
    // Only now, with the new picture decoded, is the old one dropped: a failed load leaves the
    // slot as it was.
    ClearCursorSlot(slot);
    TCursorSlot& s = cursorSlots(true)->Slots[static_cast<size_t>(slot)];
    s.Image = std::move(image);
    s.Cursor = cursor;
    return true;
}

void ClearCursorSlot(int32_t slot) {
    TCursorSlots* slots = cursorSlots(false);
    if (!slots || !validSlot(slot)) return;
    TCursorSlot& s = slots->Slots[static_cast<size_t>(slot)];
    if (slots->Shown == slot && VideoInitialised()) SDL_SetCursor(SDL_GetDefaultCursor());
    if (s.Cursor && VideoInitialised()) SDL_FreeCursor(s.Cursor);
    s.Cursor = nullptr;
    s.Image.reset();
}

bool HasCursor(int32_t slot) {
    TCursorSlots* slots = cursorSlots(false);
    // The picture counts, not the SDL cursor, so a slot loaded without video has one too.
    return slots && validSlot(slot) && slots->Slots[static_cast<size_t>(slot)].Image != nullptr;
}

void ShowCursorSlot(int32_t slot) {
    if (!VideoInitialised()) return;
    TCursorSlots* slots = cursorSlots(true);
    if (slot == HourglassCursor) {
        if (!slots->Busy) slots->Busy = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
        SDL_SetCursor(slots->Busy ? slots->Busy : SDL_GetDefaultCursor());
        slots->Shown = HourglassCursor;
        return;
    }
    SDL_Cursor* cursor = nullptr;
    if (validSlot(slot)) {
        TCursorSlot& s = slots->Slots[static_cast<size_t>(slot)];
        // Made late for slots loaded without video or emptied of their cursor by
        // ReleaseSdlCursors.
        if (s.Image && !s.Cursor) s.Cursor = makeSdlCursor(*s.Image);
        cursor = s.Cursor;
    }
    SDL_SetCursor(cursor ? cursor : SDL_GetDefaultCursor());
    slots->Shown = cursor ? slot : -1;
}

int32_t ShownCursorSlot() {
    const TCursorSlots* slots = cursorSlots(false);
    return slots ? slots->Shown : -1;
}

void FreeCursors() {
    TCursorSlots* slots = cursorSlots(false);
    if (!slots) return;
    // Runs before Shown is reset, because it reads Shown to tell whether the default cursor must
    // be put back.
    ReleaseSdlCursors();
    for (TCursorSlot& s : slots->Slots) s.Image.reset();
    slots->Shown = -1;
}

}  // namespace plat::front
