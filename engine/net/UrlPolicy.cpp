#include "engine/net/UrlPolicy.h"

#include <cctype>

UrlPolicy UrlPolicy::Local() {
    return UrlPolicy(true);
}

UrlPolicy UrlPolicy::Remote() {
    return UrlPolicy(false);
}

UrlPolicy UrlPolicy::ForOrigin(const std::string& originUrl) {
    return SchemeOf(originUrl) == "file" ? Local() : Remote();
}

std::string UrlPolicy::SchemeOf(const std::string& url) {
    // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ), then ':'
    std::string scheme;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (c == ':') {
            return scheme;
        }
        bool allowed =
            std::isalpha(u) || (!scheme.empty() && (std::isdigit(u) || c == '+' || c == '-' || c == '.'));
        if (!allowed) {
            return "";
        }
        scheme += static_cast<char>(std::tolower(u));
    }
    return "";
}

std::string UrlPolicy::Check(const std::string& url) const {
    std::string scheme = SchemeOf(url);
    if (scheme == "http" || scheme == "https" || (scheme == "file" && allowFile)) {
        return "";
    }
    if (scheme.empty()) {
        return "URL has no scheme: " + url;
    }
    if (scheme == "file") {
        return "file:// URLs are not allowed for a deployment served over the network: " + url;
    }
    return "URL scheme \"" + scheme + "\" is not allowed: " + url;
}

std::string UrlPolicy::GetProtocols() const {
    return allowFile ? "http,https,file" : "http,https";
}
