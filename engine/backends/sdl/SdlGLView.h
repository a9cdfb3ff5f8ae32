// The desktop window: an SDL window and renderer behind the engine's view, and its input.
#pragma once

#include "engine/director/GLView.h"

#include <functional>
#include <unordered_map>

struct SDL_Window;
union SDL_Event;

namespace eng::sdl {

class SdlRenderer;

// What the window hears that is not a touch; the host decides what each one means.
struct WindowHandlers {
    std::function<void()> onQuit;
    std::function<void()> onBack; // Escape, a phone's back key
    std::function<void()> onEnterBackground;
    std::function<void()> onEnterForeground;
    // Any key pressed (before what the key itself does), for a host that wants to know the
    // player is there.
    std::function<void()> onKeyDown;
};

class SdlGLView : public GLView {
public:
    // Opens a high-DPI window of width × height points and its renderer, and gives the
    // Director the renderer. None when there is no display: the reason goes to `whyNot` when
    // one is given (the caller says it in its own words), else to the log. SDL's offscreen and
    // dummy drivers count as no display unless SDL_VIDEODRIVER asks for them: a window nobody
    // can see is not what a player asked for.
    static RefPtr<SdlGLView> create(int width, int height, const std::string& title,
                                    std::string* whyNot = nullptr);

    // Reads every waiting event: mouse and touch go to the Director's touch dispatch, the rest
    // to the handlers. The frame loop calls it at the start of each frame, so a touch is
    // handled and drawn in the same frame. True when there was any.
    bool pollEvents(const WindowHandlers& handlers);
    // Sleeps until an event waits to be read or the time is up; true when one waits.
    static bool waitForEvent(double seconds);
    // Ends a waitForEvent from any thread.
    static void wakeFromAnyThread();

    bool windowShouldClose() override { return closeRequested_; }
    void setFullscreen(bool fullscreen) override;
    bool isFullscreen() const override;
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }

    SDL_Window* getWindow() const { return window_; }
    SdlRenderer* getRenderer() const { return renderer_; }

    SdlGLView(SDL_Window* window, int pixelWidth, int pixelHeight, const std::string& title);

protected:
    ~SdlGLView() override;

private:
    void handleEvent(const SDL_Event& event, const WindowHandlers& handlers);
    int touchIdFor(long long fingerId);

    SDL_Window* window_ = nullptr;
    SdlRenderer* renderer_ = nullptr; // owned by the Director
    bool closeRequested_ = false;
    bool minimised_ = false;
    bool mouseDown_ = false;
    std::unordered_map<long long, int> fingerIds_;
    int nextFingerId_ = 1;
};

} // namespace eng::sdl
