#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/core/FrameRequest.h"
#include "engine/core/Time.h"

void Animator::AddState(const std::string& name, float duration, Apply apply, bool loop) {
    State& s = states[name];
    s.duration = duration;
    s.apply = std::move(apply);
    s.loop = loop;
}

void Animator::AddStateEndListener(const std::string& name, Callback callback) {
    states[name].endListeners.push_back(std::move(callback));
}

void Animator::AddStateEvent(const std::string& name, float t, Callback callback) {
    states[name].events.push_back({t, std::move(callback)});
}

void Animator::AddTransition(const std::string& from, const std::string& to, Condition condition) {
    transitions.push_back({from == "*" ? "" : from, to, std::move(condition)});
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints.find(name);
    return it == ints.end() ? 0 : it->second;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
}

bool Animator::Play(const std::string& name) {
    if (!states.count(name)) {
        return false;
    }
    Enter(name);
    return true;
}

void Animator::Enter(const std::string& name) {
    current = name;
    time = 0;
    ended = false;
    entered = true;
    justEntered = true;
    State& s = states[name];
    if (s.apply)
        s.apply(0);
    FireEvents(s, -1, 0);
}

float Animator::GetNormalizedTime() const {
    auto it = states.find(current);
    if (it == states.end())
        return 0;
    const State& s = it->second;
    if (s.duration <= 0)
        return 1;
    float t = time / s.duration;
    return s.loop ? t - std::floor(t) : std::min(t, 1.0f);
}

void Animator::FireEvents(State& state, float from, float to) {
    // The due ones are copied out first: a callback may add events or play another state. Most
    // steps have none due, and then nothing is copied.
    std::vector<Callback> due;
    for (const Event& e : state.events) {
        if (e.t > from && e.t <= to)
            due.push_back(e.callback);
    }
    for (const Callback& callback : due)
        callback();
}

void Animator::Step(float dt) {
    if (current.empty() && !defaultState.empty() && states.count(defaultState)) {
        Enter(defaultState);
    }
    for (auto& tr : transitions) {
        if ((tr.from.empty() || tr.from == current) && tr.to != current && states.count(tr.to) &&
            tr.condition && tr.condition(*this)) {
            Enter(tr.to);
            break;
        }
    }
    auto it = states.find(current);
    if (it == states.end() || ended) {
        return;
    }
    std::string name = current;
    State& s = it->second;
    // Playing: the frame loop must not sleep under it; an endless loop is a decoration, which rests
    // with the screen.
    if (s.loop)
        FrameRequest::RequestAmbientFrame();
    else
        FrameRequest::RequestFrame();
    float before = GetNormalizedTime();
    // A state entered this step starts from 0 and advances on the following steps, so a tween of
    // k frames shows t = 0, 1/k, ..., 1.
    if (justEntered) {
        justEntered = false;
        if (s.duration > 0)
            return;
    }
    time += dt;
    if (s.loop && s.duration > 0) {
        float t = GetNormalizedTime();
        if (s.apply)
            s.apply(t);
        if (t < before) {
            FireEvents(s, before, 1);
            FireEvents(s, -1, t);
        } else {
            FireEvents(s, before, t);
        }
        return;
    }
    float t = s.duration > 0 ? std::min(time / s.duration, 1.0f) : 1.0f;
    // Float sums of frame times fall short of the duration by rounding; a hair counts as done.
    if (s.duration > 0 && time >= s.duration - 1e-5f)
        t = 1;
    if (s.apply)
        s.apply(t);
    FireEvents(s, before, t);
    if (t >= 1 && current == name && !ended) {
        ended = true;
        auto listeners = s.endListeners;
        for (auto& l : listeners)
            l();
    }
}

void Animator::LateUpdate() {
    Step(Time::deltaTime);
}
