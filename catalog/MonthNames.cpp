#include "catalog/MonthNames.h"

#include <cstdlib>
#include <ctime>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"

namespace {

bool IsPlainC(std::string_view name) {
    return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.") ||
           name.starts_with("POSIX.");
}

bool IsUtf8(std::string_view codeset) {
    return codeset == "UTF-8" || codeset == "utf-8" || codeset == "UTF8" || codeset == "utf8";
}

// Bytes of the locale's codeset as UTF-8; nothing when they do not convert.
std::optional<std::string> ToUtf8(const std::string& text, const char* codeset) {
    if (IsUtf8(codeset)) {
        return text;
    }
    iconv_t converter = iconv_open("UTF-8", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    std::string in = text;
    std::string out(in.size() * 4 + 4, '\0');
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1) || inLeft != 0) {
        return std::nullopt;
    }
    out.resize(out.size() - outLeft);
    return out;
}

// The month's name by the locale's rules: "%OB" is the stand-alone form ("Март", where "%B" gives
// the genitive "марта" of a date); C libraries without it leave the directive or nothing.
std::string FormatMonth(int monthIndex, locale_t locale) {
    std::tm tm{};
    tm.tm_year = 120;
    tm.tm_mon = monthIndex;
    tm.tm_mday = 1;
    char buffer[256];
    size_t length = strftime_l(buffer, sizeof buffer, "%OB", &tm, locale);
    std::string_view name(buffer, length);
    if (length == 0 || name.find('%') != std::string_view::npos) {
        length = strftime_l(buffer, sizeof buffer, "%B", &tm, locale);
    }
    return std::string(buffer, length);
}

} // namespace

MonthNames MonthNames::English() {
    MonthNames english;
    english.names = {"January", "February", "March",     "April",   "May",      "June",
                     "July",    "August",   "September", "October", "November", "December"};
    return english;
}

std::string MonthNames::EnvironmentLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            return value;
        }
    }
    return "";
}

MonthNames MonthNames::FromEnvironment() {
    return ForLocale(EnvironmentLocaleName());
}

MonthNames MonthNames::ForLocale(const std::string& name) {
    if (IsPlainC(name)) {
        return English();
    }
    // The codeset belongs to the character category, so both come from the one name.
    locale_t locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
    if (!locale) {
        Log::Info("month names in English: the locale " + name + " is not installed");
        return English();
    }
    MonthNames result;
    result.localeName = name;
    const char* codeset = nl_langinfo_l(CODESET, locale);
    for (int i = 0; i < 12; ++i) {
        std::optional<std::string> text = ToUtf8(FormatMonth(i, locale), codeset ? codeset : "");
        if (!text || text->empty()) {
            freelocale(locale);
            Log::Info("month names in English: the names of " + name + " do not convert to UTF-8");
            return English();
        }
        result.names[static_cast<size_t>(i)] = std::move(*text);
    }
    freelocale(locale);
    return result;
}

std::string MonthNames::Name(int month) const {
    if (month < 1 || month > 12) {
        return "";
    }
    return names[static_cast<size_t>(month - 1)];
}
