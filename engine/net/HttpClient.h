#pragma once
// Asynchronous HTTP GET and POST (cpp-httplib underneath). Each request runs on a thread of its
// own, off the frame; its result is handed back on the main loop, at the end of a frame, so the
// caller's callback never races the game. Requests still running when the App goes wait for
// their time-out there: the App's end never leaves a thread behind.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Event.h"

namespace engine {

struct HttpRequest {
    std::string method = "GET"; // "GET" or "POST"
    std::string url;            // http://host:port/path?query (https too)
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType;
    int timeoutMilliseconds = 3000; // for connecting, sending and receiving each
};

struct HttpResult {
    bool transportOk = false; // false: no response at all (refused, unreachable, timed out...)
    int status = 0;
    std::string reason; // the status text
    std::string body;
    std::string error; // why, when !transportOk
};

class HttpClient : public Service {
public:
    static HttpClient& Get();
    explicit HttpClient(App& app);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Send(HttpRequest request, std::function<void(const HttpResult&)> onMainLoop);
    // Requests whose callback has not run yet.
    int Pending() const;

    // The address without its query or fragment: what may be written to a log.
    static std::string AddressForLog(const std::string& url);

private:
    void Deliver();

    struct Job {
        std::thread worker;
        std::function<void(const HttpResult&)> callback;
        HttpResult result;
        bool finished = false;
    };
    App& app_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Job>> jobs_;
    ListenerId frameEnd_ = 0;
};

} // namespace engine
