#include "engine/platform/sdl/SdlBackend.h"

#include <SDL.h>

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
    backend->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       config.width, config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!backend->window)
        return Error{std::string("cannot open a window: ") + SDL_GetError()};
    SDL_SetWindowMinimumSize(backend->window, 160, 240);
    SDL_Renderer* renderer = nullptr;
    if (!config.softwareRenderer) {
        renderer =
            SDL_CreateRenderer(backend->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!renderer) {
        renderer = SDL_CreateRenderer(backend->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer)
        return Error{std::string("cannot create a renderer: ") + SDL_GetError()};
    backend->AttachRenderer(renderer);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        backend->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    backend->UpdateSize();
    return backend;
}

SdlBackend::~SdlBackend() {
    ReleaseRenderer();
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
    pixelsPerPoint = winW > 0 ? static_cast<float>(width) / static_cast<float>(winW) : 1.0f;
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
        case SDL_QUIT:
            closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                UpdateSize();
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
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                delta = -delta;
            out.push_back({PointerAction::Wheel, 0, mouse, 0, delta});
            break;
        }
        case SDL_KEYDOWN: {
            const bool control = (e.key.keysym.mod & KMOD_CTRL) != 0;
            const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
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
            break;
        }
    }
    TakeQueued(out, keys);
}

void SdlBackend::Present() {
    SDL_RenderPresent(GetSdlRenderer());
    if (!vsync) {
        // Without vsync, hold about 60 frames a second instead of spinning a core.
        constexpr uint64_t FRAME_MS = 16;
        uint64_t now = SDL_GetTicks64();
        if (lastPresent != 0 && now - lastPresent < FRAME_MS)
            SDL_Delay(static_cast<uint32_t>(FRAME_MS - (now - lastPresent)));
        lastPresent = SDL_GetTicks64();
    }
}
