// tintara-testserver --root DIR [--port N]: serves a content folder on 127.0.0.1 until killed.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <string>

#include "tools/testserver/TestServer.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: tintara-testserver --root DIR [--port N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string root;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 0 || value > 65535) {
                return Usage();
            }
            port = static_cast<int>(value);
        } else {
            return Usage();
        }
    }
    if (root.empty()) {
        return Usage();
    }
    // Blocked before the server threads exist so that only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    auto server = TestServer::Create(root, port);
    if (!server) {
        std::fprintf(stderr, "tintara-testserver: %s\n", server.error().c_str());
        return 1;
    }
    std::printf("%s\n", (*server)->GetUrl("/").c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    (*server)->Stop();
    return 0;
}
