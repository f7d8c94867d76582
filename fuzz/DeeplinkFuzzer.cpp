// Any bytes as a link that opens the app, in both forms, and as a claimed-links file: a link is
// either ignored or gives a plain bonus name, and the bonus file's URL then stays under its base.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/DeeplinkParser.h"

namespace {
void Check(const std::optional<DeeplinkBonus>& bonus) {
    if (!bonus) {
        return;
    }
    if (!DeeplinkParser::IsSafeBonusName(bonus->name)) {
        std::abort();
    }
    const std::string base = "https://content.example/bonus";
    const std::string url = DeeplinkParser::BonusFileUrl(base, bonus->name);
    // Exactly one path segment below the base: no other folder, host or query can come of it.
    if (url.rfind(base + "/", 0) != 0 || url.find_first_of("/?#%@\\", base.size() + 1) != std::string::npos) {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(DeeplinkParser::ParseTintaraScheme(text, "tintara"));
    Check(DeeplinkParser::ParseHttpScheme(text));
    const auto ids = DeeplinkParser::ParseClaimedIds(text);
    if (DeeplinkParser::ParseClaimedIds(DeeplinkParser::JoinClaimedIds(ids)) != ids) {
        std::abort();
    }
    return 0;
}
