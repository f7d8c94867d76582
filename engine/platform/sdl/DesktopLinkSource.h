// The desktop's way links reach the app: the link given on the command line, and links a second
// copy of the program, started with a link while this one runs, hands over through a Unix socket
// in $XDG_RUNTIME_DIR. The socket is the user's own (0600 in the user's runtime folder) and takes
// links only from processes of the same user; each link is read up to a bounded length, and the
// queue of links not yet taken is bounded, so a flood of connections cannot pile up work.
#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/LinkSource.h"

class DesktopLinkSource : public LinkSource {
public:
    static constexpr size_t MAX_LINK_BYTES = 4096; // longer links are refused whole
    static constexpr size_t MAX_QUEUED_LINKS = 16; // links waiting to be taken; more are refused
    static constexpr int READ_TIMEOUT_MS = 1000;   // a sender gets this long to send its link
    static constexpr int LISTEN_BACKLOG = 8;
    // How long a second copy waits for the running one's answer: it may be serving a slow sender.
    static constexpr int HAND_OVER_TIMEOUT_MS = 5000;

    enum class HandOver {
        Delivered, // the running app took the link
        Refused,   // a running app answered but did not take it (too long, queue full)
        NoneRunning,
    };

    // The socket of the app that keeps its data in dataFolder (one app per data folder), or "" when
    // there is no runtime folder of this user's own.
    static std::string SocketPathFor(const std::string& dataFolder);
    // Gives the link to the app listening at socketPath.
    static HandOver HandToRunning(const std::string& socketPath, const std::string& link);

    // socketPath "" receives no links from other processes.
    explicit DesktopLinkSource(std::string socketPath);
    ~DesktopLinkSource() override;
    DesktopLinkSource(const DesktopLinkSource&) = delete;
    DesktopLinkSource& operator=(const DesktopLinkSource&) = delete;

    // Makes the socket and starts taking links on it; false (and a log line) when it cannot, or
    // when another app already listens there.
    bool Listen();
    // A link from this process (the command line, an automation script); false when refused.
    bool Deliver(std::string link);
    std::optional<std::string> PollLink() override;

    // Links refused since the start: too long, queue full, or from another user.
    int GetRefusedCount() const { return refused.load(); }
    const std::string& GetSocketPath() const { return socketPath; }

private:
    void Loop();
    void Serve(int connection);

    std::string socketPath;
    int listenFd = -1;
    int wakePipe[2] = {-1, -1};
    bool bound = false; // the socket file is ours to remove
    std::thread worker;
    std::mutex mutex;
    std::deque<std::string> queue;
    std::atomic<int> refused{0};
};
