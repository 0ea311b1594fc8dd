/*
 * Draws the program's first frame in a forked child and hands its pixels back through a pipe, so
 * the parent's own SDL state stays untouched. The child sets SDL's environment before video
 * starts, opens a borderless window, draws, and sends one flag byte, followed by the pixels only
 * on success. The parent reads in that same order, then reaps the child.
 */
#include "shell/WindowFrameRef.h"

#include <SDL.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/front/Window.h"
#include "shell/URenderer.h"

namespace windowref {

namespace {

// Draws the frame the program shows once it is loaded, through the
// renderer the frame tick calls, and presents it.
void drawEmptyFrame(plat::front::TWindow& window) {
    plat::front::SetMainWindow(&window);
    TRenderer renderer;
    renderer.RenderFrame();
    plat::front::SetMainWindow(nullptr);
}

// A pipe may deliver fewer bytes than asked, so it loops until size is used up; end of file or an
// error gives false.
bool readAll(int fd, void* data, size_t size) {
    auto* p = static_cast<uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

bool writeAll(int fd, const void* data, size_t size) {
    auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace

bool RenderEmptyFrame(int32_t width, int32_t height, xscreen::TShot& out) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::close(fds[0]);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        std::vector<uint32_t> pixels(size_t(width) * size_t(height));
        bool ok = plat::front::InitVideo();
        plat::front::TWindow window;
        plat::front::WindowSpec spec;
        spec.Width = width;
        spec.Height = height;
        spec.Borderless = true;
        ok = ok && window.Open(spec);
        if (ok) {
            drawEmptyFrame(window);
            ok = SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_XRGB8888,
                                      pixels.data(), width * 4) == 0;
        }
        const uint8_t flag = ok ? 1 : 0;
        writeAll(fds[1], &flag, 1);
        if (ok) writeAll(fds[1], pixels.data(), pixels.size() * 4);
        ::_exit(0);
    }
    ::close(fds[1]);
    uint8_t flag = 0;
    out.Width = width;
    out.Height = height;
    out.Pixels.assign(size_t(width) * size_t(height), 0);
    // Reading comes before waitpid: a frame is usually larger than a pipe holds, so a child waited
    // for first would block in its write for good.
    const bool ok = readAll(fds[0], &flag, 1) && flag == 1 &&
                    readAll(fds[0], out.Pixels.data(), out.Pixels.size() * 4);
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    // XRGB8888 leaves the top byte unused; masking it leaves plain 0xRRGGBB values to compare.
    for (uint32_t& p : out.Pixels) p &= 0xFFFFFF;
    return ok;
}

}  // namespace windowref
