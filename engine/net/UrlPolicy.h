// Which URL schemes requests may use. A document fetched over http(s) may name any URL; were
// file:// among them, a server could make the app read the user's local files. So a deployment
// served over http(s) allows http(s) only, and file:// is allowed only when the deployment is local.
#pragma once

#include <string>

class UrlPolicy {
public:
    // file://, http:// and https://: a deployment read from local files (tests, the bundled catalog).
    static UrlPolicy Local();
    // http:// and https:// only.
    static UrlPolicy Remote();
    // The policy of a deployment whose documents come from `originUrl`: Local for a file:// origin,
    // Remote for any other.
    static UrlPolicy ForOrigin(const std::string& originUrl);

    // "" when `url` may be requested, else why not (for the request's error text).
    std::string Check(const std::string& url) const;
    bool Allows(const std::string& url) const { return Check(url).empty(); }
    bool IsLocal() const { return allowFile; }
    // The schemes in the form curl's protocol lists take: "http,https" or "http,https,file".
    std::string GetProtocols() const;

    // The scheme of `url` in lower case, "" when it has none.
    static std::string SchemeOf(const std::string& url);

private:
    explicit UrlPolicy(bool allowFile) : allowFile(allowFile) {}
    bool allowFile;
};
