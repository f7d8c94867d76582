#include "app/AppOptions.h"

#include <charconv>

namespace {
bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    auto number = [](const std::string& part, int& out) {
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc() && ptr == part.data() + part.size() && out >= 16 && out <= 8192;
    };
    return number(text.substr(0, x), w) && number(text.substr(x + 1), h);
}
// A number within [low, high], the whole text.
bool ParseNumber(const std::string& text, float low, float high, float& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out >= low && out <= high;
}
} // namespace

const char* AppOptions::Usage() {
    return "usage: tintara [--headless] [--script FILE] [--out DIR] [--size WxH] [--data DIR] "
           "[--config FILE] [--software-render] [--dpi N] [--pixel-ratio R] [--scene NAME] [--now "
           "\"yyyy/MM/dd HH:mm:ss\"] [--help] [LINK]\n"
           "scenes (--scene NAME):\n"
           "  library           the app: the main menu of the --config catalog and the coloring screen\n"
           "  demo              one picture on a canvas\n"
           "  gestures          tool: the zoom view's gesture counters\n"
           "  test              tool: region numbers over the numbered sample picture, kept in place while "
           "zooming\n"
           "  test-game         tool: color number buttons; a tap highlights that color's regions\n"
           "  test-compression  tool: the numbered sample's packaged files and their sizes\n"
           "  generator         tool: the region texture generator (PAINTDATA.txt in, MAP.png out)\n";
}

bool AppOptions::IsScene(const std::string& name) {
    for (const char* scene : SCENES) {
        if (name == scene)
            return true;
    }
    return false;
}

Result<AppOptions> AppOptions::Parse(const std::vector<std::string>& args) {
    AppOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return !out.empty();
        };
        std::string size;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--software-render") {
            options.softwareRenderer = true;
        } else if (arg == "--script") {
            if (!value(options.scriptPath))
                return Error{"--script needs a file"};
        } else if (arg == "--out") {
            if (!value(options.outFolder))
                return Error{"--out needs a folder"};
        } else if (arg == "--config") {
            if (!value(options.configPath))
                return Error{"--config needs a file"};
        } else if (arg == "--scene") {
            if (!value(options.scene) || !IsScene(options.scene))
                return Error{"--scene needs one of the scenes --help lists"};
        } else if (arg == "--data") {
            if (!value(options.dataFolder))
                return Error{"--data needs a folder"};
        } else if (arg == "--now") {
            std::string text;
            auto time = value(text) ? Clock::ParseDateTime(text) : Result<Clock::TimePoint>(Error{""});
            if (!time)
                return Error{"--now needs a local time \"yyyy/MM/dd HH:mm:ss\""};
            options.now = time.value();
        } else if (arg == "--dpi") {
            std::string text;
            if (!value(text) || !ParseNumber(text, 20, 2000, options.dpi))
                return Error{"--dpi needs pixels per inch, 20 to 2000"};
        } else if (arg == "--pixel-ratio") {
            std::string text;
            if (!value(text) || !ParseNumber(text, 1, 4, options.pixelRatio))
                return Error{"--pixel-ratio needs frame pixels per window point, 1 to 4"};
        } else if (arg == "--size") {
            if (!value(size) || !ParseSize(size, options.width, options.height)) {
                return Error{"--size needs WIDTHxHEIGHT, each 16 to 8192"};
            }
            options.sizeGiven = true;
        } else if (!arg.empty() && arg[0] != '-' && options.links.size() < MAX_LINKS) {
            // A link that opens the app ("SCHEME://NAME?id=N" or a web link), as a browser passes it.
            options.links.push_back(arg);
        } else {
            return Error{"unknown argument: " + arg};
        }
    }
    return options;
}
