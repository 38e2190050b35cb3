/*
 * Downloads one URL into a local file with libcurl, blocking until the transfer ends. libcurl
 * passes the received data to WriteBody, which gathers it in a Transfer on the stack of
 * HttpGetToFile and writes pieces as they fill up. Afterwards the rest is flushed and the file
 * closed, and only then is success judged, from curl's result, the writes and the HTTP status.
 */
#include "platform/HttpDownload.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Collects the body and hands it on in whole 1024-byte pieces (the last may be shorter),
// so progress steps do not depend on how the network splits the data.
struct Transfer {
    std::FILE* File = nullptr;
    int64_t Total = 0;
    const HttpProgress* Progress = nullptr;
    bool WriteFailed = false;
    std::string Pending;

    bool Emit(const char* data, size_t n) {
        if (std::fwrite(data, 1, n, File) != n) return false;
        Total += static_cast<int64_t>(n);
        if (*Progress) (*Progress)(Total);
        return true;
    }
    bool Flush() {
        bool ok = Pending.empty() || Emit(Pending.data(), Pending.size());
        Pending.clear();
        return ok;
    }
};

constexpr size_t PieceSize = 1024;

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    t->Pending.append(data, n);
    size_t done = 0;
    // With 700 bytes pending and 1500 arriving, two pieces go out (2200 = 2 * 1024 + 152) and 152
    // bytes wait for the next call.
    while (t->Pending.size() - done >= PieceSize) {
        if (!t->Emit(t->Pending.data() + done, PieceSize)) {
            t->WriteFailed = true;
            // A count other than n makes libcurl abort the transfer with a write error.
            return 0;
        }
        done += PieceSize;
    }
    t->Pending.erase(0, done);
    return n;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

}  // namespace

HttpResult HttpGetToFile(const std::string& url, const std::string& path, const std::string& agent,
                         const HttpProgress& progress) {
    // Set up once, at the first download, before any easy handle is created here; cleaned up at
    // program exit.
    static CurlGlobal global;
    HttpResult result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return result;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return result;

    Transfer t;
    t.File = file;
    t.Progress = &progress;
    curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 1024L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    // Give up on a server that stops sending, without limiting a slow but live transfer.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);

    CURLcode code = curl_easy_perform(c);
    // A tail shorter than one piece is still pending here; it is written after a broken transfer
    // too.
    if (!t.Flush()) t.WriteFailed = true;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.Status);
    // libcurl does not copy the header list, so it may be freed only after the transfer.
    curl_slist_free_all(headers);
    // Buffered output can fail as late as the closing of the stream, so fclose counts towards
    // success.
    bool closed = std::fclose(file) == 0;
    result.Bytes = t.Total;
    // curl reports a body shorter than its announced length as CURLE_PARTIAL_FILE.
    result.Transferred = code == CURLE_OK && closed && !t.WriteFailed && result.Status >= 200 &&
                         result.Status < 300;
    return result;
}
