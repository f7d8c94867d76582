#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <locale.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "catalog/Clock.h"
#include "catalog/MonthNames.h"
#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// glibc's newlocale keeps the copy of LOCPATH it splits, a few bytes a call; only these tests set
// LOCPATH, so what they allocate meanwhile is not counted as leaked.
struct IgnoreLocpathCopies {
#if defined(__SANITIZE_ADDRESS__)
    IgnoreLocpathCopies() {
        __lsan_disable();
    }
    ~IgnoreLocpathCopies() {
        __lsan_enable();
    }
#endif
};

const char* const ENVIRONMENT[] = {"LC_ALL", "LC_TIME", "LANG", "LOCPATH"};

// Two languages that the machine may not have: built once into a private folder with localedef
// (it reads the locale sources on the machine, no network). Russian shows that a header gets the
// stand-alone name, not the genitive of a date; the Latin-1 German one that names arrive as UTF-8.
class MonthNamesLocales : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::filesystem::temp_directory_path() / ("month_names_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        for (const auto& [source, charmap, name] :
             {std::tuple{"de_DE", "UTF-8", "de_DE.UTF-8"}, std::tuple{"ru_RU", "UTF-8", "ru_RU.UTF-8"},
              std::tuple{"de_DE", "ISO-8859-1", "de_DE.ISO-8859-1"}}) {
            std::string command = std::string("localedef -i ") + source + " -f " + charmap + " " +
                                  (folder / name).string() + " >/dev/null 2>&1";
            (void)std::system(command.c_str());
        }
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder); }

    void SetUp() override {
        for (const char* variable : ENVIRONMENT) {
            const char* value = std::getenv(variable);
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(variable);
        }
        setenv("LOCPATH", folder.c_str(), 1);
        Log::SetSink([](Log::Level, const std::string&) {});
    }
    void TearDown() override {
        for (size_t i = 0; i < std::size(ENVIRONMENT); ++i) {
            if (saved[i]) {
                setenv(ENVIRONMENT[i], saved[i]->c_str(), 1);
            } else {
                unsetenv(ENVIRONMENT[i]);
            }
        }
        Clock::UseEnvironmentMonthNames();
        Log::SetSink(nullptr);
    }

    // Whether the locale loads here (generated above, or installed on the machine).
    static bool Have(const char* name) {
        locale_t locale = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(0));
        if (locale) {
            freelocale(locale);
        }
        return locale != static_cast<locale_t>(0);
    }

    static inline std::filesystem::path folder;
    IgnoreLocpathCopies ignoreLocpathCopies;
    std::vector<std::optional<std::string>> saved;
};

} // namespace

TEST(MonthNames, EnglishNamesAndNothingOutsideTheYear) {
    MonthNames english = MonthNames::English();
    EXPECT_EQ(english.Name(1), "January");
    EXPECT_EQ(english.Name(3), "March");
    EXPECT_EQ(english.Name(12), "December");
    for (int month : {0, -1, 13, 1000}) {
        EXPECT_EQ(english.Name(month), "") << month;
    }
}

TEST_F(MonthNamesLocales, EnglishWithoutAUsableLocale) {
    struct Case {
        const char* variable;
        const char* value;
    } cases[] = {
        {nullptr, nullptr},
        {"LANG", ""},
        {"LANG", "C"},
        {"LANG", "POSIX"},
        {"LANG", "C.UTF-8"},
        {"LC_ALL", "C.utf8"},
        {"LANG", "xx_NOWHERE.UTF-8"},
        {"LC_TIME", "@@bad"},
    };
    for (const Case& c : cases) {
        unsetenv("LC_ALL");
        unsetenv("LC_TIME");
        unsetenv("LANG");
        if (c.variable) {
            setenv(c.variable, c.value, 1);
        }
        Clock::UseEnvironmentMonthNames();
        EXPECT_EQ(Clock::MonthName(3), "March") << (c.value ? c.value : "(none)");
        EXPECT_EQ(Clock::MonthName(13), "") << (c.value ? c.value : "(none)");
    }
}

TEST_F(MonthNamesLocales, NamesInTheUsersLanguage) {
    if (!Have("de_DE.UTF-8") || !Have("ru_RU.UTF-8")) {
        GTEST_SKIP() << "localedef could not build de_DE.UTF-8 and ru_RU.UTF-8 here";
    }
    MonthNames german = MonthNames::ForLocale("de_DE.UTF-8");
    EXPECT_EQ(german.GetLocaleName(), "de_DE.UTF-8");
    EXPECT_EQ(german.Name(3), "März");
    EXPECT_EQ(german.Name(12), "Dezember");
    MonthNames russian = MonthNames::ForLocale("ru_RU.UTF-8");
    EXPECT_EQ(russian.Name(3), "Март"); // stand-alone, not the genitive "марта" of a date
    EXPECT_EQ(russian.Name(5), "Май");
    EXPECT_EQ(russian.Name(0), "");
}

TEST_F(MonthNamesLocales, ClockFollowsTheEnvironmentInItsOrder) {
    if (!Have("de_DE.UTF-8") || !Have("ru_RU.UTF-8")) {
        GTEST_SKIP() << "localedef could not build de_DE.UTF-8 and ru_RU.UTF-8 here";
    }
    setenv("LANG", "de_DE.UTF-8", 1);
    Clock::UseEnvironmentMonthNames();
    EXPECT_EQ(Clock::MonthName(3), "März");

    // LC_TIME decides over LANG, LC_ALL over both.
    setenv("LC_TIME", "ru_RU.UTF-8", 1);
    Clock::UseEnvironmentMonthNames();
    EXPECT_EQ(Clock::MonthName(3), "Март");
    setenv("LC_ALL", "C", 1);
    Clock::UseEnvironmentMonthNames();
    EXPECT_EQ(Clock::MonthName(3), "March");

    // The names are read once; a pinned set stays until the environment is asked again.
    Clock::SetMonthNames(MonthNames::ForLocale("de_DE.UTF-8"));
    EXPECT_EQ(Clock::MonthName(10), "Oktober");
}

TEST_F(MonthNamesLocales, NamesOfAnotherCodesetArriveAsUtf8) {
    if (!Have("de_DE.ISO-8859-1")) {
        GTEST_SKIP() << "localedef could not build de_DE.ISO-8859-1 here";
    }
    EXPECT_EQ(MonthNames::ForLocale("de_DE.ISO-8859-1").Name(3), "M\xC3\xA4rz");
}
