/*
 * Runs each request on a worker thread and hands its result to the caller's callback at the end of
 * a frame. Send queues a job and starts its thread, which stores the result and marks the job
 * finished. Deliver, subscribed to the frame end, takes finished jobs out and runs their
 * callbacks. One mutex guards the job list, results and flags.
 */
#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <algorithm>

namespace engine {
namespace {

// "http://host:8080/a/b?x=1" -> ("http://host:8080", "/a/b?x=1")
bool SplitUrl(const std::string& url, std::string& origin, std::string& path) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) {
        return false;
    }
    auto slash = url.find('/', scheme + 3);
    origin = url.substr(0, slash);
    path = slash == std::string::npos ? "/" : url.substr(slash);
    return origin.size() > scheme + 3;
}

HttpResult Run(const HttpRequest& request) {
    HttpResult out;
    std::string origin, path;
    if (!SplitUrl(request.url, origin, path)) {
        out.error = "not an http address";
        return out;
    }
    httplib::Client client(origin);
    // Split into whole seconds and the remainder in microseconds: 3500 ms gives 3 s and 500000 us.
    const time_t seconds = request.timeoutMilliseconds / 1000;
    const time_t micros = static_cast<time_t>(request.timeoutMilliseconds % 1000) * 1000;
    client.set_connection_timeout(seconds, micros);
    client.set_read_timeout(seconds, micros);
    client.set_write_timeout(seconds, micros);
    httplib::Headers headers;
    for (const auto& [name, value] : request.headers) {
        if (!name.empty() && !value.empty()) {
            headers.emplace(name, value);
        }
    }
    httplib::Result res = request.method == "POST"
                              ? client.Post(path.c_str(), headers, request.body, request.contentType.c_str())
                              : client.Get(path.c_str(), headers);
    // Only a missing response fails here; a 404 still sets transportOk and carries its status.
    if (!res) {
        out.error = httplib::to_string(res.error());
        return out;
    }
    out.transportOk = true;
    out.status = res->status;
    out.reason = res->reason;
    out.body = res->body;
    return out;
}

} // namespace

HttpClient& HttpClient::Get() {
    App& app = App::Get();
    if (auto* client = app.GetService<HttpClient>()) {
        return *client;
    }
    return app.EmplaceService<HttpClient>(app);
}

HttpClient::HttpClient(App& app) : app_(app) {
    frameEnd_ = app_.OnFrameEnd.Subscribe([this] { Deliver(); });
}

HttpClient::~HttpClient() {
    app_.OnFrameEnd.Unsubscribe(frameEnd_);
    std::vector<std::shared_ptr<Job>> jobs;
    {
        // Copied under the lock but joined outside it, since a worker needs the mutex to store its
        // result before it can end.
        std::lock_guard<std::mutex> lock(mutex_);
        jobs = jobs_;
    }
    for (auto& job : jobs) {
        if (job->worker.joinable()) {
            job->worker.join();
        }
    }
}

void HttpClient::Send(HttpRequest request, std::function<void(const HttpResult&)> onMainLoop) {
    auto job = std::make_shared<Job>();
    job->callback = std::move(onMainLoop);
    // Held until the thread is assigned, so even a quick worker cannot be marked finished before
    // Deliver could join it.
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(job);
    Job* raw = job.get();
    job->worker = std::thread([this, raw, request = std::move(request)] {
        HttpResult result = Run(request);
        std::lock_guard<std::mutex> inner(mutex_);
        raw->result = std::move(result);
        raw->finished = true;
    });
}

int HttpClient::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(jobs_.size());
}

void HttpClient::Deliver() {
    std::vector<std::shared_ptr<Job>> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Finished jobs move to the tail in the order they were sent. The lock is released before
        // their callbacks run, so a callback can call Send without deadlock.
        auto split =
            std::stable_partition(jobs_.begin(), jobs_.end(), [](const auto& j) { return !j->finished; });
        done.assign(split, jobs_.end());
        jobs_.erase(split, jobs_.end());
    }
    for (auto& job : done) {
        job->worker.join(); // finished: returns at once
        if (job->callback) {
            job->callback(job->result);
        }
    }
}

std::string HttpClient::AddressForLog(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

} // namespace engine
