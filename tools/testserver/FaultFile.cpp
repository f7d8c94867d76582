#include "tools/testserver/FaultFile.h"

#include <sstream>
#include <vector>

namespace {

bool ReadNumber(const std::string& word, long long low, long long high, long long& out) {
    if (word.empty() || word.size() > 18 || word.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    out = std::stoll(word);
    return out >= low && out <= high;
}

Result<TestServer::Fault> ReadFault(const std::vector<std::string>& w) {
    using Kind = TestServer::FaultKind;
    const std::string& kind = w[1];
    const size_t args = w.size() - 2;
    long long n = 0, m = 0;
    TestServer::Fault fault;
    if (kind == "status" && args == 1 && ReadNumber(w[2], 100, 599, n)) {
        fault = TestServer::Make(Kind::Status, 0, static_cast<int>(n));
    } else if (kind == "html" && args == 0) {
        fault = TestServer::Make(Kind::Body, 0, 200);
        fault.body = "<!DOCTYPE html><html><body><h1>Service unavailable</h1></body></html>";
        fault.contentType = "text/html";
    } else if (kind == "cut" && args == 0) {
        fault = TestServer::Make(Kind::Truncate);
    } else if (kind == "stall" && args == 0) {
        fault = TestServer::Make(Kind::Stall);
    } else if (kind == "close" && args == 0) {
        fault = TestServer::Make(Kind::Close);
    } else if (kind == "drip" && (args == 1 || args == 2) && ReadNumber(w[2], 1, 1 << 20, n) &&
               (args == 1 || ReadNumber(w[3], 1, 60'000, m))) {
        fault = TestServer::Make(Kind::Drip, args == 2 ? static_cast<int>(m) : 1000);
        fault.dripBytes = static_cast<size_t>(n);
    } else if (kind == "huge" && args <= 1 && (args == 0 || ReadNumber(w[2], 1, 1LL << 34, n))) {
        fault = TestServer::Make(Kind::Huge);
        if (args == 1) {
            fault.hugeBytes = static_cast<size_t>(n);
        }
    } else if (kind == "redirect-loop" && args == 0) {
        fault = TestServer::Make(Kind::Redirect, 0, 302, w[0]);
    } else if (kind == "redirect" && args == 1) {
        fault = TestServer::Make(Kind::Redirect, 0, 302, w[2]);
    } else if (kind == "delay" && args == 1 && ReadNumber(w[2], 0, 600'000, n)) {
        fault = TestServer::Make(Kind::Delay, static_cast<int>(n));
    } else if (kind == "body" && args >= 2 && ReadNumber(w[2], 100, 599, n)) {
        fault = TestServer::Make(Kind::Body, 0, static_cast<int>(n));
        fault.contentType = w[3];
        std::string text;
        for (size_t i = 4; i < w.size(); ++i) {
            text += (i > 4 ? " " : "") + w[i];
        }
        fault.body = text;
    } else {
        return Error{"unknown fault or wrong arguments: " + kind};
    }
    return fault;
}

} // namespace

Result<std::map<std::string, TestServer::Fault>> FaultFile::Parse(const std::string& text) {
    std::map<std::string, TestServer::Fault> faults;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) {
            w.push_back(word);
        }
        if (w.empty()) {
            continue;
        }
        if (w.size() < 2 || w[0].empty() || w[0][0] != '/') {
            return Error{"line " + std::to_string(number) + ": expected PATH KIND [ARGS]"};
        }
        auto fault = ReadFault(w);
        if (!fault) {
            return Error{"line " + std::to_string(number) + ": " + fault.error()};
        }
        faults[w[0]] = std::move(fault.value());
    }
    return faults;
}
