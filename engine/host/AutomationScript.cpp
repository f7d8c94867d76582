#include "engine/host/AutomationScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/storage/File.h"

namespace {

struct CommandShape {
    AutomationCommandKind kind;
    int minNumbers;
    int maxNumbers;
    enum { NONE, NAME, NAME_TEXT, FILE_NAME, KEY, TEXT } words;
};

const std::map<std::string, CommandShape>& CommandShapes() {
    using K = AutomationCommandKind;
    static const std::map<std::string, CommandShape> shapes{
        {"wait", {K::Wait, 1, 1, CommandShape::NONE}},
        {"frames", {K::Frames, 1, 1, CommandShape::NONE}},
        {"tap", {K::Tap, 2, 2, CommandShape::NONE}},
        {"press", {K::Press, 2, 2, CommandShape::NONE}},
        {"release", {K::Release, 2, 2, CommandShape::NONE}},
        {"drag", {K::Drag, 4, 5, CommandShape::NONE}},
        {"pinch", {K::Pinch, 4, 5, CommandShape::NONE}},
        {"wheel", {K::Wheel, 3, 4, CommandShape::NONE}},
        {"touch-down", {K::TouchDown, 3, 3, CommandShape::NONE}},
        {"touch-move", {K::TouchMove, 3, 3, CommandShape::NONE}},
        {"touch-up", {K::TouchUp, 3, 3, CommandShape::NONE}},
        {"click", {K::Click, 0, 0, CommandShape::NAME}},
        {"click-if", {K::ClickIf, 0, 0, CommandShape::NAME}},
        {"monkey", {K::Monkey, 1, 4, CommandShape::NONE}},
        {"expect-active", {K::ExpectActive, 0, 0, CommandShape::NAME}},
        {"wait-for", {K::WaitFor, 0, 0, CommandShape::NAME}},
        {"expect-text", {K::ExpectText, 0, 0, CommandShape::NAME_TEXT}},
        {"wait-shown", {K::WaitShown, 0, 0, CommandShape::NAME}},
        {"wait-file", {K::WaitFile, 0, 0, CommandShape::FILE_NAME}},
        {"screenshot", {K::Screenshot, 0, 0, CommandShape::FILE_NAME}},
        {"dump", {K::Dump, 0, 0, CommandShape::FILE_NAME}},
        {"key", {K::Key, 0, 0, CommandShape::KEY}},
        {"type", {K::Type, 0, 0, CommandShape::TEXT}},
        {"stats", {K::Stats, 0, 0, CommandShape::FILE_NAME}},
        {"stats-reset", {K::StatsReset, 0, 0, CommandShape::NONE}},
        {"deeplink", {K::DeepLink, 0, 0, CommandShape::FILE_NAME}},
        {"pause", {K::Pause, 0, 0, CommandShape::NONE}},
        {"resume", {K::Resume, 0, 0, CommandShape::NONE}},
        {"quit", {K::Quit, 0, 0, CommandShape::NONE}},
        {"resize", {K::Resize, 2, 2, CommandShape::NONE}},
        {"layout-check", {K::LayoutCheck, 0, 0, CommandShape::NONE}},
    };
    return shapes;
}

// Splits a line into tokens; false on an unterminated quote.
bool Tokenize(const std::string& line, std::vector<std::string>& tokens) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            break;
        std::string token;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    token += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    token += c;
                }
            }
            if (!closed)
                return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                token += line[i++];
        }
        tokens.push_back(token);
    }
    return true;
}

KeyCode ParseKey(const std::string& token) {
    static const std::map<std::string, KeyCode> keys{
        {"Escape", KeyCode::Escape}, {"Back", KeyCode::Back}, {"Return", KeyCode::Return},
        {"Z", KeyCode::Z},           {"Left", KeyCode::Left}, {"Right", KeyCode::Right},
        {"Home", KeyCode::Home},     {"End", KeyCode::End},   {"Backspace", KeyCode::Backspace},
        {"Delete", KeyCode::Delete}, {"A", KeyCode::A},       {"C", KeyCode::C},
        {"V", KeyCode::V},           {"X", KeyCode::X}};
    auto it = keys.find(token);
    return it == keys.end() ? KeyCode::None : it->second;
}

bool ParseNumber(const std::string& token, float& out) {
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::string Join(const std::vector<std::string>& tokens, size_t from) {
    std::string out;
    for (size_t i = from; i < tokens.size(); ++i) {
        if (i > from)
            out += ' ';
        out += tokens[i];
    }
    return out;
}

} // namespace

Result<AutomationScript> AutomationScript::Parse(const std::string& text) {
    AutomationScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        // A '#' starts a comment unless it is inside quotes.
        std::string line;
        bool quoted = false;
        for (size_t i = 0; i < raw.size(); ++i) {
            char c = raw[i];
            if (c == '\\' && quoted && i + 1 < raw.size()) {
                line += c;
                line += raw[++i];
                continue;
            }
            if (c == '"')
                quoted = !quoted;
            if (c == '#' && !quoted)
                break;
            line += c;
        }
        auto fail = [&](const std::string& why) {
            return Error{"line " + std::to_string(lineNumber) + ": " + why + ": " + raw};
        };
        std::vector<std::string> tokens;
        if (!Tokenize(line, tokens))
            return fail("unterminated quote");
        if (tokens.empty())
            continue;
        auto shape = CommandShapes().find(tokens[0]);
        if (shape == CommandShapes().end())
            return fail("unknown command '" + tokens[0] + "'");
        AutomationCommand command;
        command.kind = shape->second.kind;
        command.line = lineNumber;
        command.source = raw;
        size_t args = tokens.size() - 1;
        switch (shape->second.words) {
        case CommandShape::NONE: {
            if (static_cast<int>(args) < shape->second.minNumbers ||
                static_cast<int>(args) > shape->second.maxNumbers) {
                return fail("wrong number of arguments");
            }
            for (size_t i = 1; i < tokens.size(); ++i) {
                float value = 0;
                if (!ParseNumber(tokens[i], value))
                    return fail("not a number '" + tokens[i] + "'");
                command.numbers.push_back(value);
            }
            break;
        }
        case CommandShape::NAME:
            if (args == 0)
                return fail("missing name");
            command.name = Join(tokens, 1);
            break;
        case CommandShape::NAME_TEXT:
            if (args < 2)
                return fail("needs a name and a text");
            command.name = tokens[1];
            command.text = Join(tokens, 2);
            break;
        case CommandShape::FILE_NAME:
            if (args != 1)
                return fail("needs one file name");
            command.name = tokens[1];
            break;
        case CommandShape::KEY:
            if (args < 1 || args > 3)
                return fail("needs a key name and, optionally, ctrl and shift");
            for (size_t i = 2; i < tokens.size(); ++i) {
                if (tokens[i] == "ctrl" && !command.control)
                    command.control = true;
                else if (tokens[i] == "shift" && !command.shift)
                    command.shift = true;
                else
                    return fail("needs a key name and, optionally, ctrl and shift");
            }
            command.key = ParseKey(tokens[1]);
            if (command.key == KeyCode::None)
                return fail(
                    "unknown key '" + tokens[1] +
                    "' (Escape, Back, Return, Z, Left, Right, Home, End, Backspace, Delete, A, C, V, X)");
            // Shift extends a selection: it means something only with the caret keys.
            if (command.shift && command.key != KeyCode::Left && command.key != KeyCode::Right &&
                command.key != KeyCode::Home && command.key != KeyCode::End)
                return fail("shift goes only with Left, Right, Home or End");
            command.name = tokens[1];
            break;
        case CommandShape::TEXT:
            if (args == 0)
                return fail("needs a text");
            command.text = Join(tokens, 1);
            break;
        }
        using K = AutomationCommandKind;
        const auto& n = command.numbers;
        if ((command.kind == K::Wait && n[0] < 0) ||
            (command.kind == K::Frames && (n[0] < 0 || n[0] != std::floor(n[0])))) {
            return fail("needs a count of zero or more");
        }
        if ((command.kind == K::Wait && n[0] > MAX_WAIT_SECONDS) ||
            (command.kind == K::Frames && n[0] > MAX_WAIT_FRAMES)) {
            return fail("waits at most a day");
        }
        // The runner turns FRAMES into an int and queues one step per frame, so it is bounded.
        if ((command.kind == K::Drag || command.kind == K::Pinch) && n.size() == 5 &&
            (n[4] < 1 || n[4] > MAX_GESTURE_FRAMES || n[4] != std::floor(n[4]))) {
            return fail("FRAMES must be a whole number from 1 to " + std::to_string(MAX_GESTURE_FRAMES));
        }
        if ((command.kind == K::TouchDown || command.kind == K::TouchMove || command.kind == K::TouchUp) &&
            (n[0] < 0 || n[0] > MAX_FINGER_ID || n[0] != std::floor(n[0]))) {
            return fail("finger ID must be a whole number from 0 to " + std::to_string(MAX_FINGER_ID));
        }
        if (command.kind == K::Resize && std::any_of(n.begin(), n.end(), [](float v) {
                return v < MIN_SIZE || v > MAX_SIZE || v != std::floor(v);
            }))
            return fail("sizes must be whole numbers from " + std::to_string(MIN_SIZE) + " to " +
                        std::to_string(MAX_SIZE));
        // The monkey turns its numbers into a time, a seed and bounds: whole, positive, bounded.
        if (command.kind == K::Monkey &&
            (n[0] <= 0 || n[0] > MAX_WAIT_SECONDS || std::any_of(n.begin() + 1, n.end(), [](float v) {
                 return v < 0 || v > 4e9f || v != std::floor(v);
             })))
            return fail("needs SECONDS (up to a day) and whole SEED, MAX_FRAME_MS and MAX_RSS_MB");
        if (command.kind == K::Pinch && (n[2] < 0 || n[3] < 0))
            return fail("distances must not be negative");
        if (command.kind == K::Screenshot) {
            const std::string& f = command.name;
            if (f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0)
                return fail("screenshot file must end in .png");
        }
        script.list.push_back(std::move(command));
    }
    return script;
}

Result<AutomationScript> AutomationScript::Load(const std::string& path) {
    std::string text;
    try {
        // Capped: a device or pipe that never ends must not be read without limit.
        std::vector<uint8_t> bytes = File::ReadAllBytes(path, MAX_SCRIPT_BYTES);
        text.assign(bytes.begin(), bytes.end());
    } catch (const std::exception& e) {
        return Error{"cannot read script " + path + ": " + e.what()};
    }
    auto script = Parse(text);
    if (!script)
        return Error{path + ": " + script.error()};
    return script;
}
