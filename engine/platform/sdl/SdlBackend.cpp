#include "engine/platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/platform/sdl/WindowPlacement.h"
#include "engine/storage/File.h"

namespace {
KeyCode ToShortcutKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_a:
        return KeyCode::A;
    case SDLK_c:
        return KeyCode::C;
    case SDLK_v:
        return KeyCode::V;
    case SDLK_x:
        return KeyCode::X;
    default:
        return KeyCode::None;
    }
}

bool IsEditingKey(KeyCode code) {
    return code == KeyCode::Left || code == KeyCode::Right || code == KeyCode::Home || code == KeyCode::End ||
           code == KeyCode::Backspace || code == KeyCode::Delete;
}

KeyCode ToKeyCode(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_AC_BACK: // the phone's back key
        return KeyCode::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_z:
        return KeyCode::Z;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    default:
        return KeyCode::None;
    }
}
} // namespace

Result<std::unique_ptr<SdlBackend>> SdlBackend::Create(const BackendConfig& config) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    // Touches are delivered as fingers; letting SDL copy them to the mouse would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Error{std::string("SDL video failed: ") + SDL_GetError()};
    }
    std::vector<DisplayArea> displays;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(i, &usable) == 0) {
            displays.push_back({usable.x, usable.y, usable.w, usable.h});
            Log::Info("display " + std::to_string(i) + ": usable " + std::to_string(usable.w) + "x" +
                      std::to_string(usable.h) + " at " + std::to_string(usable.x) + "," +
                      std::to_string(usable.y));
        }
    }
    std::optional<WindowGeometry> remembered;
    if (!config.sizeGiven && !config.placement.empty()) {
        remembered = WindowPlacement::Parse(config.placement);
        if (!remembered)
            Log::Info("the remembered window \"" + config.placement + "\" is not a window place; ignored");
    }
    std::optional<std::pair<int, int>> given;
    if (config.sizeGiven)
        given = std::make_pair(config.width, config.height);
    std::string why;
    WindowGeometry place = WindowPlacement::Choose(displays, remembered, given, &why);
    if (!why.empty())
        Log::Info(why);
    uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (place.maximized)
        flags |= SDL_WINDOW_MAXIMIZED;
    backend->window =
        SDL_CreateWindow(config.title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (!backend->window)
        return Error{std::string("cannot open a window: ") + SDL_GetError()};
    backend->normalX = place.x;
    backend->normalY = place.y;
    backend->normalWidth = place.width;
    backend->normalHeight = place.height;
    // Small enough for any use, large enough to find the window's edges again.
    SDL_SetWindowMinimumSize(backend->window, WindowPlacement::MIN_SIDE, WindowPlacement::MIN_SIDE);
    if (!config.iconPath.empty())
        backend->SetIcon(config.iconPath);
    backend->cursorFolder = config.cursorFolder;
    SDL_Renderer* renderer = nullptr;
    if (!config.softwareRenderer) {
        renderer =
            SDL_CreateRenderer(backend->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // An OpenGL that rasterizes on the processor draws the menus at several times the cost of
        // SDL's own software renderer (TINTARA_RENDERER=opengl keeps it). On X11 only: there a
        // window has one pixel a point either way, where SDL2's software renderer on a HiDPI
        // Wayland display would draw at half the display's pixels.
        const char* wanted = std::getenv("TINTARA_RENDERER");
        const char* driver = SDL_GetCurrentVideoDriver();
        if (renderer && driver && std::string(driver) == "x11" && IsSoftwareOpenGl(renderer) &&
            !(wanted && std::string(wanted) == "opengl")) {
            Log::Info("window: OpenGL rasterizes in software here; drawing with the software renderer");
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (!renderer) {
        // On X11 the software renderer draws into the window's own pixels (shared memory with the
        // X server), not into a texture that a GL context would copy to the window every frame.
        // Elsewhere SDL may have no such pixels to give.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && std::string(driver) == "x11")
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(backend->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer)
        return Error{std::string("cannot create a renderer: ") + SDL_GetError()};
    backend->AttachRenderer(renderer);
    backend->KeepFrames(true); // a change is drawn again only where it shows
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        backend->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    backend->wakeEvent = SDL_RegisterEvents(1);
    backend->UpdateSize();
    int winW = 0, winH = 0;
    SDL_GetWindowSize(backend->window, &winW, &winH);
    Log::Info(std::string("window on ") + SDL_GetCurrentVideoDriver() + ": " + std::to_string(winW) + "x" +
              std::to_string(winH) + " points, drawn at " + std::to_string(backend->width) + "x" +
              std::to_string(backend->height) + " pixels, " + std::to_string(backend->pixelsPerPoint) +
              " pixels a point, " + std::to_string(backend->GetDpi()) + " dpi");
    return backend;
}

SdlBackend::~SdlBackend() {
    ReleaseRenderer();
    if (handCursor)
        SDL_FreeCursor(handCursor);
    for (auto& [kind, drawn] : drawnCursors) {
        if (drawn)
            SDL_FreeCursor(drawn);
    }
    if (window)
        SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::UpdateSize() {
    int outW = 0, outH = 0, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(GetSdlRenderer(), &outW, &outH);
    SDL_GetWindowSize(window, &winW, &winH);
    width = outW > 0 ? outW : winW;
    height = outH > 0 ? outH : winH;
    const float before = pixelsPerPoint;
    pixelsPerPoint = winW > 0 ? static_cast<float>(width) / static_cast<float>(winW) : 1.0f;
    // A window moved to a display of another density (the first count is logged by Create).
    if (sized && before != pixelsPerPoint)
        Log::Info("the window is drawn at " + std::to_string(pixelsPerPoint) + " pixels a point now (" +
                  std::to_string(width) + "x" + std::to_string(height) + " pixels)");
    sized = winW > 0;
}

Vector2 SdlBackend::ToPixels(float windowX, float windowY) const {
    return {windowX * pixelsPerPoint, windowY * pixelsPerPoint};
}

int SdlBackend::FingerFor(int64_t touchFinger, bool create) {
    auto it = fingers.find(touchFinger);
    if (it != fingers.end())
        return it->second;
    if (!create)
        return -1;
    // The lowest free id, so a second finger is 2 whatever the device numbers it.
    int id = 1;
    for (bool taken = true; taken;) {
        taken = false;
        for (auto& [key, value] : fingers) {
            if (value == id) {
                taken = true;
                ++id;
            }
        }
    }
    fingers[touchFinger] = id;
    return id;
}

float SdlBackend::GetDpi() const {
    float diagonal = 0;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 && diagonal > 0) {
        return diagonal * pixelsPerPoint;
    }
    return 0;
}

void SdlBackend::PollInput(std::vector<PointerInput>& out, std::vector<KeyInput>& keys) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: // the last window closed, or SIGTERM or SIGINT (SDL's own handlers)
            if (!closeRequested)
                PushWindowEvent(WindowEvent::CloseRequested);
            closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window.event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID)
                break;
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            mouse = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up, 0, mouse,
                           button, 0});
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                break;
            mouse = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            out.push_back({PointerAction::Move, 0, mouse, 0, 0});
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID)
                break;
            float delta = e.wheel.preciseY;
            float sideways = e.wheel.preciseX;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                delta = -delta;
                sideways = -sideways;
            }
            // Shift turns the wheel sideways, as desktop programs do.
            if ((SDL_GetModState() & KMOD_SHIFT) != 0 && sideways == 0)
                std::swap(delta, sideways);
            out.push_back({PointerAction::Wheel, 0, mouse, 0, delta, sideways});
            break;
        }
        case SDL_KEYDOWN: {
            const bool control = (e.key.keysym.mod & KMOD_CTRL) != 0;
            const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            // F11 and Alt+Enter toggle full screen, once per press.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                  ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                                   (e.key.keysym.mod & KMOD_ALT) != 0))) {
                ToggleFullscreen();
                break;
            }
            KeyCode code = ToKeyCode(e.key.keysym.sym);
            // The letters of the edit shortcuts count only with Ctrl: typed, they arrive as text.
            if (control && code == KeyCode::None)
                code = ToShortcutKey(e.key.keysym.sym);
            // A held key repeats; one press must close one dialog, not a stack of them. Only the
            // caret and deleting keys repeat, as they do in any text field.
            if (e.key.repeat && !IsEditingKey(code))
                break;
            if (code != KeyCode::None)
                keys.push_back({code, control, shift});
            break;
        }
        case SDL_TEXTINPUT:
            keys.push_back(KeyInput::Typed(e.text.text));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = FingerFor(static_cast<int64_t>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
            if (id < 0)
                break;
            Vector2 at{e.tfinger.x * static_cast<float>(width), e.tfinger.y * static_cast<float>(height)};
            PointerAction action = e.type == SDL_FINGERDOWN ? PointerAction::Down
                                   : e.type == SDL_FINGERUP ? PointerAction::Up
                                                            : PointerAction::Move;
            out.push_back({action, id, at, 0, 0});
            if (e.type == SDL_FINGERUP)
                fingers.erase(static_cast<int64_t>(e.tfinger.fingerId));
            break;
        }
        default:
            if (e.type == wakeEvent)
                PushWindowEvent(WindowEvent::Activity);
            break;
        }
    }
    TakeQueued(out, keys);
}

void SdlBackend::HandleWindowEvent(uint8_t event) {
    switch (event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateSize();
        NoteNormalGeometry();
        PushWindowEvent(WindowEvent::Resized);
        break;
    case SDL_WINDOWEVENT_MOVED:
        NoteNormalGeometry();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        PushWindowEvent(WindowEvent::Hidden);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        UpdateSize();
        PushWindowEvent(WindowEvent::Shown);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        PushWindowEvent(WindowEvent::Exposed);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        PushWindowEvent(WindowEvent::FocusLost);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        PushWindowEvent(WindowEvent::FocusGained);
        break;
    default:
        break;
    }
}

void SdlBackend::NoteNormalGeometry() {
    // Full screen, and the moments after leaving it while the desktop's late size events arrive.
    if (fullscreen || SDL_GetTicks64() < ignoreGeometryUntil)
        return;
    uint32_t flags = SDL_GetWindowFlags(window);
    if (flags &
        (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP))
        return;
    SDL_GetWindowPosition(window, &normalX, &normalY);
    SDL_GetWindowSize(window, &normalWidth, &normalHeight);
}

std::string SdlBackend::GetPlacement() const {
    WindowGeometry g{normalX, normalY, normalWidth, normalHeight,
                     (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0};
    return WindowPlacement::Format(g);
}

void SdlBackend::ToggleFullscreen() {
    uint32_t flags = SDL_GetWindowFlags(window);
    bool full = (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    if (!full)
        maximizedBeforeFullscreen = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Info(std::string("full screen refused: ") + SDL_GetError());
        return;
    }
    fullscreen = !full;
    if (!fullscreen) {
        ignoreGeometryUntil = SDL_GetTicks64() + 1000;
        // SDL restores the normal size; a window that was maximized before is maximized again.
        if (maximizedBeforeFullscreen)
            SDL_MaximizeWindow(window);
    }
    UpdateSize();
    PushWindowEvent(WindowEvent::Resized);
}

bool SdlBackend::Resize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0 || newWidth > WindowPlacement::MAX_SIDE ||
        newHeight > WindowPlacement::MAX_SIDE)
        return false;
    SDL_SetWindowSize(window, newWidth, newHeight);
    UpdateSize();
    PushWindowEvent(WindowEvent::Resized);
    return true;
}

void SdlBackend::SetCursor(Cursor wanted) {
    if (wanted == cursor)
        return;
    cursor = wanted;
    SDL_Cursor* shown = nullptr;
    if (wanted == Cursor::Hand) {
        if (!handCursor)
            handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        shown = handCursor;
    } else if (wanted != Cursor::Arrow) {
        shown = DrawnCursor(wanted);
    }
    SDL_SetCursor(shown ? shown : SDL_GetDefaultCursor());
}

SDL_Cursor* SdlBackend::DrawnCursor(Cursor wanted) {
    if (auto it = drawnCursors.find(wanted); it != drawnCursors.end())
        return it->second;
    SDL_Cursor*& made = drawnCursors[wanted];
    const char* file = wanted == Cursor::Fill ? "fill.png" : "color-picker.png";
    auto image = Result<DecodedImage>(Error{"no cursor folder"});
    if (!cursorFolder.empty()) {
        try {
            const std::vector<uint8_t> bytes = File::ReadAllBytes(File::Combine(cursorFolder, file));
            image = ImageCodec::DecodePng(bytes.data(), bytes.size());
        } catch (const std::exception& e) {
            image = Error{e.what()};
        }
    }
    if (image) {
        // Rows from the top, as SDL reads a surface.
        std::vector<Color32> topDown(image->pixels.size());
        for (int y = 0; y < image->height; ++y) {
            std::copy_n(image->pixels.begin() +
                            static_cast<std::ptrdiff_t>(image->height - 1 - y) * image->width,
                        image->width, topDown.begin() + static_cast<std::ptrdiff_t>(y) * image->width);
        }
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            topDown.data(), image->width, image->height, 32, image->width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            // Both drawings click at their lower-left tip (the paint's drop, the dropper's point).
            made = SDL_CreateColorCursor(surface, image->width * 5 / 32, image->height * 27 / 32);
            SDL_FreeSurface(surface);
        }
    } else {
        Log::Info(std::string("pointer ") + file + " not drawn: " + image.error());
    }
    if (!made)
        made = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
    return made;
}

void SdlBackend::SetIcon(const std::string& path) {
    std::vector<uint8_t> bytes;
    try {
        bytes = File::ReadAllBytes(path);
    } catch (const std::exception& e) {
        Log::Info(std::string("no window icon: ") + e.what());
        return;
    }
    auto image = ImageCodec::DecodePng(bytes.data(), bytes.size());
    if (!image) {
        Log::Info("no window icon: " + image.error());
        return;
    }
    // Rows from the top, as SDL reads a surface.
    std::vector<Color32> topDown(image->pixels.size());
    for (int y = 0; y < image->height; ++y) {
        std::copy_n(image->pixels.begin() + static_cast<std::ptrdiff_t>(image->height - 1 - y) * image->width,
                    image->width, topDown.begin() + static_cast<std::ptrdiff_t>(y) * image->width);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), image->width, image->height, 32,
                                                              image->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void SdlBackend::WaitForEvents(double seconds) {
    int ms = static_cast<int>(std::clamp(seconds * 1000.0, 0.0, 60'000.0));
    // Leaves the event in the queue for PollInput.
    SDL_WaitEventTimeout(nullptr, ms);
}

void SdlBackend::Wake() {
    SDL_Event e{};
    e.type = wakeEvent;
    SDL_PushEvent(&e); // thread-safe
}

void SdlBackend::Present() {
    // A part copied to the window waits for no display: paced here, as without vsync.
    bool part = PresentPart();
    if (!part)
        SDL_RenderPresent(GetSdlRenderer());
    if (!vsync || part) {
        // Without vsync, hold about 60 frames a second instead of spinning a core.
        constexpr uint64_t FRAME_MS = 16;
        uint64_t now = SDL_GetTicks64();
        if (lastPresent != 0 && now - lastPresent < FRAME_MS)
            SDL_Delay(static_cast<uint32_t>(FRAME_MS - (now - lastPresent)));
        lastPresent = SDL_GetTicks64();
    }
}
