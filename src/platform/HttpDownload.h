#pragma once
// One HTTP(S) GET into a local file, through libcurl: the system's proxy settings
// (the usual proxy environment variables), no cached copy, the program's name as
// agent, the body handed on in pieces of at most 1024 bytes.
#include <cstdint>
#include <functional>
#include <string>

struct HttpResult {
    bool Transferred = false;  // the server answered with success and the whole body arrived
    long Status = 0;           // HTTP status code, 0 when no answer came
    int64_t Bytes = 0;         // bytes written to the file
};

// Called after each piece with the running total of bytes received.
using HttpProgress = std::function<void(int64_t total)>;

// Fetches url into path (created or truncated). A transfer that fails leaves
// whatever arrived in the file; the caller decides what to keep.
HttpResult HttpGetToFile(const std::string& url, const std::string& path, const std::string& agent,
                         const HttpProgress& progress);
