#include "services/DeeplinkParser.h"

#include <charconv>
#include <cstdint>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Splits at every separator; empty pieces are kept, as the link's own split keeps them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        pieces.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    return pieces;
}

// A name and an id text that both came from outside: usable only when both pass.
std::optional<DeeplinkBonus> Checked(std::string_view name, std::string_view idText) {
    DeeplinkBonus bonus;
    if (name.empty() || idText.empty() || !DeeplinkParser::ParseLinkId(idText, bonus.id) ||
        !DeeplinkParser::IsSafeBonusName(name)) {
        return std::nullopt;
    }
    bonus.name = std::string(name);
    return bonus;
}

// The query of a link: the text from its first "?" on with every "?" removed, trimmed.
std::string QueryText(std::string_view link, size_t question) {
    std::string query;
    for (char c : link.substr(question)) {
        if (c != '?')
            query += c;
    }
    return std::string(Trim(query));
}

} // namespace

std::optional<DeeplinkBonus> DeeplinkParser::ParseTintaraScheme(std::string_view link,
                                                                std::string_view scheme) {
    if (link.size() > MAX_LINK_LENGTH)
        return std::nullopt;
    size_t question = link.find('?');
    if (question == std::string_view::npos)
        return std::nullopt;
    const std::string query = QueryText(link, question);
    std::string name(link.substr(0, question));
    if (!scheme.empty()) {
        const std::string prefix = std::string(scheme) + "://";
        for (size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at))
            name.erase(at, prefix.size());
    }
    std::string_view idText;
    bool found = false;
    for (std::string_view piece : Split(query, '&')) {
        auto parts = Split(piece, '=');
        if (parts.size() == 2 && parts[0] == "id") {
            idText = parts[1];
            found = true;
            break;
        }
    }
    if (!found)
        return std::nullopt;
    return Checked(name, idText);
}

std::optional<DeeplinkBonus> DeeplinkParser::ParseHttpScheme(std::string_view link) {
    if (link.size() > MAX_LINK_LENGTH)
        return std::nullopt;
    size_t question = link.find('?');
    if (question == std::string_view::npos)
        return std::nullopt;
    const std::string query = QueryText(link, question);
    auto pieces = Split(query, '&');
    if (pieces.size() < 2)
        return std::nullopt;
    std::string_view name;
    std::string_view idText;
    for (std::string_view piece : pieces) {
        auto parts = Split(piece, '=');
        if (parts.size() != 2)
            continue;
        if (parts[0] == "bonus")
            name = parts[1];
        else if (parts[0] == "id")
            idText = parts[1];
    }
    return Checked(name, idText);
}

bool DeeplinkParser::ParseLinkId(std::string_view text, int& id) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return false;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    id = value;
    return true;
}

bool DeeplinkParser::IsSafeBonusName(std::string_view name) {
    if (name.empty() || name.size() > MAX_BONUS_NAME_LENGTH)
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

std::string DeeplinkParser::BonusFileUrl(const std::string& base, const std::string& name) {
    std::string url = base;
    if (url.empty() || url.back() != '/')
        url += '/';
    return url + name + ".json";
}

std::vector<int> DeeplinkParser::ParseClaimedIds(std::string_view text) {
    std::vector<int> ids;
    for (std::string_view piece : Split(text, ',')) {
        int id = 0;
        if (ParseLinkId(Trim(piece), id))
            ids.push_back(id);
    }
    return ids;
}

std::string DeeplinkParser::JoinClaimedIds(const std::vector<int>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i)
            text += ',';
        text += std::to_string(ids[i]);
    }
    return text;
}
