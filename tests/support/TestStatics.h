// The one reset point for the static state tests share: every static the program gives a home,
// listed once in ResetAll by layer (engine, catalog, coloring, view, services, menu), and the data
// folder (one of the test process's own, with the settings store read afresh).
// Every test binary starts each test from these values, so fixtures set only what they need.
#pragma once

class TestStatics {
public:
    TestStatics() = delete;

    // Everything back to its value at process start (the frame time on the virtual clock).
    static void ResetAll();
    // Registers the environment that resets before the first test and after the last, and the
    // listener that resets before every test. Called by the tests' main.
    static void Install();
};
