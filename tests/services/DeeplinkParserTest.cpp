// The two link forms, the bonus name rule and the claimed-links text, without a scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/DeeplinkParser.h"

namespace {

struct LinkCase {
    const char* what;
    std::string link;
    std::optional<std::string> name; // none: the link is ignored
    int id = 0;
};

void Expect(const LinkCase& c, const std::optional<DeeplinkBonus>& got) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(got.has_value(), c.name.has_value()) << c.link;
    if (got) {
        EXPECT_EQ(got->name, *c.name);
        EXPECT_EQ(got->id, c.id);
    }
}

} // namespace

TEST(DeeplinkParser, CustomSchemeLinks) {
    const std::vector<LinkCase> cases{
        {"name and id", "tintara://summer?id=5", "summer", 5},
        {"other parameters around the id", "tintara://summer?from=mail&id=12&x=1", "summer", 12},
        {"the first id counts", "tintara://summer?id=3&id=4", "summer", 3},
        {"a piece with two = is not the id", "tintara://summer?id=1=2&id=9", "summer", 9},
        {"every ? is dropped from the query", "tintara://summer??id=6?", "summer", 6},
        {"white space around the query", "tintara://summer? id=7 ", "summer", 7},
        {"trailing white space", "tintara://summer?id=7 \n", "summer", 7},
        {"negative id", "tintara://summer?id=-2", "summer", -2},
        {"largest 32-bit id", "tintara://summer?id=2147483647", "summer", 2147483647},
        {"no ?", "tintara://summer", std::nullopt},
        {"no id", "tintara://summer?bonus=x", std::nullopt},
        {"empty id", "tintara://summer?id=", std::nullopt},
        {"empty name", "tintara://?id=5", std::nullopt},
        {"id not a number", "tintara://summer?id=abc", std::nullopt},
        {"id beyond 32 bits", "tintara://summer?id=2147483648", std::nullopt},
        {"id with a fraction", "tintara://summer?id=5.0", std::nullopt},
        {"id in hex", "tintara://summer?id=0x5", std::nullopt},
        {"name with a path", "tintara://../secret?id=5", std::nullopt},
        {"name with a slash", "tintara://summer/?id=5", std::nullopt},
        {"name with a percent-escape", "tintara://%2e%2e?id=5", std::nullopt},
        {"name with a host change", "tintara://@evil.example?id=5", std::nullopt},
        {"name with bytes that are not UTF-8", "tintara://sum\xff\xfe?id=5", std::nullopt},
        {"name with dashes and underscores", "tintara://winter-2027_b?id=8", "winter-2027_b", 8},
        {"very long link", "tintara://" + std::string(3000, 'a') + "?id=5", std::nullopt},
    };
    for (const auto& c : cases)
        Expect(c, DeeplinkParser::ParseTintaraScheme(c.link, "tintara"));
}

TEST(DeeplinkParser, WebLinks) {
    const std::string web = "https://tintara.example/link";
    const std::vector<LinkCase> cases{
        {"bonus then id", web + "?bonus=summer&id=5", "summer", 5},
        {"id then bonus", web + "/any/path?id=5&bonus=summer", "summer", 5},
        {"only the id", web + "?id=5", std::nullopt},
        {"only the bonus", web + "?bonus=summer&x=1", std::nullopt},
        {"a repeated key: the last counts", web + "?bonus=a&id=1&bonus=b&id=2", "b", 2},
        {"empty values", web + "?bonus=&id=", std::nullopt},
        {"an id beyond 32 bits", web + "?bonus=summer&id=99999999999", std::nullopt},
        {"an id that is no number", web + "?bonus=summer&id=abc", std::nullopt},
        {"a name that leaves the folder", web + "?bonus=../x&id=5", std::nullopt},
        {"a name with an escape", web + "?bonus=x%2Fy&id=5", std::nullopt},
        {"no ?", web + "/summer/5", std::nullopt},
    };
    for (const auto& c : cases)
        Expect(c, DeeplinkParser::ParseHttpScheme(c.link));
}

TEST(DeeplinkParser, BonusFileUrlJoinsWithOneSlash) {
    EXPECT_EQ(DeeplinkParser::BonusFileUrl("http://h/bonus", "summer"), "http://h/bonus/summer.json");
    EXPECT_EQ(DeeplinkParser::BonusFileUrl("http://h/bonus/", "summer"), "http://h/bonus/summer.json");
}

TEST(DeeplinkParser, ClaimedIdsSkipWhatIsNotAnInteger) {
    EXPECT_EQ(DeeplinkParser::ParseClaimedIds("12,7,3"), (std::vector<int>{12, 7, 3}));
    EXPECT_EQ(DeeplinkParser::ParseClaimedIds("12,,x,7\n"), (std::vector<int>{12, 7}));
    EXPECT_TRUE(DeeplinkParser::ParseClaimedIds("").empty());
    EXPECT_EQ(DeeplinkParser::JoinClaimedIds({7, 3}), "7,3");
    EXPECT_EQ(DeeplinkParser::JoinClaimedIds({}), "");
}
