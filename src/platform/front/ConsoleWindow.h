// A small second top-level window for typed commands: a caption, a
// read-only output box with a vertical scroll bar and a one-line edit box.
// It sees its keys before the edit box does (key preview). Its events come
// through the main window's pump, which hands it those of its own window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Renderer;
struct SDL_Window;

namespace plat::front {

class TConsoleWindow {
public:
    // The client area and its two boxes, in pixels.
    static constexpr int32_t ClientWidth = 492, ClientHeight = 279;
    static constexpr int32_t OutputHeight = 242;
    static constexpr int32_t EditLeft = 0, EditTop = 248, EditWidth = 482, EditHeight = 21;
    static constexpr int32_t ScrollBarWidth = 16;

    // Key preview: every key-down of the window, before the edit box; a
    // handler that sets the key to 0 swallows it.
    std::function<void(int32_t& key)> OnKeyDown;
    // Enter in the edit box: the line as typed (the box is emptied after).
    std::function<void(const std::string& line)> OnLine;
    // The title bar's close button; without a handler the window hides.
    std::function<void()> OnClose;

    TConsoleWindow();
    ~TConsoleWindow();
    TConsoleWindow(const TConsoleWindow&) = delete;
    TConsoleWindow& operator=(const TConsoleWindow&) = delete;

    // Creates the window hidden, centred on the screen, and takes its
    // events from the main pump; false with a log line.
    bool Open(const std::string& caption);
    void Close();
    bool IsOpen() const;

    void Show();
    void Hide();
    bool IsVisible() const;
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    // The output box's lines; the box scrolls to the last one.
    void SetLines(const std::vector<std::string>& lines);
    const std::string& EditText() const;
    void SetEditText(const std::string& text);
    // A font for the texts (a TrueType file); without one only the boxes
    // are drawn.
    bool LoadFont(const std::string& path, int32_t pointSize);

    void ClientSize(int32_t& width, int32_t& height) const;
    SDL_Window* Handle() const;
    SDL_Renderer* Renderer() const;
    // Draws the window and shows it.
    void Paint();

    // One SDL event: true when it was this window's own (and taken here).
    bool Take(const SDL_Event& e);
    // A key-down of this window as the key handlers name it.
    void KeyDown(int32_t key);
    // A typed character (a byte in the language's code page).
    void Char(char c);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The second window whose events the main pump hands over (nullptr none).
TConsoleWindow* SecondaryWindow();
void SetSecondaryWindow(TConsoleWindow* window);

}  // namespace plat::front
