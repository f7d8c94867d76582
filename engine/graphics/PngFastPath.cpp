#include "engine/graphics/PngFastPath.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// A chunk is at most 2^31 - 1 bytes long.
constexpr uint32_t MAX_CHUNK_LENGTH = 0x7fffffffu;
// Deflate gives at most 258 bytes for two bits of input: more raw data than this from a given
// amount of compressed data means the data is short, and nothing need be allocated to learn it.
constexpr uint64_t MAX_INFLATE_RATIO = 1032;
// The writer cuts its compressed data into IDAT chunks of this size: readers that cap the size
// of a chunk (ours allows 1 MiB to the general decoder) take any of our files.
constexpr size_t IDAT_PIECE = size_t{1} << 16;

enum ColorType : uint8_t { GRAY = 0, RGB = 2, GRAY_ALPHA = 4, RGBA = 6 };
enum Filter : uint8_t { NONE = 0, SUB = 1, UP = 2, AVERAGE = 3, PAETH = 4 };

uint32_t Be32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

bool IsType(const uint8_t* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// ---- Undoing the row filters ----
// in and out may be the same row (decoding in place); prev is the row above, already undone
// (zeros above the first row). Four-byte pixels go a whole pixel at a time.

uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void Store32(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}

// Adds the four bytes of x and y lane by lane, each modulo 256.
uint32_t AddBytes(uint32_t x, uint32_t y) {
    return ((x & 0x7f7f7f7fu) + (y & 0x7f7f7f7fu)) ^ ((x ^ y) & 0x80808080u);
}

// floor((x + y) / 2) lane by lane.
uint32_t AverageBytes(uint32_t x, uint32_t y) {
    return (x & y) + (((x ^ y) & 0xfefefefeu) >> 1);
}

uint8_t PaethPredictor(int a, int b, int c) {
    int pa = b > c ? b - c : c - b;
    int pb = a > c ? a - c : c - a;
    int pc = a + b - 2 * c;
    pc = pc < 0 ? -pc : pc;
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

template <int BPP> void UndoSub(const uint8_t* in, uint8_t* out, size_t n) {
    if constexpr (BPP == 4) {
        uint32_t left = 0;
        for (size_t i = 0; i < n; i += 4) {
            left = AddBytes(Load32(in + i), left);
            Store32(out + i, left);
        }
    } else {
        for (size_t i = 0; i < BPP && i < n; ++i)
            out[i] = in[i];
        for (size_t i = BPP; i < n; ++i)
            out[i] = static_cast<uint8_t>(in[i] + out[i - BPP]);
    }
}

void UndoUp(const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t n) {
    if (in == out) {
        // Two pointers only, so the compiler need not fear an overlap and keeps the loop wide.
        for (size_t i = 0; i < n; ++i)
            out[i] = static_cast<uint8_t>(out[i] + prev[i]);
        return;
    }
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(in[i] + prev[i]);
}

template <int BPP> void UndoAverage(const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t n) {
    if constexpr (BPP == 4) {
        uint32_t left = 0;
        for (size_t i = 0; i < n; i += 4) {
            left = AddBytes(Load32(in + i), AverageBytes(left, Load32(prev + i)));
            Store32(out + i, left);
        }
    } else {
        for (size_t i = 0; i < BPP && i < n; ++i)
            out[i] = static_cast<uint8_t>(in[i] + (prev[i] >> 1));
        for (size_t i = BPP; i < n; ++i)
            out[i] = static_cast<uint8_t>(in[i] + ((out[i - BPP] + prev[i]) >> 1));
    }
}

#if defined(__SSE2__)
// One pixel of three or four bytes per step, each byte in a 16-bit lane.
template <int BPP> void UndoPaethSse2(const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t n) {
    const __m128i zero = _mm_setzero_si128();
    auto load = [&](const uint8_t* p) {
        uint32_t v = 0;
        std::memcpy(&v, p, BPP);
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), zero);
    };
    auto abs16 = [&](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(zero, v)); };
    auto select = [](__m128i mask, __m128i yes, __m128i no) {
        return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
    };
    __m128i a = zero, c = zero;
    for (size_t i = 0; i < n; i += BPP) {
        __m128i b = load(prev + i);
        __m128i x = load(in + i);
        __m128i pa = _mm_sub_epi16(b, c); // |p - a| with p = a + b - c
        __m128i pb = _mm_sub_epi16(a, c); // |p - b|
        __m128i pc = abs16(_mm_add_epi16(pa, pb));
        pa = abs16(pa);
        pb = abs16(pb);
        __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        __m128i nearest =
            select(_mm_cmpeq_epi16(pa, smallest), a, select(_mm_cmpeq_epi16(pb, smallest), b, c));
        a = _mm_and_si128(_mm_add_epi16(x, nearest), _mm_set1_epi16(0xff));
        uint32_t v = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(a, zero)));
        std::memcpy(out + i, &v, BPP);
        c = b;
    }
}
#endif

template <int BPP> void UndoPaeth(const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t n) {
#if defined(__SSE2__)
    if constexpr (BPP >= 3) {
        UndoPaethSse2<BPP>(in, prev, out, n);
        return;
    }
#endif
    for (size_t i = 0; i < BPP && i < n; ++i)
        out[i] = static_cast<uint8_t>(in[i] + prev[i]);
    for (size_t i = BPP; i < n; ++i)
        out[i] = static_cast<uint8_t>(in[i] + PaethPredictor(out[i - BPP], prev[i], prev[i - BPP]));
}

template <int BPP>
bool UndoFilter(uint8_t filter, const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t n) {
    switch (filter) {
    case NONE:
        if (out != in)
            std::memcpy(out, in, n);
        return true;
    case SUB:
        UndoSub<BPP>(in, out, n);
        return true;
    case UP:
        UndoUp(in, prev, out, n);
        return true;
    case AVERAGE:
        UndoAverage<BPP>(in, prev, out, n);
        return true;
    case PAETH:
        UndoPaeth<BPP>(in, prev, out, n);
        return true;
    default:
        return false;
    }
}

bool UndoFilterAny(int bpp, uint8_t filter, const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t n) {
    switch (bpp) {
    case 1:
        return UndoFilter<1>(filter, in, prev, out, n);
    case 2:
        return UndoFilter<2>(filter, in, prev, out, n);
    case 3:
        return UndoFilter<3>(filter, in, prev, out, n);
    default:
        return UndoFilter<4>(filter, in, prev, out, n);
    }
}

void ExpandRow(ColorType type, const uint8_t* in, Color32* out, size_t width) {
    switch (type) {
    case GRAY:
        for (size_t x = 0; x < width; ++x)
            out[x] = Color32{in[x], in[x], in[x], 255};
        break;
    case GRAY_ALPHA:
        for (size_t x = 0; x < width; ++x)
            out[x] = Color32{in[2 * x], in[2 * x], in[2 * x], in[2 * x + 1]};
        break;
    case RGB:
        for (size_t x = 0; x < width; ++x)
            out[x] = Color32{in[3 * x], in[3 * x + 1], in[3 * x + 2], 255};
        break;
    case RGBA:
        std::memcpy(out, in, width * 4);
        break;
    }
}

// ---- Choosing the row filters ----

void FilterUp(const uint8_t* cur, const uint8_t* prev, uint8_t* out, size_t n) {
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(cur[i] - prev[i]);
}

void FilterSub(const uint8_t* cur, uint8_t* out, size_t n) {
    std::memcpy(out, cur, 4);
    for (size_t i = 4; i < n; ++i)
        out[i] = static_cast<uint8_t>(cur[i] - cur[i - 4]);
}

// The usual guess at what compresses best: the smallest sum of the bytes read as signed.
uint64_t FilteredCost(const uint8_t* row, size_t n) {
    uint64_t sum = 0;
    for (size_t i = 0; i < n; ++i) {
        int v = static_cast<int8_t>(row[i]);
        sum += static_cast<uint64_t>(v < 0 ? -v : v);
    }
    return sum;
}

// ---- Deflate of runs ----

uint32_t ReverseBits(uint32_t code, int length) {
    uint32_t out = 0;
    for (int i = 0; i < length; ++i)
        out |= ((code >> i) & 1u) << (length - 1 - i);
    return out;
}

// The fixed Huffman code of a literal/length symbol, bits in stream order.
struct Code {
    uint32_t bits;
    int length;
};

Code FixedLiteralCode(int symbol) {
    if (symbol < 144)
        return {ReverseBits(0x30u + symbol, 8), 8};
    if (symbol < 256)
        return {ReverseBits(0x190u + (symbol - 144), 9), 9};
    if (symbol < 280)
        return {ReverseBits(static_cast<uint32_t>(symbol - 256), 7), 7};
    return {ReverseBits(0xc0u + (symbol - 280), 8), 8};
}

struct RunTables {
    Code literal[256];
    Code run[259];   // a match of this length at distance 1: length symbol, extra bits, distance code 0
    Code pixel[259]; // the same at distance 4, one pixel back: distance code 3
    Code endOfBlock;

    RunTables() {
        for (int v = 0; v < 256; ++v)
            literal[v] = FixedLiteralCode(v);
        endOfBlock = FixedLiteralCode(256);
        static const int BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                     31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        for (int length = 3; length <= 258; ++length) {
            int i = 28;
            while (BASE[i] > length)
                --i;
            Code symbol = FixedLiteralCode(257 + i);
            uint32_t bits = symbol.bits | static_cast<uint32_t>(length - BASE[i]) << symbol.length;
            int total = symbol.length + EXTRA[i] + 5; // distance 1 is code 0: five zero bits
            run[length] = {bits, total};
            pixel[length] = {bits | ReverseBits(3, 5) << (symbol.length + EXTRA[i]), total};
        }
    }
};

class BitWriter {
public:
    explicit BitWriter(uint8_t* out) : out(out) {}
    void Put(uint32_t bits, int length) {
        buffer |= uint64_t{bits} << count;
        count += length;
        if (count >= 32) {
            uint32_t word = static_cast<uint32_t>(buffer);
            for (int i = 0; i < 4; ++i)
                out[used + i] = static_cast<uint8_t>(word >> (8 * i));
            used += 4;
            buffer >>= 32;
            count -= 32;
        }
    }
    size_t Finish() {
        while (count > 0) {
            out[used++] = static_cast<uint8_t>(buffer);
            buffer >>= 8;
            count = count > 8 ? count - 8 : 0;
        }
        return used;
    }

private:
    uint8_t* out;
    size_t used = 0;
    uint64_t buffer = 0;
    int count = 0;
};

// The length of the run of bytes equal to value from p, at most limit.
size_t RunLength(const uint8_t* p, size_t limit, uint8_t value) {
    const uint64_t pattern = 0x0101010101010101ull * value;
    size_t n = 0;
    while (n + 8 <= limit) {
        uint64_t word;
        std::memcpy(&word, p + n, 8);
        uint64_t diff = word ^ pattern;
        if (diff)
            return n + static_cast<size_t>(__builtin_ctzll(diff) / 8); // little-endian byte order
        n += 8;
    }
    while (n < limit && p[n] == value)
        ++n;
    return n;
}

// How many bytes from p repeat the bytes four before them, at most limit.
size_t PixelRepeatLength(const uint8_t* p, size_t limit) {
    const uint8_t* back = p - 4;
    size_t n = 0;
    while (n + 8 <= limit) {
        uint64_t here, earlier;
        std::memcpy(&here, p + n, 8);
        std::memcpy(&earlier, back + n, 8);
        if (uint64_t diff = here ^ earlier)
            return n + static_cast<size_t>(__builtin_ctzll(diff) / 8);
        n += 8;
    }
    while (n < limit && p[n] == back[n])
        ++n;
    return n;
}

// A zlib stream of one fixed-code block: literals, and matches at distance 1 for runs of a byte
// and at distance 4 for runs of a pixel (the rows where a colored area starts or ends). Fed in
// pieces, so the filtered rows never need to exist all at once; each piece must be preceded in
// memory by the last four bytes of the one before (matches reach back at most four bytes).
class RunDeflater {
public:
    explicit RunDeflater(uint8_t* out) : out(out), bits(out + 2) {
        out[0] = 0x78;  // deflate, 32 KiB window
        out[1] = 0x01;  // no dictionary, header check
        bits.Put(3, 3); // last block, fixed codes
    }
    void Feed(const uint8_t* in, size_t n) {
        static const RunTables tables;
        size_t i = 0;
        while (i < n) {
            const uint64_t at = fed + i;
            const size_t limit = std::min<size_t>(n - i, 258);
            size_t run = at > 0 && in[i] == in[i - 1] ? RunLength(in + i, limit, in[i - 1]) : 0;
            size_t repeat =
                run < limit && at >= 4 && in[i] == in[i - 4] ? PixelRepeatLength(in + i, limit) : 0;
            if (repeat > run && repeat >= 3) {
                bits.Put(tables.pixel[repeat].bits, tables.pixel[repeat].length);
                i += repeat;
                continue;
            }
            if (run >= 3) {
                bits.Put(tables.run[run].bits, tables.run[run].length);
                i += run;
                continue;
            }
            bits.Put(tables.literal[in[i]].bits, tables.literal[in[i]].length);
            ++i;
        }
        adler = libdeflate_adler32(adler, in, n);
        fed += n;
    }
    // The stream's length.
    size_t Finish() {
        static const RunTables tables;
        bits.Put(tables.endOfBlock.bits, tables.endOfBlock.length);
        size_t used = 2 + bits.Finish();
        for (int shift = 24; shift >= 0; shift -= 8)
            out[used++] = static_cast<uint8_t>(adler >> shift);
        return used;
    }

private:
    uint8_t* out;
    BitWriter bits;
    uint64_t fed = 0;
    uint32_t adler = 1;
};

// Literals take at most nine bits; header, end of block and checksum a few bytes more.
size_t DeflateRunsBound(size_t n) {
    return n + n / 8 + 16;
}

} // namespace

std::optional<DecodedImage> PngFastPath::TryDecode(const uint8_t* data, size_t size, int maxDimension,
                                                   int64_t maxPixels) {
    if (!data || size < 8 || std::memcmp(data, SIGNATURE, 8) != 0)
        return std::nullopt;
    // Walk every chunk first, checking lengths and CRCs, so nothing is allocated for a file that
    // is cut or damaged.
    size_t at = 8;
    bool haveHeader = false, idatDone = false, ended = false;
    uint32_t width = 0, height = 0;
    ColorType type = RGBA;
    const uint8_t* firstIdat = nullptr;
    size_t idatBytes = 0, idatChunks = 0;
    while (!ended) {
        if (size - at < 12)
            return std::nullopt;
        uint32_t length = Be32(data + at);
        const uint8_t* chunkType = data + at + 4;
        if (length > MAX_CHUNK_LENGTH || size - at - 12 < length)
            return std::nullopt;
        const uint8_t* body = chunkType + 4;
        if (libdeflate_crc32(0, chunkType, size_t{length} + 4) != Be32(body + length))
            return std::nullopt;
        at += size_t{length} + 12;
        if (!haveHeader) {
            if (!IsType(chunkType, "IHDR") || length != 13)
                return std::nullopt;
            width = Be32(body);
            height = Be32(body + 4);
            uint8_t depth = body[8], color = body[9];
            if (depth != 8 || (color != GRAY && color != RGB && color != GRAY_ALPHA && color != RGBA) ||
                body[10] != 0 || body[11] != 0 || body[12] != 0)
                return std::nullopt;
            type = static_cast<ColorType>(color);
            if (width == 0 || height == 0 || width > static_cast<uint32_t>(std::max(maxDimension, 0)) ||
                height > static_cast<uint32_t>(std::max(maxDimension, 0)) ||
                int64_t{width} * height > maxPixels)
                return std::nullopt;
            haveHeader = true;
        } else if (IsType(chunkType, "IDAT")) {
            if (idatDone)
                return std::nullopt;
            if (!firstIdat)
                firstIdat = body;
            idatBytes += length;
            ++idatChunks;
        } else if (IsType(chunkType, "IEND")) {
            if (!firstIdat || length != 0)
                return std::nullopt;
            ended = true;
        } else {
            // Palettes (allowed beside true colour), transparency keys, gamma, text: the general
            // decoder knows what each means for the pixels and what is malformed.
            return std::nullopt;
        }
        if (firstIdat && !IsType(chunkType, "IDAT"))
            idatDone = true;
    }

    const int bpp = type == GRAY ? 1 : type == GRAY_ALPHA ? 2 : type == RGB ? 3 : 4;
    const size_t rowBytes = size_t{width} * bpp;
    // Both factors are below 2^31 (and a caller's limits may be huge): checked before multiplying.
    if (idatBytes > SIZE_MAX / MAX_INFLATE_RATIO / 2 || (rowBytes + 1) > SIZE_MAX / height)
        return std::nullopt;
    const size_t rawSize = (rowBytes + 1) * height;
    if (rawSize > idatBytes * MAX_INFLATE_RATIO + 1024)
        return std::nullopt;

    // The compressed stream in one piece: in place when the file has one IDAT, else gathered.
    std::unique_ptr<uint8_t[]> gathered;
    const uint8_t* stream = firstIdat;
    if (idatChunks > 1) {
        gathered.reset(new (std::nothrow) uint8_t[idatBytes]);
        if (!gathered)
            return std::nullopt;
        size_t filled = 0;
        for (const uint8_t* p = firstIdat - 8;; p += Be32(p) + 12) {
            if (!IsType(p + 4, "IDAT"))
                break;
            std::memcpy(gathered.get() + filled, p + 8, Be32(p));
            filled += Be32(p);
        }
        stream = gathered.get();
    }

    // The rows are inflated into the pixel memory itself, so a picture costs no second buffer of
    // its size (fresh pages cost more than the passes below). RGBA rows are one filter byte
    // longer than their pixels: a little room at the end. Narrower forms sit at the end and are
    // widened forwards, each row landing before any row still to be read.
    const size_t pixelCount = size_t{width} * height;
    const size_t bufferBytes = std::max(rawSize, pixelCount * 4);
    DecodedImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(libdeflate_alloc_decompressor());
    if (!inflater)
        return std::nullopt;
    image.pixels.resize((bufferBytes + 3) / 4);
    auto* buffer = reinterpret_cast<uint8_t*>(image.pixels.data());
    uint8_t* raw = type == RGBA ? buffer : buffer + bufferBytes - rawSize;
    // Filled exactly or refused: short or long data, a bad checksum and a stream that goes on
    // past the rows all end here.
    if (libdeflate_zlib_decompress(inflater.get(), stream, idatBytes, raw, rawSize, nullptr) !=
        LIBDEFLATE_SUCCESS)
        return std::nullopt;
    gathered.reset();

    std::vector<uint8_t> rows(rowBytes * 3, 0); // zeros above the first row, then two rows in turn
    const uint8_t* prev = rows.data();
    for (size_t row = 0; row < height; ++row) {
        const uint8_t* in = raw + row * (rowBytes + 1);
        uint8_t filter = in[0];
        auto* target = buffer + row * width * 4;
        if (type == RGBA) {
            std::memmove(target, in + 1, rowBytes);
            if (!UndoFilter<4>(filter, target, prev, target, rowBytes))
                return std::nullopt;
            prev = target;
        } else {
            uint8_t* cur = rows.data() + rowBytes * (1 + row % 2);
            if (!UndoFilterAny(bpp, filter, in + 1, prev, cur, rowBytes))
                return std::nullopt;
            ExpandRow(type, cur, reinterpret_cast<Color32*>(target), width);
            prev = cur;
        }
    }
    image.pixels.resize(pixelCount);
    // The file's rows come top first; textures count from the bottom.
    std::vector<Color32> spare(width);
    for (size_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        Color32* a = image.pixels.data() + top * width;
        Color32* b = image.pixels.data() + bottom * width;
        std::memcpy(spare.data(), a, width * 4);
        std::memcpy(a, b, width * 4);
        std::memcpy(b, spare.data(), width * 4);
    }
    return image;
}

Result<std::vector<uint8_t>> PngFastPath::Encode(const Color32* pixels, int width, int height,
                                                 const Options& options) {
    if (!pixels || width <= 0 || height <= 0)
        return Error{"PNG: empty image"};
    const size_t rowBytes = size_t{static_cast<unsigned>(width)} * 4;
    const size_t rawSize = (rowBytes + 1) * static_cast<unsigned>(height);
    // The run writer takes the filtered rows a band at a time, so only a band of them is ever
    // held (a picture's worth less memory while a work is stored); libdeflate needs them whole.
    const bool whole = options.level > 0;
    const int bandRows = whole ? height : std::min(height, FILTER_BAND_ROWS);
    constexpr size_t CONTEXT = 4; // the bytes before a band that its matches may reach back to
    const size_t bandBytes = (rowBytes + 1) * static_cast<size_t>(bandRows);
    std::unique_ptr<uint8_t[]> raw(new (std::nothrow) uint8_t[CONTEXT + bandBytes]);
    std::unique_ptr<uint8_t[]> spare(new (std::nothrow) uint8_t[rowBytes]);
    if (!raw || !spare)
        return Error{"PNG: out of memory"};
    uint8_t* band = raw.get() + CONTEXT;
    // The file stores rows top first; ours start at the bottom.
    auto rowAt = [&](int fileRow) {
        return reinterpret_cast<const uint8_t*>(pixels + static_cast<size_t>(height - 1 - fileRow) * width);
    };
    auto filterRow = [&](int row, uint8_t* out) {
        const uint8_t* cur = rowAt(row);
        if (row == 0) {
            out[0] = SUB;
            FilterSub(cur, out + 1, rowBytes);
            return;
        }
        out[0] = UP;
        FilterUp(cur, rowAt(row - 1), out + 1, rowBytes);
        if (options.filters == Filters::SUB_OR_UP) {
            FilterSub(cur, spare.get(), rowBytes);
            if (FilteredCost(spare.get(), rowBytes) < FilteredCost(out + 1, rowBytes)) {
                out[0] = SUB;
                std::memcpy(out + 1, spare.get(), rowBytes);
            }
        }
    };

    std::unique_ptr<libdeflate_compressor, CompressorDeleter> deflater;
    if (whole) {
        deflater.reset(libdeflate_alloc_compressor(options.level));
        if (!deflater)
            return Error{"PNG: out of memory"};
    }
    const size_t bound =
        deflater ? libdeflate_zlib_compress_bound(deflater.get(), rawSize) : DeflateRunsBound(rawSize);
    // Only the pages the compressed data fills are ever touched.
    std::unique_ptr<uint8_t[]> packed(new (std::nothrow) uint8_t[bound]);
    if (!packed)
        return Error{"PNG: out of memory"};
    size_t packedSize = 0;
    if (deflater) {
        for (int row = 0; row < height; ++row)
            filterRow(row, band + static_cast<size_t>(row) * (rowBytes + 1));
        packedSize = libdeflate_zlib_compress(deflater.get(), band, rawSize, packed.get(), bound);
    } else {
        RunDeflater runs(packed.get());
        for (int first = 0; first < height; first += bandRows) {
            const int count = std::min(bandRows, height - first);
            for (int i = 0; i < count; ++i)
                filterRow(first + i, band + static_cast<size_t>(i) * (rowBytes + 1));
            const size_t bytes = (rowBytes + 1) * static_cast<size_t>(count);
            runs.Feed(band, bytes);
            std::memcpy(raw.get(), band + bytes - CONTEXT, CONTEXT);
        }
        packedSize = runs.Finish();
    }
    if (packedSize == 0)
        return Error{"PNG: compression failed"};
    raw.reset();

    std::vector<uint8_t> out;
    out.reserve(8 + 25 + packedSize + (packedSize / IDAT_PIECE + 1) * 12 + 12);
    out.insert(out.end(), SIGNATURE, SIGNATURE + 8);
    auto chunk = [&](const char* type, const uint8_t* body, size_t length) {
        PutBe32(out, static_cast<uint32_t>(length));
        size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        if (length)
            out.insert(out.end(), body, body + length);
        PutBe32(out, libdeflate_crc32(0, out.data() + start, length + 4));
    };
    uint8_t header[13];
    const uint32_t dims[2] = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < 4; ++b)
            header[i * 4 + b] = static_cast<uint8_t>(dims[i] >> (24 - 8 * b));
    const uint8_t rest[5] = {8, RGBA, 0, 0, 0}; // depth, colour type, deflate, filters, no interlace
    std::memcpy(header + 8, rest, 5);
    chunk("IHDR", header, sizeof header);
    for (size_t done = 0; done < packedSize; done += IDAT_PIECE)
        chunk("IDAT", packed.get() + done, std::min(IDAT_PIECE, packedSize - done));
    chunk("IEND", nullptr, 0);
    return out;
}
