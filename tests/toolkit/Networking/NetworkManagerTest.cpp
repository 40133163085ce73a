// The HTTP JSON client against a local server on 127.0.0.1 started by the test: an HTTP error
// arrives with its status, text and body; no response (a closed port, a slow server) arrives
// as none; every callback runs on the main loop, between frames; the log keeps bodies and
// header values out.

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "toolkit/Networking/NetworkManager.h"

namespace QuillPackage::Networking {
namespace {

// Runs a real server on its own thread while the test thread plays the main loop by stepping app.
// Callbacks only run inside those steps, so a test has to call StepUntil before it looks at an
// outcome.
class NetworkManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nothing here", "text/plain");
        });
        server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            // Written on a server thread; the tests read these only after the response has
            // arrived.
            lastAuthorization = req.get_header_value("Authorization");
            lastContentType = req.get_header_value("Content-Type");
            res.set_content(req.body, "application/json");
        });
        server.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the client's three-second limit, so the reply comes too late to be
            // mistaken for a result.
            std::this_thread::sleep_for(std::chrono::milliseconds(3600));
            res.set_content("late", "text/plain");
        });
        // Binding happens before the thread starts, so Url already has the real port and
        // connections can be queued before listening begins.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // listen_after_bind blocks until server.stop(), hence the separate thread.
        serverThread = std::thread([this] { server.listen_after_bind(); });
        // The hook is a plain function pointer, so the lambda cannot capture; the vector travels
        // through the user pointer instead.
        engine::Log::SetHook(
            [](engine::LogLevel, std::string_view message, void* user) {
                static_cast<std::vector<std::string>*>(user)->emplace_back(message);
            },
            &logged);
        engine::Log::SetConsoleLevel(engine::LogLevel::Off);
    }
    // The order matters. The app goes first, while the server can still answer outstanding
    // requests; then stop lets the listening thread return so that join can finish. The hook is
    // cleared before the vector it points to is destroyed with the fixture.
    void TearDown() override {
        app.reset(); // waits for requests still out
        server.stop();
        serverThread.join();
        engine::Log::SetHook(nullptr, nullptr);
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Steps frames until the task completes; the frames it took.
    int StepUntil(const NetworkTask& task, int maxFrames = 600) {
        // 600 rounds with 10 ms sleeps last at least six seconds, enough to outlast the
        // three-second limit. Frames count from 1, and -1 means the task did not complete, which
        // is why callers assert a result above 0.
        for (int i = 1; i <= maxFrames; ++i) {
            app->Step();
            if (task.IsCompleted()) {
                return i;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    // Held by pointer so that TearDown can destroy it before the server stops.
    std::unique_ptr<engine::App> app = std::make_unique<engine::App>();
    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    std::string lastAuthorization, lastContentType;
    std::vector<std::string> logged;
};

// The called flag tells a callback that received null, meaning no response, from a callback that
// has not run yet; response is empty in both cases.
struct Outcome {
    bool called = false;
    std::optional<HttpMessageResponse> response;
    std::thread::id thread;
};

// The callback keeps a reference to out, so the Outcome must live until the task is done. The
// response is copied so that it can be read after the callback returns.
NetworkManager::Callback Record(Outcome& out) {
    return [&out](HttpMessageResponse* r) {
        out.called = true;
        out.thread = std::this_thread::get_id();
        if (r) {
            out.response = *r;
        }
    };
}

TEST_F(NetworkManagerTest, AnHttpErrorArrivesWithItsStatusTextAndBodyOnTheMainLoop) {
    Outcome out;
    NetworkTask task = NetworkManager::GetMessage(Url("/missing?token=abc"), {}, Record(out));
    // No frame is stepped during this wait, so even a finished request must not have called back.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(out.called) << "the callback waits for the main loop";
    ASSERT_GT(StepUntil(task), 0);
    ASSERT_TRUE(out.response);
    EXPECT_EQ(out.response->code, 404);
    EXPECT_EQ(out.response->description, "Not Found");
    EXPECT_EQ(out.response->data, "nothing here");
    // A 404 is still a response: it arrives as an object with isSuccessful false, not as null.
    EXPECT_FALSE(out.response->isSuccessful);
    EXPECT_EQ(out.thread, std::this_thread::get_id());
    for (const std::string& line : logged) {
        EXPECT_EQ(line.find("token"), std::string::npos) << line;
    }
}

TEST_F(NetworkManagerTest, APostedJsonBodyArrivesWithItsHeadersAndNeverReachesTheLog) {
    Outcome out;
    nlohmann::json secret = {{"password", "hunter2"}};
    // The header with an empty name must not stop the request from going through.
    NetworkTask task = NetworkManager::SendJsonMessage(
        Url("/echo"), secret, {{"Authorization", "Bearer s3cr3t"}, {"", "skipped"}}, Record(out));
    ASSERT_GT(StepUntil(task), 0);
    ASSERT_TRUE(out.response);
    EXPECT_TRUE(out.response->isSuccessful);
    EXPECT_EQ(out.response->code, 200);
    // Parsed before comparing, so the spacing of the sent text does not matter.
    EXPECT_EQ(nlohmann::json::parse(out.response->data), secret);
    EXPECT_EQ(lastAuthorization, "Bearer s3cr3t");
    EXPECT_EQ(lastContentType, "application/json");
    // Without this check the loop below would pass on an empty log and prove nothing.
    ASSERT_FALSE(logged.empty());
    for (const std::string& line : logged) {
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
    }
}

TEST_F(NetworkManagerTest, AClosedPortAndASlowServerEndInNoResponse) {
    // A port that was just free: nothing listens there.
    httplib::Server probe;
    int closedPort = probe.bind_to_any_port("127.0.0.1");
    probe.stop();
    Outcome refused;
    NetworkTask first = NetworkManager::GetMessage("http://127.0.0.1:" + std::to_string(closedPort) + "/", {},
                                                   Record(refused));
    Outcome slow;
    // Taken before the request is sent, so waited covers the whole POST. Both requests are in
    // flight together, and stepping for the first also advances the second.
    auto start = std::chrono::steady_clock::now();
    NetworkTask second =
        NetworkManager::PostMessage(Url("/slow"), "{}", "application/json", {}, Record(slow));
    ASSERT_GT(StepUntil(first), 0);
    EXPECT_TRUE(refused.called);
    EXPECT_FALSE(refused.response);
    ASSERT_GT(StepUntil(second), 0);
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(slow.called);
    EXPECT_FALSE(slow.response) << "the POST gave up after three seconds";
    // The limit lies between the three-second timeout and the 3.6 s reply, so only the timeout can
    // satisfy it.
    EXPECT_LT(waited, 3.55);
}

} // namespace
} // namespace QuillPackage::Networking
