// What the frame loop needs to know to sleep while nothing moves: a component that polls, moves or
// waits asks for the next frame, or for one at a later time; a worker thread wakes the loop when
// it finishes. The host runs frames only while something asked (or input arrived), and draws only
// when the drawn picture changed. Headless runs step every frame whatever was asked.
#pragma once

#include <functional>

class FrameRequest {
public:
    // The next frame must run: something polls, moves, or counts frames.
    static void RequestFrame();
    // An endless decoration (a twinkle, a pulse) would like the next frame: granted while the user
    // is about, and whenever frames run anyway; at rest it waits, so a still screen costs nothing.
    static void RequestAmbientFrame();
    // A frame must run no later than this many seconds from now (a timer: a toast's end, a page advance).
    static void WakeIn(float seconds);
    // Thread-safe: ends the host's sleep at once (a worker's result is ready).
    static void Wake();

    struct Pending {
        bool frame = false;   // the next frame must run
        bool ambient = false; // a decoration would like it
        float wakeIn = -1;  // seconds until a frame must run; < 0: no timer
    };
    // The host, once per frame: what was asked since the last call.
    static Pending Take();
    // The host: how Wake reaches its sleep (thread-safe); empty to forget it.
    static void SetWaker(std::function<void()> waker);
};
