/*
 * One background thread accepts and answers connections one at a time, polling every 50 ms so that
 * a stop is noticed. The constructor binds port 0 so the system picks a free port, read back with
 * getsockname for Url. Response and Redirect build the raw answers handlers return. Held
 * connections stay in held_ until the destructor, which joins the thread before closing them and
 * the listener.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: each request's path goes to the
// handler, whose text is sent back as the raw response. An empty answer keeps
// the connection open without a word until the server stops. With a pause,
// the answer goes out one byte at a time, the pause after each.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace plumade {

class LoopbackHttpServer {
public:
    using Handler = std::function<std::string(const std::string& path)>;

    explicit LoopbackHttpServer(Handler handler, std::chrono::milliseconds pauseBetweenBytes = {})
        : handler_(std::move(handler)), pause_(pauseBetweenBytes) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 16);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, so Serve never sees a listener that is not yet bound and listening.
        thread_ = std::thread([this] { Serve(); });
    }

    ~LoopbackHttpServer() {
        stop_ = true;
        // Joining comes first because only the serving thread touches held_, and a dripping answer
        // stops at its next byte once stop_ is set.
        thread_.join();
        for (int fd : held_) close(fd);
        close(listener_);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    static std::string Response(int status, const std::string& body, const std::string& extraHeaders = "") {
        // Response(404, "no") gives "HTTP/1.1 404 Status\r\nContent-Length: 2\r\nConnection:
        // close\r\n\r\nno"; extra headers must end in CR LF themselves.
        return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    }
    static std::string Redirect(const std::string& location) {
        return Response(302, "", "Location: " + location + "\r\n");
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd ready{listener_, POLLIN, 0};
            // The 50 ms timeout sets how often stop_ is checked while no one connects.
            if (poll(&ready, 1, 50) <= 0) continue;
            int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            const std::string path = ReadPath(client);
            // A client may open a connection and close it again without a request.
            if (path.empty()) {
                close(client);
                continue;
            }
            std::string answer = handler_(path);
            // Not closed here: the client waits with no reply until the server stops.
            if (answer.empty()) {
                held_.push_back(client);
                continue;
            }
            const bool drip = pause_.count() > 0;
            for (size_t sent = 0; sent < answer.size() && !stop_;) {
                // When dripping, each call sends one byte and the pause follows it; otherwise the
                // rest goes at once, looping on partial sends.
                ssize_t n = send(client, answer.data() + sent, drip ? 1 : answer.size() - sent, MSG_NOSIGNAL);
                // A closed peer or an error ends the answer; MSG_NOSIGNAL keeps a closed peer from
                // raising SIGPIPE.
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
                if (drip) std::this_thread::sleep_for(pause_);
            }
            close(client);
        }
    }

    static std::string ReadPath(int client) {
        std::string request;
        char buffer[1024];
        // Reads until the blank line that ends the headers, or until the client closes or fails.
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        const size_t start = request.find(' ');
        if (start == std::string::npos) return std::string();
        // Takes the text between the first two spaces: "GET /a?b HTTP/1.1" gives "/a?b"; with no
        // second space, it takes the rest of the request.
        return request.substr(start + 1, request.find(' ', start + 1) - start - 1);
    }

    Handler handler_;
    std::chrono::milliseconds pause_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::vector<int> held_;
    std::thread thread_;
};

}  // namespace plumade
