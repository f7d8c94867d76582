// Bit searches over one row of 64-bit words (bit c = column c), shared by the fills.
#pragma once

#include <cstdint>

namespace BitRow {

inline bool Test(const uint64_t* bits, int c) {
    return (bits[c >> 6] >> (c & 63)) & 1;
}

// First column c in [from, limit) whose bit is clear, or limit.
inline int FirstClear(const uint64_t* bits, int from, int limit) {
    if (from >= limit) {
        return limit;
    }
    int w = from >> 6;
    uint64_t word = ~bits[w] & (~uint64_t{0} << (from & 63));
    int lastWord = (limit - 1) >> 6;
    while (word == 0) {
        if (++w > lastWord) {
            return limit;
        }
        word = ~bits[w];
    }
    int c = (w << 6) + __builtin_ctzll(word);
    return c < limit ? c : limit;
}

// Last column c in [0, from] whose bit is clear, or -1.
inline int LastClear(const uint64_t* bits, int from) {
    if (from < 0) {
        return -1;
    }
    int w = from >> 6;
    int shift = 63 - (from & 63);
    uint64_t word = (~bits[w] << shift) >> shift;
    while (word == 0) {
        if (--w < 0) {
            return -1;
        }
        word = ~bits[w];
    }
    return (w << 6) + 63 - __builtin_clzll(word);
}

// First column c in [a, b] whose bit is set, or -1.
inline int FirstSet(const uint64_t* bits, int a, int b) {
    if (a > b) {
        return -1;
    }
    int w = a >> 6;
    int lastWord = b >> 6;
    uint64_t word = bits[w] & (~uint64_t{0} << (a & 63));
    while (word == 0) {
        if (++w > lastWord) {
            return -1;
        }
        word = bits[w];
    }
    int c = (w << 6) + __builtin_ctzll(word);
    return c <= b ? c : -1;
}

// Sets the bits of columns [a, b].
inline void SetRange(uint64_t* bits, int a, int b) {
    int wa = a >> 6;
    int wb = b >> 6;
    uint64_t first = ~uint64_t{0} << (a & 63);
    uint64_t last = ~uint64_t{0} >> (63 - (b & 63));
    if (wa == wb) {
        bits[wa] |= first & last;
        return;
    }
    bits[wa] |= first;
    for (int w = wa + 1; w < wb; ++w) {
        bits[w] = ~uint64_t{0};
    }
    bits[wb] |= last;
}

// Clears the bits of columns [a, b].
inline void ClearRange(uint64_t* bits, int a, int b) {
    int wa = a >> 6;
    int wb = b >> 6;
    uint64_t first = ~uint64_t{0} << (a & 63);
    uint64_t last = ~uint64_t{0} >> (63 - (b & 63));
    if (wa == wb) {
        bits[wa] &= ~(first & last);
        return;
    }
    bits[wa] &= ~first;
    for (int w = wa + 1; w < wb; ++w) {
        bits[w] = 0;
    }
    bits[wb] &= ~last;
}

} // namespace BitRow
