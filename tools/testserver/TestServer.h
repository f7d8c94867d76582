// A content server for tests: serves a folder on 127.0.0.1 and misbehaves on request, per path
// (delay, stall, status code, truncated body, dropped connection, redirect, a body of the test's own).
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
        Body,     // answer `status` with `body` in place of the file
        Drip,     // send the file `dripBytes` at a time, one piece every `delayMs`
        Huge,     // answer 200 with `hugeBytes` of filler
    };
    struct Fault {
        FaultKind kind = FaultKind::Delay;
        int delayMs = 0;                              // ms, for Delay
        int status = 500;                             // for Status and Body
        std::string location;                         // for Redirect: a path on this server or a full URL
        std::string body;                             // for Body
        std::string contentType = "application/json"; // for Body
        size_t dripBytes = 10;                        // for Drip: bytes per piece
        size_t hugeBytes = size_t{70} << 20;          // for Huge
    };

    static Fault Make(FaultKind kind, int delayMs = 0, int status = 500, std::string location = "") {
        Fault fault;
        fault.kind = kind;
        fault.delayMs = delayMs;
        fault.status = status;
        fault.location = std::move(location);
        return fault;
    }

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
    void Delay(const std::string& path, int delayMs) { SetFault(path, Make(FaultKind::Delay, delayMs)); }
    void Stall(const std::string& path) { SetFault(path, Make(FaultKind::Stall)); }
    void AnswerStatus(const std::string& path, int status) {
        SetFault(path, Make(FaultKind::Status, 0, status));
    }
    void Truncate(const std::string& path) { SetFault(path, Make(FaultKind::Truncate)); }
    void Close(const std::string& path) { SetFault(path, Make(FaultKind::Close)); }
    void Redirect(const std::string& path, const std::string& location) {
        SetFault(path, Make(FaultKind::Redirect, 0, 302, location));
    }
    // `status` (200 unless told) with a body of the test's own: a page where JSON belongs, junk, ...
    void AnswerBody(const std::string& path, std::string body, int status = 200,
                    std::string contentType = "application/json") {
        Fault fault = Make(FaultKind::Body, 0, status);
        fault.body = std::move(body);
        fault.contentType = std::move(contentType);
        SetFault(path, std::move(fault));
    }
    void ClearFault(const std::string& path);
    void ClearFaults();

    // Requests received for a path since the start (faulty or not).
    int GetRequestCount(const std::string& path) const;
    void ResetRequestCounts();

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
