// A small state machine of code-written tweens. Each state has a duration and a function of the
// normalised time t (0..1); transitions fire on the named int, bool and float parameters; a state
// that reaches its end calls its end listeners once. Stepped in the late phase.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Animator : public Component {
public:
    using Apply = std::function<void(float t)>;
    using Condition = std::function<bool(const Animator&)>;
    using Callback = std::function<void()>;

    // Adds or replaces a state. duration in seconds (0: applies t = 1 at once); a looping state
    // starts over at its end and never ends.
    void AddState(const std::string& name, float duration, Apply apply, bool loop = false);
    // Runs once each time the state reaches its end (t = 1).
    void AddStateEndListener(const std::string& name, Callback callback);
    // Runs once each time the state passes normalised time t (0 fires on entry).
    void AddStateEvent(const std::string& name, float t, Callback callback);
    // from "" (or "*") means any state; a transition never fires into the state already playing.
    // Transitions are checked in the order they were added, once per step, before time advances.
    void AddTransition(const std::string& from, const std::string& to, Condition condition);
    // The state the animator starts in (entered on the first step if nothing else was played).
    void SetDefaultState(const std::string& name) { defaultState = name; }

    void SetInteger(const std::string& name, int value) { ints[name] = value; }
    void SetBool(const std::string& name, bool value) { bools[name] = value; }
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    // Missing parameters read as 0 / false.
    int GetInteger(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;

    // Enters the state from its start (even when it is playing); false for an unknown state.
    bool Play(const std::string& name);
    bool HasState(const std::string& name) const { return states.count(name) > 0; }
    const std::string& GetCurrentStateName() const { return current; }
    // 0..1 within the current state (loops: within the current round).
    float GetNormalizedTime() const;
    bool IsInState(const std::string& name) const { return current == name; }
    bool HasEnded() const { return ended; }

    // Advances by dt seconds; LateUpdate calls it with the frame time.
    void Step(float dt);
    void LateUpdate() override;

private:
    struct Event {
        float t;
        Callback callback;
    };
    struct State {
        float duration = 0;
        Apply apply;
        bool loop = false;
        std::vector<Callback> endListeners;
        std::vector<Event> events;
    };
    struct Transition {
        std::string from, to;
        Condition condition;
    };
    void Enter(const std::string& name);
    void FireEvents(State& state, float from, float to);

    std::map<std::string, State> states;
    std::vector<Transition> transitions;
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    std::map<std::string, float> floats;
    std::string defaultState;
    std::string current;
    float time = 0; // seconds in the current state
    bool ended = false;
    bool entered = false; // current was entered and its t = 0 applied
    bool justEntered = false;
};
