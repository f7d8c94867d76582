#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "engine/storage/JsonFieldTable.h"

namespace {

struct Leaf {
    int value = 0;
};
struct Sample {
    int count = -1;
    bool on = false;
    std::string name = "default";
    std::vector<int> numbers;
    std::optional<std::vector<int>> tags;
    std::optional<std::vector<int>> extra;
    std::vector<std::shared_ptr<Leaf>> leaves;
};

constexpr JsonFieldTable LEAF_FIELDS{"leaf", JsonInts::Whole, JsonField{"value", &Leaf::value}};
constexpr JsonFieldTable SAMPLE_FIELDS{
    "sample",
    JsonInts::Whole,
    JsonField{"count", &Sample::count},
    JsonField{"on", &Sample::on},
    JsonField{"name", &Sample::name},
    JsonField{"numbers", &Sample::numbers},
    JsonField{"tags", &Sample::tags, JsonAbsent::EmptyArray},
    JsonField{"extra", &Sample::extra},
    JsonField{"leaves", &Sample::leaves},
};

void from_json(const OrderedJson& j, Leaf& v) {
    LEAF_FIELDS.Read(j, v);
}
void to_json(OrderedJson& j, const Leaf& v) {
    LEAF_FIELDS.Write(j, v);
}
void from_json(const OrderedJson& j, Sample& v) {
    SAMPLE_FIELDS.Read(j, v);
}
void to_json(OrderedJson& j, const Sample& v) {
    SAMPLE_FIELDS.Write(j, v);
}

TEST(JsonFieldTable, WritesInTableOrderAndReadsBackWhatItWrote) {
    Sample sample;
    sample.leaves = {std::make_shared<Leaf>(Leaf{4}), nullptr};
    std::string text = JsonReader::Write(sample);
    // No list of tags is written as an empty list, no extra as null; the null leaf is left out.
    EXPECT_EQ(text, R"({"count":-1,"on":false,"name":"default","numbers":[],"tags":[],"extra":null,)"
                    R"("leaves":[{"value":4}]})");

    auto back = JsonReader::Parse<Sample>(
        R"({"leaves":[{"value":9}],"name":"n","unknown":{"x":[1]},"tags":null,"extra":[2],"count":3,"on":true})");
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->count, 3);
    EXPECT_TRUE(back->on);
    EXPECT_EQ(back->name, "n");
    EXPECT_FALSE(back->tags.has_value());
    EXPECT_EQ(back->extra, (std::vector<int>{2}));
    ASSERT_EQ(back->leaves.size(), 1u);
    EXPECT_EQ(back->leaves[0]->value, 9);
    EXPECT_EQ(JsonReader::Write(JsonReader::Parse<Sample>(JsonReader::Write(*back)).value()),
              JsonReader::Write(*back));

    // Missing keys and nulls keep the defaults.
    auto sparse = JsonReader::Parse<Sample>(R"({"name":null,"count":null})");
    ASSERT_TRUE(sparse.ok());
    EXPECT_EQ(sparse->name, "default");
    EXPECT_EQ(sparse->count, -1);
}

TEST(JsonFieldTable, WrongShapesAreErrors) {
    for (const char* text :
         {"[]", "7", R"({"on":1})", R"({"name":5})", R"({"numbers":{}})", R"({"numbers":[null]})",
          R"({"leaves":[null]})", R"({"leaves":[7]})", R"({"tags":"x"})"}) {
        EXPECT_FALSE(JsonReader::Parse<Sample>(text).ok()) << text;
    }
}

TEST(JsonReader, IntFieldsByEachPolicy) {
    struct Case {
        const char* number;
        std::optional<int> whole;       // nothing: refused
        std::optional<int> cutFraction; // nothing: refused
    } cases[] = {
        {"7", 7, 7},
        {"-7", -7, -7},
        {"7.0", std::nullopt, 7},
        {"7.9", std::nullopt, 7},
        {"-7.9", std::nullopt, -7},
        {"2147483647", INT_MAX, INT_MAX},
        {"-2147483648", INT_MIN, INT_MIN},
        {"2147483647.5", std::nullopt, INT_MAX},
        {"2147483648", std::nullopt, std::nullopt},
        {"-2147483649", std::nullopt, std::nullopt},
        {"18446744073709551615", std::nullopt, std::nullopt},
        {"1e300", std::nullopt, std::nullopt},
        {"\"7\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"[7]", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto value = OrderedJson::parse(c.number);
        for (JsonInts ints : {JsonInts::Whole, JsonInts::CutFraction}) {
            const auto& expected = ints == JsonInts::Whole ? c.whole : c.cutFraction;
            int out = 12345;
            try {
                JsonReader::ReadValue(value, out, ints, "n");
                EXPECT_EQ(std::optional<int>(out), expected) << c.number;
            } catch (const JsonFormatError& e) {
                EXPECT_FALSE(expected.has_value()) << c.number << ": " << e.what();
                EXPECT_NE(std::string(e.what()).find("\"n\""), std::string::npos) << e.what();
            }
        }
    }
}

TEST(JsonReader, DeepDocumentsAreRefusedBeforeParsing) {
    std::string deep = std::string(1 << 20, '[') + std::string(1 << 20, ']');
    std::string deepObject;
    for (int i = 0; i < 100; ++i) {
        deepObject += R"({"a":)";
    }
    deepObject += "1" + std::string(100, '}');
    for (const std::string& text : {deep, deepObject, "\xEF\xBB\xBF" + deep}) {
        auto doc = JsonReader::ParseText(text);
        ASSERT_FALSE(doc.ok());
        EXPECT_NE(doc.error().find("nests too deep"), std::string::npos) << doc.error();
    }
    std::string limit = std::string(JsonReader::MAX_DEPTH, '[') + std::string(JsonReader::MAX_DEPTH, ']');
    EXPECT_TRUE(JsonReader::ParseText(limit).ok());
    EXPECT_FALSE(JsonReader::ParseText("[" + limit + "]").ok());
    // Brackets inside strings, escaped quotes included, are text.
    EXPECT_TRUE(JsonReader::ParseText(R"(["\")" + std::string(500, '[') + R"("])").ok());
    EXPECT_TRUE(JsonReader::ParseText("\xEF\xBB\xBF{\"a\":1}").ok());
}

} // namespace
