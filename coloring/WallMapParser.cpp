#include "coloring/WallMapParser.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "coloring/WallSetBuilder.h"

namespace {

class Reader {
public:
    explicit Reader(std::string_view json) : p(json.data()), end(json.data() + json.size()) {}

    void SkipSpace() {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) {
            ++p;
        }
    }
    // Skips white space and takes c if it comes next.
    bool Take(char c) {
        if (p < end && *p == c) { // the common, compact case first
            ++p;
            return true;
        }
        SkipSpace();
        if (p < end && *p == c) {
            ++p;
            return true;
        }
        return false;
    }
    // A key without escapes, and its colon.
    bool Key(std::string_view& key) {
        if (!Take('"')) {
            return false;
        }
        const char* start = p;
        while (p < end && *p != '"' && *p != '\\') {
            ++p;
        }
        if (p >= end || *p == '\\') {
            return false;
        }
        key = std::string_view(start, static_cast<size_t>(p - start));
        ++p;
        return Take(':');
    }
    // A plain integer of up to 9 digits (always fits an int); anything else is left to the general path.
    bool Int(int& value) {
        // Eight bytes at once: find the first non-digit and combine the digits with three multiplies.
        if (end - p >= 9 && static_cast<unsigned>(*p - '0') < 10) {
            uint64_t chunk;
            std::memcpy(&chunk, p, 8);
            uint64_t x = chunk ^ 0x3030303030303030ULL; // digits become 0..9
            uint64_t notDigit = ((x + 0x7676767676767676ULL) | x) & 0x8080808080808080ULL;
            if (notDigit != 0) {
                int length = __builtin_ctzll(notDigit) >> 3;
                char next = p[length];
                if ((length == 1 || *p != '0') && next != '.' && next != 'e' && next != 'E') {
                    uint64_t v = x << (64 - 8 * length);
                    v = ((v & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
                    v = ((v & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
                    v = ((v & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32;
                    value = static_cast<int>(v);
                    p += length;
                    return true;
                }
            }
        }
        if (p < end && (*p < '0' || *p > '9')) {
            SkipSpace();
        }
        bool negative = p < end && *p == '-';
        p += negative;
        const char* start = p;
        unsigned v = 0;
        while (p < end && static_cast<unsigned>(*p - '0') < 10) {
            v = v * 10 + static_cast<unsigned>(*p - '0');
            ++p;
        }
        size_t digits = static_cast<size_t>(p - start);
        if (digits == 0 || digits > 9 || (digits > 1 && *start == '0')) {
            return false;
        }
        if (p < end && (*p == '.' || *p == 'e' || *p == 'E')) {
            return false;
        }
        value = negative ? -static_cast<int>(v) : static_cast<int>(v);
        return true;
    }
    bool Null() {
        SkipSpace();
        if (end - p >= 4 && std::memcmp(p, "null", 4) == 0) {
            p += 4;
            return true;
        }
        return false;
    }
    // An integer array; each element goes to sink. Null counts as empty.
    template <typename Sink> bool IntArray(Sink&& sink) {
        if (Null()) {
            return true;
        }
        if (!Take('[')) {
            return false;
        }
        if (Take(']')) {
            return true;
        }
        do {
            int v;
            if (!Int(v)) {
                return false;
            }
            sink(v);
        } while (Take(','));
        return Take(']');
    }
    bool AtEnd() {
        SkipSpace();
        return p == end;
    }

private:
    const char* p;
    const char* end;
};

// One element of the list: {"row":N,"columns":[...]} in either key order, either key missing.
bool ReadWall(Reader& in, WallSetBuilder& builder, std::vector<int>& pending) {
    if (!in.Take('{')) {
        return false;
    }
    bool rowSeen = false;
    bool columnsSeen = false;
    pending.clear();
    if (!in.Take('}')) {
        do {
            std::string_view key;
            if (!in.Key(key)) {
                return false;
            }
            if (key == "row") {
                int row;
                // A repeated key would make the earlier columns belong elsewhere; rare, so not here.
                if (rowSeen || !in.Int(row) || !builder.BeginRow(row)) {
                    return false;
                }
                rowSeen = true;
                for (int column : pending) {
                    builder.AddColumn(column);
                }
            } else if (key == "columns") {
                if (columnsSeen) {
                    return false;
                }
                columnsSeen = true;
                bool ok = rowSeen ? in.IntArray([&](int c) { builder.AddColumn(c); })
                                  : in.IntArray([&](int c) { pending.push_back(c); });
                if (!ok) {
                    return false;
                }
            } else {
                return false;
            }
        } while (in.Take(','));
        if (!in.Take('}')) {
            return false;
        }
    }
    if (!rowSeen) {
        if (!builder.BeginRow(0)) {
            return false;
        }
        for (int column : pending) {
            builder.AddColumn(column);
        }
    }
    return true;
}

} // namespace

std::optional<WallSet> WallMapParser::TryParse(std::string_view json, WallRows mode, int size) {
    Reader in(json);
    WallSetBuilder builder(size, mode);
    std::vector<int> pending;
    if (!in.Take('{')) {
        return std::nullopt;
    }
    if (!in.Take('}')) {
        std::string_view key;
        if (!in.Key(key) || key != "walls") {
            return std::nullopt;
        }
        if (!in.Null()) {
            if (!in.Take('[')) {
                return std::nullopt;
            }
            if (!in.Take(']')) {
                do {
                    if (!ReadWall(in, builder, pending)) {
                        return std::nullopt;
                    }
                } while (in.Take(','));
                if (!in.Take(']')) {
                    return std::nullopt;
                }
            }
        }
        // A second key (even "walls" again) is left to the general path.
        if (!in.Take('}')) {
            return std::nullopt;
        }
    }
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    auto set = builder.Finish();
    if (!set) {
        return std::nullopt;
    }
    return std::move(set.value());
}
