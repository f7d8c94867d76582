// HTTP(S) and file:// GET requests over libcurl's multi interface, within the deployment's UrlPolicy.
// The frame loop calls PumpAll() once per frame; a routine waits for a request with `co_await request`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/Texture2D.h"
#include "engine/net/UrlPolicy.h"

enum class WebRequestResult {
    InProgress,
    Success,
    ConnectionError,     // no usable response: refused, timed out, truncated, too large, bad URL
    ProtocolError,       // the server answered with a status >= 400
    DataProcessingError, // the body arrived but could not be decoded or saved
};

// Limits of one request. The defaults keep a hostile or broken server from hanging or flooding the app.
struct WebRequestOptions {
    long connectTimeoutMs = 10'000;            // ms to establish the connection
    long timeoutMs = 120'000;                  // ms for the whole transfer, 0 = no limit
    long lowSpeedLimit = 1;                    // bytes/s; slower than this for lowSpeedTime is a stall
    long lowSpeedTime = 20;                    // s
    int64_t maxBodyBytes = 64LL * 1024 * 1024; // bytes of response body
    long maxRedirects = 5;                     // redirects followed (http and https only)
    int maxTextureDimension = ImageCodec::DEFAULT_MAX_DIMENSION; // pixels, for GetTexture
};

class WebRequest {
public:
    // Requests start at once and make progress in PumpAll(). Dropping the last reference to a
    // request that is still running aborts it.
    static std::shared_ptr<WebRequest> Get(const std::string& url, const WebRequestOptions& options = {});
    // The body decoded as a PNG or JPEG texture; data() keeps the bytes as received.
    static std::shared_ptr<WebRequest> GetTexture(const std::string& url,
                                                  const WebRequestOptions& options = {});
    // The body streamed into a file that replaces `path` atomically on success and only then.
    static std::shared_ptr<WebRequest> GetFile(const std::string& url, const std::string& path,
                                               const WebRequestOptions& options = {});

    // "file://" URL of a local path, with the characters a URL cannot hold escaped.
    static std::string FileUrl(const std::string& path);

    // The schemes every request may use, checked when it starts (and by curl, redirects included);
    // a refused request ends as a ConnectionError that says why. Set by the deployment, before its
    // first request: UrlPolicy::ForOrigin(its catalog URL). Starts as UrlPolicy::Local().
    static void SetUrlPolicy(const UrlPolicy& policy);
    static const UrlPolicy& GetUrlPolicy();

    // Advances every running request without blocking. Main thread only.
    static void PumpAll();
    // For tools and tests: pumps until the request ends or maxMilliseconds pass (then false).
    static bool PumpUntilDone(const WebRequest& request, int maxMilliseconds = 60'000);
    // Requests started and not yet ended.
    static int GetActiveCount();

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    bool IsDone() const { return outcome != WebRequestResult::InProgress; }
    WebRequestResult GetResult() const { return outcome; }
    bool IsSuccess() const { return outcome == WebRequestResult::Success; }
    // Anything that gave no usable body other than an HTTP error status.
    bool IsNetworkError() const {
        return outcome == WebRequestResult::ConnectionError ||
               outcome == WebRequestResult::DataProcessingError;
    }
    bool IsHttpError() const { return outcome == WebRequestResult::ProtocolError; }

    const std::string& GetUrl() const { return requestUrl; }
    long GetResponseCode() const { return status; }           // 0 for file:// and for no answer
    const std::string& GetError() const { return errorText; } // empty on success

    // The body (also for HTTP errors); empty for GetFile.
    const std::vector<uint8_t>& GetData() const { return body; }
    std::string GetText() const { return std::string(body.begin(), body.end()); }
    // Set after a successful GetTexture.
    const std::shared_ptr<Texture2D>& GetDownloadedTexture() const { return decodedTexture; }
    const std::string& GetFilePath() const { return targetPath; }
    int64_t GetDownloadedBytes() const { return receivedBytes; }
    // The body's announced size (Content-Length, a local file's size) once the body has begun to
    // arrive; -1 while unknown or when the server does not say.
    int64_t GetExpectedBytes() const { return expectedBytes; }

    // Ends a running request as a ConnectionError; nothing happens once it is done.
    void Abort();

private:
    enum class Kind { Buffer, Texture, File };
    struct Transfer;

    WebRequest(Kind kind, std::string url, std::string path, const WebRequestOptions& options);
    static std::shared_ptr<WebRequest> Start(Kind kind, const std::string& url, const std::string& path,
                                             const WebRequestOptions& options);
    static size_t OnWrite(char* data, size_t size, size_t count, void* self);
    size_t Write(const char* data, size_t size);
    void Finish(int curlCode);
    void FinishBody();
    void Fail(WebRequestResult result, std::string message);
    void Release();

    Kind kind;
    std::string requestUrl;
    std::string targetPath;
    WebRequestOptions options;
    WebRequestResult outcome = WebRequestResult::InProgress;
    long status = 0;
    std::string errorText;
    std::vector<uint8_t> body;
    std::shared_ptr<Texture2D> decodedTexture;
    int64_t receivedBytes = 0;
    int64_t expectedBytes = -1;
    bool bodyTooLarge = false;
    bool writeFailed = false;
    std::unique_ptr<Transfer> transfer; // curl handle and temporary file while running
};
