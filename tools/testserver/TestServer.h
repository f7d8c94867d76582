// A content server for tests: serves a folder on 127.0.0.1 and misbehaves on request, per path
// (delay, stall, status code, truncated body, dropped connection, redirect).
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Result.h"

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

class TestServer {
public:
    enum class FaultKind {
        Delay,    // wait delayMs, then answer normally
        Stall,    // send the headers, then nothing until the server stops
        Status,   // answer `status` with a short text body
        Truncate, // announce the whole file, send half of it, close
        Close,    // close the connection without answering
        Redirect, // answer 302 to `location`
    };
    struct Fault {
        FaultKind kind = FaultKind::Delay;
        int delayMs = 0;      // ms, for Delay
        int status = 500;     // for Status
        std::string location; // for Redirect: a path on this server or a full URL
    };

    // Serves `root` on 127.0.0.1:port; port 0 picks a free one.
    static Result<std::unique_ptr<TestServer>> Create(const std::string& root, int port = 0);
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;
    ~TestServer(); // stops

    int GetPort() const { return port; }
    // "http://127.0.0.1:<port>" + path (path starts with '/').
    std::string GetUrl(const std::string& path) const;

    // path is the request path as sent, e.g. "/images/a.png".
    void SetFault(const std::string& path, Fault fault);
    void Delay(const std::string& path, int delayMs) { SetFault(path, {FaultKind::Delay, delayMs, 0, ""}); }
    void Stall(const std::string& path) { SetFault(path, {FaultKind::Stall, 0, 0, ""}); }
    void AnswerStatus(const std::string& path, int status) {
        SetFault(path, {FaultKind::Status, 0, status, ""});
    }
    void Truncate(const std::string& path) { SetFault(path, {FaultKind::Truncate, 0, 0, ""}); }
    void Close(const std::string& path) { SetFault(path, {FaultKind::Close, 0, 0, ""}); }
    void Redirect(const std::string& path, const std::string& location) {
        SetFault(path, {FaultKind::Redirect, 0, 302, location});
    }
    void ClearFaults();

    // Requests received for a path since the start (faulty or not).
    int GetRequestCount(const std::string& path) const;

    // Ends stalled answers, stops listening and joins the server threads. Idempotent.
    void Stop();

private:
    explicit TestServer(std::string root);
    bool Handle(const httplib::Request& request, httplib::Response& response);
    bool WaitUnlessStopping(int milliseconds);
    std::string ReadServedFile(const std::string& path, bool& found) const;

    std::string root;
    int port = 0;
    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopRequested = false;
    std::map<std::string, Fault> faults;
    std::map<std::string, int> requestCounts;
};
