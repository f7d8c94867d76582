/*
 * Walks one frame's window events in order and turns them into pause, focus and quit calls on the
 * engine, with three flags that filter out repeats such as a second Hidden in a row. Closing is
 * final: events after it, in the same list or a later call, are ignored.
 */
#include "engine/host/AppLifecycle.h"

#include <algorithm>

#include "engine/scene/Engine.h"

void AppLifecycle::Pause() {
    engine.SendApplicationPause(true);
    paused = true;
}

void AppLifecycle::Apply(const std::vector<WindowEvent>& events) {
    if (closed)
        return;
    for (size_t i = 0; i < events.size(); ++i) {
        // Looks only past event i: FocusLost followed by Hidden sends the pause alone, and in the
        // reverse order the paused flag already silences the focus call.
        auto later = [&](WindowEvent event) {
            return std::find(events.begin() + i + 1, events.end(), event) != events.end();
        };
        switch (events[i]) {
        case WindowEvent::CloseRequested:
            // Stored again even when paused: a fill that ended while hidden is kept too.
            Pause();
            closed = true;
            engine.RequestQuit();
            return;
        case WindowEvent::Hidden:
            if (!hidden) {
                hidden = true;
                if (!paused)
                    Pause();
            }
            break;
        case WindowEvent::Shown:
            if (hidden) {
                hidden = false;
                // Hidden and Shown in one list still send both calls, pause then resume.
                if (paused) {
                    paused = false;
                    engine.SendApplicationPause(false);
                }
            }
            break;
        case WindowEvent::FocusLost:
            // A minimize or close in the same breath stores anyway; storing twice costs a frame.
            if (!paused && !later(WindowEvent::Hidden) && !later(WindowEvent::CloseRequested))
                engine.SendApplicationFocus(false);
            break;
        case WindowEvent::FocusGained:
            if (!paused)
                engine.SendApplicationFocus(true);
            break;
        case WindowEvent::Exposed:
        case WindowEvent::Resized:
        case WindowEvent::Activity:
            break;
        }
    }
}
