// Any bytes as the content manifest the picture makers edit by hand: a clean error or a manifest.
#include <cstdint>
#include <string>

#include "tools/content/Manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto manifest = Manifest::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz",
                                    "/nonexistent-fuzz-folder");
    if (manifest) {
        for (const auto& picture : manifest.value().pictures) {
            (void)manifest.value().FindPicture(picture.id);
        }
    }
    return 0;
}
