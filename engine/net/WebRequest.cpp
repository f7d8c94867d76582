#include "engine/net/WebRequest.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include <curl/curl.h>

#include "engine/storage/File.h"

namespace {

// The one multi handle of the process. Never destroyed: requests still alive during static
// destruction may yet remove their handles from it.
struct Multi {
    CURLM* handle = nullptr;
    int active = 0;

    static Multi& Instance() {
        static Multi* multi = [] {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            auto* m = new Multi;
            m->handle = curl_multi_init();
            // Bounds the sockets a screen full of thumbnails can open; the rest wait their turn.
            curl_multi_setopt(m->handle, CURLMOPT_MAX_TOTAL_CONNECTIONS, 8L);
            curl_multi_setopt(m->handle, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
            return m;
        }();
        return *multi;
    }
};

// Callers build local URLs as "file://" + path; curl refuses the raw spaces such a path may hold.
std::string EscapeSpaces(const std::string& url) {
    std::string escaped;
    for (char c : url) {
        escaped += c == ' ' ? std::string("%20") : std::string(1, c);
    }
    return escaped;
}

std::string TemporaryPathFor(const std::string& path) {
    static unsigned counter = 0;
    return path + "." + std::to_string(getpid()) + ".net" + std::to_string(++counter) + File::TEMP_SUFFIX;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

struct WebRequest::Transfer {
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool inMulti = false;
    int fd = -1;
    std::string tempPath;
};

WebRequest::WebRequest(Kind kind, std::string url, std::string path, const WebRequestOptions& options)
    : kind(kind), requestUrl(std::move(url)), targetPath(std::move(path)), options(options) {}

WebRequest::~WebRequest() {
    Release();
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, const WebRequestOptions& options) {
    return Start(Kind::Buffer, url, "", options);
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(const std::string& url, const WebRequestOptions& options) {
    return Start(Kind::Texture, url, "", options);
}

std::shared_ptr<WebRequest> WebRequest::GetFile(const std::string& url, const std::string& path,
                                                const WebRequestOptions& options) {
    return Start(Kind::File, url, path, options);
}

std::shared_ptr<WebRequest> WebRequest::Start(Kind kind, const std::string& url, const std::string& path,
                                              const WebRequestOptions& options) {
    std::shared_ptr<WebRequest> request(new WebRequest(kind, url, path, options));
    Multi& multi = Multi::Instance();
    auto transfer = std::make_unique<Transfer>();
    if (kind == Kind::File) {
        transfer->tempPath = TemporaryPathFor(path);
        transfer->fd = ::open(transfer->tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (transfer->fd < 0) {
            request->Fail(WebRequestResult::DataProcessingError,
                          "cannot create '" + transfer->tempPath + "': " + std::strerror(errno));
            return request;
        }
    }
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        if (transfer->fd >= 0) {
            ::close(transfer->fd);
            ::unlink(transfer->tempPath.c_str());
        }
        request->Fail(WebRequestResult::ConnectionError, "cannot create a transfer");
        return request;
    }
    transfer->easy = easy;
    std::string escapedUrl = EscapeSpaces(request->requestUrl);
    curl_easy_setopt(easy, CURLOPT_URL, escapedUrl.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    // Signals would reach the whole program; the multi interface needs none.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tintara/1.0");
    // A local file may be asked for directly, but a server must never redirect us into one.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedLimit);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, options.lowSpeedTime);
    // Refuses an announced oversized body up front; Write() enforces the cap on what really arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    request->transfer = std::move(transfer);
    CURLMcode added = curl_multi_add_handle(multi.handle, easy);
    if (added != CURLM_OK) {
        request->Fail(WebRequestResult::ConnectionError, curl_multi_strerror(added));
        return request;
    }
    request->transfer->inMulti = true;
    ++multi.active;
    return request;
}

size_t WebRequest::OnWrite(char* data, size_t size, size_t count, void* self) {
    return static_cast<WebRequest*>(self)->Write(data, size * count);
}

size_t WebRequest::Write(const char* data, size_t size) {
    if (static_cast<int64_t>(size) > options.maxBodyBytes - receivedBytes) {
        bodyTooLarge = true;
        return 0; // curl ends the transfer with a write error
    }
    receivedBytes += static_cast<int64_t>(size);
    if (kind == Kind::File) {
        if (!WriteAll(transfer->fd, data, size)) {
            writeFailed = true;
            errorText = "cannot write '" + transfer->tempPath + "': " + std::strerror(errno);
            return 0;
        }
    } else {
        body.insert(body.end(), data, data + size);
    }
    return size;
}

void WebRequest::PumpAll() {
    Multi& multi = Multi::Instance();
    if (multi.active == 0) {
        return;
    }
    int running = 0;
    curl_multi_perform(multi.handle, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.handle, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        WebRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        // Read the result before Finish removes the handle: the message dies with it.
        CURLcode code = message->data.result;
        request->Finish(code);
    }
}

bool WebRequest::PumpUntilDone(const WebRequest& request, int maxMilliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMilliseconds);
    Multi& multi = Multi::Instance();
    for (;;) {
        PumpAll();
        if (request.IsDone()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        curl_multi_poll(multi.handle, nullptr, 0, 10, nullptr);
    }
}

int WebRequest::GetActiveCount() {
    return Multi::Instance().active;
}

void WebRequest::Finish(int curlCode) {
    long code = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &code);
    status = code;
    std::string detail = transfer->errorBuffer[0] != '\0'
                             ? transfer->errorBuffer
                             : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    if (bodyTooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
        Fail(WebRequestResult::ConnectionError,
             "response body exceeds the limit of " + std::to_string(options.maxBodyBytes) + " bytes");
    } else if (writeFailed) {
        Fail(WebRequestResult::DataProcessingError, errorText);
    } else if (curlCode != CURLE_OK) {
        Fail(WebRequestResult::ConnectionError, detail);
    } else if (status >= 400) {
        Fail(WebRequestResult::ProtocolError, "HTTP error " + std::to_string(status));
    } else {
        FinishBody();
    }
}

void WebRequest::FinishBody() {
    if (kind == Kind::Texture) {
        auto image = ImageCodec::Decode(body.data(), body.size(), options.maxTextureDimension);
        if (!image) {
            Fail(WebRequestResult::DataProcessingError, "cannot decode image: " + image.error());
            return;
        }
        auto texture = std::make_shared<Texture2D>(image->width, image->height);
        texture->SetPixels32(image->pixels);
        texture->Apply();
        decodedTexture = std::move(texture);
    } else if (kind == Kind::File) {
        int fd = std::exchange(transfer->fd, -1);
        bool flushed = ::fsync(fd) == 0;
        flushed = ::close(fd) == 0 && flushed;
        if (!flushed || ::rename(transfer->tempPath.c_str(), targetPath.c_str()) != 0) {
            Fail(WebRequestResult::DataProcessingError,
                 "cannot replace '" + targetPath + "': " + std::strerror(errno));
            return;
        }
        transfer->tempPath.clear();
    }
    outcome = WebRequestResult::Success;
    errorText.clear();
    Release();
}

void WebRequest::Fail(WebRequestResult result, std::string message) {
    outcome = result;
    errorText = std::move(message);
    decodedTexture.reset();
    Release();
}

void WebRequest::Abort() {
    if (!IsDone()) {
        Fail(WebRequestResult::ConnectionError, "request aborted");
    }
}

void WebRequest::Release() {
    if (!transfer) {
        return;
    }
    if (transfer->inMulti) {
        Multi& multi = Multi::Instance();
        curl_multi_remove_handle(multi.handle, transfer->easy);
        --multi.active;
    }
    if (transfer->easy != nullptr) {
        curl_easy_cleanup(transfer->easy);
    }
    if (transfer->fd >= 0) {
        ::close(transfer->fd);
    }
    if (!transfer->tempPath.empty()) {
        ::unlink(transfer->tempPath.c_str());
    }
    transfer.reset();
}

std::string WebRequest::FileUrl(const std::string& path) {
    static const char* HEX = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += HEX[c >> 4];
            url += HEX[c & 15];
        }
    }
    return url;
}
