// Any bytes into the gzip reader: it must raise IOException or return valid UTF-8 text that
// our own compression gives back unchanged.
#include <cstdint>
#include <cstdlib>

#include "engine/storage/Gzip.h"
#include "engine/storage/IOException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text;
    try {
        // A small cap, so that bombs are caught by the cap and not by the fuzzer's memory limit.
        text = Util::ReadCompressBuffer(data, size, size_t{16} << 20);
    } catch (const IOException&) {
        return 0;
    }
    auto packed = Util::CompressBuffer(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (Util::ReadCompressBuffer(packed) != text) {
        std::abort();
    }
    return 0;
}
