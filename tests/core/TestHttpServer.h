/*
 * The constructor opens a listening socket and starts the worker thread, so a test can connect as
 * soon as the object exists. A test gives its answers with Set, points its client at Host() and
 * reads back the agent text it sent with LastAgent. The worker polls in Serve, passes each
 * accepted connection to Handle and closes it afterwards. Answers and Agent are shared between the
 * test and the worker and are touched only under Mutex; Stop is atomic and needs no lock.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: serves canned answers by path from a
// background thread, one connection at a time, and stops when destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

class TestHttpServer {
public:
    // A constructor, not member initialisers: GCC 12 at -O3 takes the strings of a table
    // of aggregates that hold an aggregate Answer for maybe used uninitialised.
    struct Answer {
        Answer(int status = 200, std::string body = {}, long announcedLength = -1)
            : Status(status), Body(std::move(body)), AnnouncedLength(announcedLength) {}
        int Status;
        std::string Body;
        long AnnouncedLength;  // -1: the body's own length
    };

    TestHttpServer() {
        Listener = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(Listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back below.
        addr.sin_port = 0;
        bind(Listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(Listener, reinterpret_cast<sockaddr*>(&addr), &len);
        Port = ntohs(addr.sin_port);
        listen(Listener, 8);
        // Started last, because Serve uses the listening socket at once.
        Worker = std::thread([this] { Serve(); });
    }

    // The join comes before the close, so the worker never polls a closed descriptor. An idle
    // worker sees Stop within about 50 ms.
    ~TestHttpServer() {
        Stop = true;
        Worker.join();
        close(Listener);
    }

    void Set(const std::string& path, Answer answer) {
        std::lock_guard<std::mutex> lock(Mutex);
        Answers[path] = std::move(answer);
    }

    std::string Host() const { return "127.0.0.1:" + std::to_string(Port); }
    std::string LastAgent() {
        std::lock_guard<std::mutex> lock(Mutex);
        return Agent;
    }

private:
    void Serve() {
        while (!Stop) {
            pollfd p{Listener, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            int client = accept(Listener, nullptr, nullptr);
            if (client < 0) continue;
            Handle(client);
            close(client);
        }
    }

    void Handle(int client) {
        std::string request;
        char buf[2048];
        // Reading ends at the blank line after the headers. Two seconds of silence or a closed
        // connection drops the request without an answer.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{client, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0) return;
            ssize_t n = recv(client, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, static_cast<size_t>(n));
        }
        size_t sp1 = request.find(' ');
        size_t sp2 = request.find(' ', sp1 + 1);
        // "GET /a HTTP/1.1" gives "/a"; a query stays part of the path and must match the key
        // given to Set.
        std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
        Answer a;
        {
            std::lock_guard<std::mutex> lock(Mutex);
            size_t ua = request.find("User-Agent: ");
            // 12 is the length of "User-Agent: ". A request without this header leaves the earlier
            // Agent in place.
            if (ua != std::string::npos) Agent = request.substr(ua + 12, request.find("\r\n", ua) - ua - 12);
            auto it = Answers.find(path);
            if (it == Answers.end()) {
                a.Status = 404;
                a.Body = "not found";
            } else {
                a = it->second;
            }
        }
        // Announcing 100 bytes for a body of 10 shows the client a transfer that breaks off.
        long length = a.AnnouncedLength >= 0 ? a.AnnouncedLength : static_cast<long>(a.Body.size());
        std::string head = "HTTP/1.1 " + std::to_string(a.Status) +
                           " X\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
        std::string all = head + a.Body;
        // MSG_NOSIGNAL keeps a client that has already gone from ending the test program with
        // SIGPIPE.
        send(client, all.data(), all.size(), MSG_NOSIGNAL);
    }

    int Listener = -1;
    int Port = 0;
    std::atomic<bool> Stop{false};
    std::thread Worker;
    std::mutex Mutex;
    std::map<std::string, Answer> Answers;
    std::string Agent;
};
