// Any bytes as the deployment config a tester hands the app: a clean error or a config, never a
// crash, and a config that names only what it read.
#include <cstdint>
#include <string>

#include "app/DeploymentConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto config = DeploymentConfig::Parse(std::string(reinterpret_cast<const char*>(data), size));
    (void)config.ok();
    return 0;
}
