// Reads the two forms of a link that opens the app (the app's own scheme and the web form) into a
// bonus name and a link id, and the claimed-links file's text. Kept apart from the handler so the
// rules can be checked without a scene or a server.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DeeplinkBonus {
    std::string name; // bonus file name on the server, without ".json"
    int id = 0;       // link id
};

class DeeplinkParser {
public:
    // Far beyond any link we hand out; a longer one is not ours.
    static constexpr size_t MAX_LINK_LENGTH = 2048; // bytes
    // A bonus name is a plain file name; this keeps the request URL short.
    static constexpr size_t MAX_BONUS_NAME_LENGTH = 128; // bytes

    // "SCHEME://NAME?id=N&...": the first "id=N" piece counts. None when the link has no "?", no
    // name or no id, or when the id or the name is unusable.
    static std::optional<DeeplinkBonus> ParseTintaraScheme(std::string_view link, std::string_view scheme);
    // "PREFIX/anything?bonus=NAME&id=N": at least two query pieces, the last of a repeated key counts.
    static std::optional<DeeplinkBonus> ParseHttpScheme(std::string_view link);

    // A decimal 32-bit integer with an optional sign, nothing else around it.
    static bool ParseLinkId(std::string_view text, int& id);
    // Letters, digits, "-" and "_" only: joined into the request URL it can change neither the
    // host nor the path.
    static bool IsSafeBonusName(std::string_view name);
    // base, one "/" (none added when base ends with one), the name and ".json".
    static std::string BonusFileUrl(const std::string& base, const std::string& name);

    // The claimed-links file: ids separated by ","; pieces that are not integers are skipped.
    static std::vector<int> ParseClaimedIds(std::string_view text);
    static std::string JoinClaimedIds(const std::vector<int>& ids);
};
