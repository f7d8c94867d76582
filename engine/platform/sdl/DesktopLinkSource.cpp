#include "engine/platform/sdl/DesktopLinkSource.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace {

constexpr char ACK_TAKEN = '1';
constexpr char ACK_REFUSED = '0';

// Stable across runs and builds, so a second copy finds the first.
uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool SameUser(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials) {
        return false;
    }
    return credentials.uid == getuid();
}

void SetTimeouts(int fd, int milliseconds) {
    timeval tv{};
    tv.tv_sec = milliseconds / 1000;
    tv.tv_usec = (milliseconds % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A connected socket to path, or -1.
int Connect(const std::string& path) {
    sockaddr_un address;
    if (!FillAddress(path, address)) {
        return -1;
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::string DesktopLinkSource::SocketPathFor(const std::string& dataFolder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) {
        return "";
    }
    // Only a runtime folder of this user's own that nobody else can enter.
    struct stat info {};
    if (stat(runtime, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return "";
    }
    std::error_code ec;
    std::string folder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(dataFolder, ec), ec).string();
    char name[40];
    std::snprintf(name, sizeof name, "tintara-%016llx.sock", static_cast<unsigned long long>(Fnv1a(folder)));
    std::string path = std::string(runtime) + "/" + name;
    sockaddr_un address;
    return FillAddress(path, address) ? path : "";
}

DesktopLinkSource::HandOver DesktopLinkSource::HandToRunning(const std::string& socketPath,
                                                             const std::string& link) {
    int fd = Connect(socketPath);
    if (fd < 0) {
        return HandOver::NoneRunning;
    }
    // The link goes only to an app of this user's own.
    if (!SameUser(fd)) {
        close(fd);
        return HandOver::NoneRunning;
    }
    SetTimeouts(fd, HAND_OVER_TIMEOUT_MS);
    char answer = ACK_REFUSED;
    bool sent = WriteAll(fd, link.data(), link.size()) && shutdown(fd, SHUT_WR) == 0;
    ssize_t n = sent ? recv(fd, &answer, 1, 0) : -1;
    close(fd);
    return n == 1 && answer == ACK_TAKEN ? HandOver::Delivered : HandOver::Refused;
}

DesktopLinkSource::DesktopLinkSource(std::string path) : socketPath(std::move(path)) {}

DesktopLinkSource::~DesktopLinkSource() {
    if (worker.joinable()) {
        char stop = 0;
        ssize_t ignored = write(wakePipe[1], &stop, 1);
        (void)ignored;
        worker.join();
    }
    if (listenFd >= 0) {
        close(listenFd);
    }
    for (int fd : wakePipe) {
        if (fd >= 0) {
            close(fd);
        }
    }
    if (bound) {
        unlink(socketPath.c_str());
    }
}

bool DesktopLinkSource::Listen() {
    sockaddr_un address;
    if (!FillAddress(socketPath, address)) {
        return false;
    }
    // A live app answers on the socket: it keeps it. A file nobody answers on is left from a
    // crash and is replaced.
    if (int fd = Connect(socketPath); fd >= 0) {
        close(fd);
        Log::Info("another copy of the app receives the links of " + socketPath);
        return false;
    }
    unlink(socketPath.c_str());
    listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd < 0) {
        Log::Error(std::string("link socket: ") + std::strerror(errno));
        return false;
    }
    if (bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        Log::Error("link socket " + socketPath + ": " + std::strerror(errno));
        close(listenFd);
        listenFd = -1;
        return false;
    }
    bound = true;
    chmod(socketPath.c_str(), S_IRUSR | S_IWUSR);
    if (listen(listenFd, LISTEN_BACKLOG) != 0 || pipe2(wakePipe, O_CLOEXEC) != 0) {
        Log::Error("link socket " + socketPath + ": " + std::strerror(errno));
        return false;
    }
    worker = std::thread([this] { Loop(); });
    return true;
}

void DesktopLinkSource::Loop() {
    while (true) {
        pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
        int ready = poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0 || (fds[1].revents & POLLIN)) {
            return;
        }
        if (fds[0].revents & POLLIN) {
            int connection = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                Serve(connection);
                close(connection);
            }
        }
    }
}

void DesktopLinkSource::Serve(int connection) {
    if (!SameUser(connection)) {
        ++refused;
        Log::Error("link socket: a link from another user was refused");
        return;
    }
    SetTimeouts(connection, READ_TIMEOUT_MS);
    std::string link;
    char buffer[1024];
    bool tooLong = false;
    while (true) {
        ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Timed out or broken: not a whole link.
            ++refused;
            return;
        }
        if (n == 0) {
            break;
        }
        if (link.size() + static_cast<size_t>(n) > MAX_LINK_BYTES) {
            tooLong = true;
            break;
        }
        link.append(buffer, static_cast<size_t>(n));
    }
    const bool taken = !tooLong && !link.empty() && Deliver(std::move(link));
    if (tooLong) {
        ++refused;
    }
    const char answer = taken ? ACK_TAKEN : ACK_REFUSED;
    WriteAll(connection, &answer, 1);
}

bool DesktopLinkSource::Deliver(std::string link) {
    if (link.size() > MAX_LINK_BYTES) {
        ++refused;
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex);
    if (queue.size() >= MAX_QUEUED_LINKS) {
        ++refused;
        return false;
    }
    queue.push_back(std::move(link));
    return true;
}

std::optional<std::string> DesktopLinkSource::PollLink() {
    std::lock_guard<std::mutex> lock(mutex);
    if (queue.empty()) {
        return std::nullopt;
    }
    std::string link = std::move(queue.front());
    queue.pop_front();
    return link;
}
