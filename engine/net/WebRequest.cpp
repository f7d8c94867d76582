#include "engine/net/WebRequest.h"

#include <chrono>
#include <optional>
#include <utility>

#include <curl/curl.h>

#include "engine/storage/AtomicFileWriter.h"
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

UrlPolicy& CurrentPolicy() {
    static UrlPolicy policy = UrlPolicy::Local();
    return policy;
}

} // namespace

struct WebRequest::Transfer {
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool inMulti = false;
    std::optional<AtomicFileWriter> file; // for GetFile: discarded unless the transfer succeeds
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
    const UrlPolicy& policy = CurrentPolicy();
    if (std::string refused = policy.Check(url); !refused.empty()) {
        request->Fail(WebRequestResult::ConnectionError, refused);
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    if (kind == Kind::File) {
        auto file = AtomicFileWriter::Create(path);
        if (!file) {
            request->Fail(WebRequestResult::DataProcessingError, file.error());
            return request;
        }
        transfer->file.emplace(std::move(file).value());
    }
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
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
    // A local file may be asked for directly where the policy allows it, but a server must never
    // redirect us into one.
    std::string protocols = policy.GetProtocols();
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols.c_str());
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
    if (receivedBytes == 0 && transfer && transfer->easy) {
        curl_off_t length = -1;
        if (curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
            expectedBytes = length >= 0 ? static_cast<int64_t>(length) : -1;
    }
    receivedBytes += static_cast<int64_t>(size);
    if (kind == Kind::File) {
        if (auto written = transfer->file->Write(data, size); !written) {
            writeFailed = true;
            errorText = written.error();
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
        if (auto committed = transfer->file->Commit(); !committed) {
            Fail(WebRequestResult::DataProcessingError, committed.error());
            return;
        }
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
    transfer.reset(); // an uncommitted download's temporary goes with it
}

void WebRequest::SetUrlPolicy(const UrlPolicy& policy) {
    CurrentPolicy() = policy;
}

const UrlPolicy& WebRequest::GetUrlPolicy() {
    return CurrentPolicy();
}

std::string WebRequest::FileUrl(const std::string& path) {
    return File::FileUrl(path);
}
