#include "tools/testserver/TestServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <sstream>
#include <sys/socket.h>

namespace fs = std::filesystem;

namespace {

// Longest a stalled answer holds its worker when nobody stops the server.
constexpr int STALL_LIMIT_MS = 60'000;

// httplib gives a handler no socket, so a dropped connection is found by its two ports.
void ShutDownConnection(int localPort, int remotePort) {
    std::error_code ec;
    for (fs::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) {
        int fd = 0;
        try {
            fd = std::stoi(it->path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
            ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) {
            continue;
        }
        if (local.sin_family == AF_INET && ntohs(local.sin_port) == localPort &&
            ntohs(peer.sin_port) == remotePort) {
            ::shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

bool IsSafeRequestPath(const std::string& path) {
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) {
        return false;
    }
    std::stringstream segments(path);
    std::string segment;
    while (std::getline(segments, segment, '/')) {
        if (segment == "..") {
            return false;
        }
    }
    return true;
}

} // namespace

TestServer::TestServer(std::string root)
    : root(std::move(root)), server(std::make_unique<httplib::Server>()) {}

TestServer::~TestServer() {
    Stop();
}

Result<std::unique_ptr<TestServer>> TestServer::Create(const std::string& root, int port) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        return Error{"not a folder: " + root};
    }
    // A client that hangs up mid-answer must not kill the process through a write.
    std::signal(SIGPIPE, SIG_IGN);
    std::unique_ptr<TestServer> self(new TestServer(fs::canonical(root, ec).string()));
    httplib::Server& server = *self->server;
    if (!server.set_mount_point("/", self->root)) {
        return Error{"cannot serve " + root};
    }
    // One request per connection: an idle kept-alive connection would hold Stop() for its timeout.
    server.set_keep_alive_max_count(1);
    server.set_read_timeout(5);
    server.set_write_timeout(5);
    TestServer* raw = self.get();
    server.set_pre_routing_handler([raw](const httplib::Request& request, httplib::Response& response) {
        return raw->Handle(request, response) ? httplib::Server::HandlerResponse::Handled
                                              : httplib::Server::HandlerResponse::Unhandled;
    });
    const std::string host = "127.0.0.1";
    if (port == 0) {
        self->port = server.bind_to_any_port(host);
        if (self->port <= 0) {
            return Error{"cannot bind a port on " + host};
        }
    } else {
        if (!server.bind_to_port(host, port)) {
            return Error{"cannot bind " + host + ":" + std::to_string(port)};
        }
        self->port = port;
    }
    self->listener = std::thread([raw] { raw->server->listen_after_bind(); });
    // stop() before the accept loop runs would be lost and Stop() would wait forever.
    for (int i = 0; i < 5000 && !server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!server.is_running()) {
        return Error{"server did not start"};
    }
    return self;
}

std::string TestServer::GetUrl(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

void TestServer::SetFault(const std::string& path, Fault fault) {
    std::lock_guard lock(mutex);
    faults[path] = std::move(fault);
}

void TestServer::ClearFault(const std::string& path) {
    std::lock_guard lock(mutex);
    faults.erase(path);
}

void TestServer::ResetRequestCounts() {
    std::lock_guard lock(mutex);
    requestCounts.clear();
}

void TestServer::ClearFaults() {
    std::lock_guard lock(mutex);
    faults.clear();
}

int TestServer::GetRequestCount(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = requestCounts.find(path);
    return it == requestCounts.end() ? 0 : it->second;
}

void TestServer::Stop() {
    {
        std::lock_guard lock(mutex);
        stopRequested = true;
    }
    stopping.notify_all();
    if (listener.joinable()) {
        server->stop();
        listener.join();
    }
}

bool TestServer::WaitUnlessStopping(int milliseconds) {
    std::unique_lock lock(mutex);
    return !stopping.wait_for(lock, std::chrono::milliseconds(milliseconds),
                              [this] { return stopRequested; });
}

std::string TestServer::ReadServedFile(const std::string& path, bool& found) const {
    found = false;
    if (!IsSafeRequestPath(path)) {
        return {};
    }
    std::ifstream in(root + path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    found = true;
    return bytes.str();
}

bool TestServer::Handle(const httplib::Request& request, httplib::Response& response) {
    Fault fault;
    {
        std::lock_guard lock(mutex);
        ++requestCounts[request.path];
        auto it = faults.find(request.path);
        if (it == faults.end()) {
            return false;
        }
        fault = it->second;
    }
    switch (fault.kind) {
    case FaultKind::Delay:
        WaitUnlessStopping(fault.delayMs);
        return false;
    case FaultKind::Status:
        response.status = fault.status;
        response.set_content("status " + std::to_string(fault.status) + "\n", "text/plain");
        return true;
    case FaultKind::Redirect:
        response.set_redirect(fault.location, 302);
        return true;
    case FaultKind::Body:
        response.status = fault.status;
        response.set_content(std::move(fault.body), fault.contentType);
        return true;
    case FaultKind::Stall:
        response.set_content_provider(1024, "application/octet-stream",
                                      [this](size_t, size_t, httplib::DataSink&) {
                                          WaitUnlessStopping(STALL_LIMIT_MS);
                                          return false;
                                      });
        return true;
    case FaultKind::Truncate: {
        bool found = false;
        auto bytes = std::make_shared<std::string>(ReadServedFile(request.path, found));
        if (!found) {
            response.status = 404;
            return true;
        }
        size_t half = bytes->size() / 2;
        response.set_content_provider(bytes->size(), "application/octet-stream",
                                      [bytes, half](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset >= half) {
                                              return false; // closes the connection short of the length
                                          }
                                          return sink.write(bytes->data() + offset, half - offset);
                                      });
        return true;
    }
    case FaultKind::Drip: {
        bool found = false;
        auto bytes = std::make_shared<std::string>(ReadServedFile(request.path, found));
        if (!found) {
            response.status = 404;
            return true;
        }
        const size_t piece = std::max<size_t>(1, fault.dripBytes);
        const int gapMs = std::max(1, fault.delayMs);
        response.set_content_provider(
            bytes->size(), "application/octet-stream",
            [this, bytes, piece, gapMs](size_t offset, size_t, httplib::DataSink& sink) {
                if (!WaitUnlessStopping(gapMs)) {
                    return false;
                }
                return sink.write(bytes->data() + offset, std::min(piece, bytes->size() - offset));
            });
        return true;
    }
    case FaultKind::Huge: {
        // An unclosed list padded with blanks: a reader must give up on the size, not the syntax.
        const size_t total = fault.hugeBytes;
        auto filler = std::make_shared<std::string>(64 * 1024, ' ');
        response.set_content_provider(
            total, "application/json", [filler, total](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0) {
                    return sink.write("[", 1);
                }
                return sink.write(filler->data(), std::min(filler->size(), total - offset));
            });
        return true;
    }
    case FaultKind::Close:
        ShutDownConnection(request.local_port, request.remote_port);
        response.status = 500; // never arrives: the socket is shut
        return true;
    }
    return false;
}
