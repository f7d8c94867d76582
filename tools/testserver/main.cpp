// tintara-testserver --root DIR [--port N] [--faults FILE]: serves a content folder on 127.0.0.1
// until stopped, misbehaving on the paths the fault file names (see FaultFile.h).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <string>

#include <fstream>
#include <sstream>

#include "tools/testserver/FaultFile.h"
#include "tools/testserver/TestServer.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: tintara-testserver --root DIR [--port N] [--faults FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string root;
    std::string faultFile;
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
        } else if (arg == "--faults" && i + 1 < argc) {
            faultFile = argv[++i];
        } else {
            return Usage();
        }
    }
    if (root.empty()) {
        return Usage();
    }
    std::map<std::string, TestServer::Fault> faults;
    if (!faultFile.empty()) {
        std::ifstream in(faultFile);
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = in ? FaultFile::Parse(text.str())
                         : Result<std::map<std::string, TestServer::Fault>>(Error{"cannot read the file"});
        if (!parsed) {
            std::fprintf(stderr, "tintara-testserver: %s: %s\n", faultFile.c_str(), parsed.error().c_str());
            return 2;
        }
        faults = std::move(parsed.value());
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
    for (auto& [path, fault] : faults) {
        (*server)->SetFault(path, std::move(fault));
    }
    std::printf("%s\n", (*server)->GetUrl("/").c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    (*server)->Stop();
    return 0;
}
