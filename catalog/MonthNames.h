// Full month names ("MMMM") in the user's language, for the daily list's month headers and the daily
// page's title. Taken from the time locale of the environment; English where there is none.
#pragma once

#include <array>
#include <string>

class MonthNames {
public:
    // English, the names of the "C" locale and of every locale that cannot be loaded.
    static MonthNames English();
    // The names of the environment's time locale: LC_ALL, else LC_TIME, else LANG. English when
    // none is set, when it is "C" or "POSIX" (with any codeset), or when it is not installed.
    static MonthNames FromEnvironment();
    // The names of a named locale ("de_DE.UTF-8"), as UTF-8 whatever the locale's own codeset.
    static MonthNames ForLocale(const std::string& localeName);
    // The locale name the environment asks for, "" when none.
    static std::string EnvironmentLocaleName();

    // The stand-alone name of month 1..12 (nominative where a language has cases); "" for any other
    // number, since month numbers come from downloaded records.
    std::string Name(int month) const;
    // The locale the names came from; "C" for English.
    const std::string& GetLocaleName() const { return localeName; }

private:
    MonthNames() = default;

    std::array<std::string, 12> names;
    std::string localeName = "C";
};
