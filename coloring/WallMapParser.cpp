#include "coloring/WallMapParser.h"

#include <cstring>

#include "coloring/WallSetBuilder.h"

bool WallMapParser::ReadKey(std::string_view& key) {
    if (!Expect('"')) {
        return false;
    }
    const char* start = p;
    while (p < end && *p != '"') {
        if (*p == '\\') {
            return false; // escaped keys are left to the general path
        }
        ++p;
    }
    if (p >= end) {
        return false;
    }
    key = std::string_view(start, static_cast<size_t>(p - start));
    ++p;
    return Expect(':');
}

bool WallMapParser::ReadInt(int& value) {
    SkipSpace();
    bool negative = false;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    const char* start = p;
    unsigned v = 0;
    while (p < end && static_cast<unsigned>(*p - '0') < 10) {
        v = v * 10 + static_cast<unsigned>(*p - '0');
        ++p;
    }
    size_t digits = static_cast<size_t>(p - start);
    // Up to 9 digits always fit an int; longer numbers, leading zeros, fractions and exponents
    // go the general way.
    if (digits == 0 || digits > 9 || (digits > 1 && *start == '0')) {
        return false;
    }
    if (p < end && (*p == '.' || *p == 'e' || *p == 'E')) {
        return false;
    }
    value = negative ? -static_cast<int>(v) : static_cast<int>(v);
    return true;
}

bool WallMapParser::ReadNull() {
    SkipSpace();
    if (end - p >= 4 && std::memcmp(p, "null", 4) == 0) {
        p += 4;
        return true;
    }
    return false;
}

std::optional<WallSet> WallMapParser::TryParse(std::string_view json, WallRows mode, int size) {
    WallMapParser in(json);
    WallSetBuilder builder(size, mode);
    bool sawWalls = false;
    if (!in.Expect('{')) {
        return std::nullopt;
    }
    if (!in.Expect('}')) {
        do {
            std::string_view key;
            if (!in.ReadKey(key) || key != "walls" || sawWalls) {
                return std::nullopt;
            }
            sawWalls = true;
            if (in.ReadNull()) {
                continue;
            }
            if (!in.Expect('[')) {
                return std::nullopt;
            }
            if (in.Expect(']')) {
                continue;
            }
            do {
                if (!in.Expect('{')) {
                    return std::nullopt;
                }
                int row = 0;
                in.columns.clear();
                if (!in.Expect('}')) {
                    do {
                        std::string_view field;
                        if (!in.ReadKey(field)) {
                            return std::nullopt;
                        }
                        if (field == "row") {
                            if (!in.ReadInt(row)) {
                                return std::nullopt;
                            }
                        } else if (field == "columns") {
                            in.columns.clear();
                            if (in.ReadNull()) {
                                continue;
                            }
                            if (!in.Expect('[')) {
                                return std::nullopt;
                            }
                            if (!in.Expect(']')) {
                                do {
                                    int column;
                                    if (!in.ReadInt(column)) {
                                        return std::nullopt;
                                    }
                                    in.columns.push_back(column);
                                } while (in.Expect(','));
                                if (!in.Expect(']')) {
                                    return std::nullopt;
                                }
                            }
                        } else {
                            return std::nullopt;
                        }
                    } while (in.Expect(','));
                    if (!in.Expect('}')) {
                        return std::nullopt;
                    }
                }
                // A duplicate row is rare; the general path reports it, after any syntax error.
                if (!builder.BeginRow(row)) {
                    return std::nullopt;
                }
                for (int column : in.columns) {
                    builder.AddColumn(column);
                }
            } while (in.Expect(','));
            if (!in.Expect(']')) {
                return std::nullopt;
            }
        } while (in.Expect(','));
        if (!in.Expect('}')) {
            return std::nullopt;
        }
    }
    in.SkipSpace();
    if (in.p != in.end) {
        return std::nullopt;
    }
    auto set = builder.Finish();
    if (!set) {
        return std::nullopt;
    }
    return std::move(set.value());
}
