/*
 * Builds HTTP requests, hands them to the engine's HttpClient and turns each result into what the
 * caller's callback expects. SendJsonMessage goes through PostMessage; that and GetMessage both
 * build with Request and finish in Send, which ties together the callback, the log and the
 * completion flag. NetworkManager itself keeps no state between calls.
 */
#include "toolkit/Networking/NetworkManager.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace QuillPackage::Networking {
namespace {

// The returned task and the client's handler share one flag, so it stays valid whichever is
// dropped first. It turns true after the callback returns, so a caller that sees IsCompleted()
// knows the callback has run.
NetworkTask Send(engine::HttpRequest request, NetworkManager::Callback callback) {
    NetworkTask task;
    std::shared_ptr<bool> done = task.completed;
    // Taken before `request` is moved into the client below.
    const std::string address = engine::HttpClient::AddressForLog(request.url);
    engine::HttpClient::Get().Send(std::move(request), [callback = std::move(callback), done,
                                                        address](const engine::HttpResult& result) {
        HttpMessageResponse response;
        // `response` lives on the handler's stack: a callback that needs it later must copy it,
        // not keep the pointer.
        HttpMessageResponse* delivered = &response;
        if (result.transportOk) {
            response.code = result.status;
            response.description = result.reason;
            response.data = result.body;
            // A 204 counts as success; a 404 still reaches the callback with its status and body,
            // but with isSuccessful false and a warning logged.
            response.isSuccessful = result.status >= 200 && result.status < 300;
            if (!response.isSuccessful) {
                engine::Log::Warning("HTTP " + std::to_string(result.status) + " " + result.reason +
                                     " from " + address);
            }
        } else {
            delivered = nullptr;
            engine::Log::Error("Exeption info:\n " + nlohmann::json({{"error", result.error}}).dump());
            engine::Log::Error(result.error + " =>\n" + address);
        }
        // Calling an empty std::function throws, so this check is what lets a caller pass no
        // callback.
        if (callback) {
            callback(delivered);
        }
        *done = true;
    });
    return task;
}

engine::HttpRequest Request(const std::string& method, const std::string& uri,
                            const NetworkManager::Headers& headers) {
    engine::HttpRequest request;
    request.method = method;
    request.url = uri;
    request.timeoutMilliseconds = NetworkManager::TIMEOUT_MILLISECONDS;
    for (const auto& [name, value] : headers) {
        request.headers.emplace_back(name, value); // empty names or values are skipped when sent
    }
    return request;
}

} // namespace

// A std::string argument picks this overload over the template, so it must already be JSON text;
// the template serialises its value and then comes here.
NetworkTask NetworkManager::SendJsonMessage(const std::string& uri, const std::string& jsonData,
                                            const Headers& headers, Callback callback) {
    engine::Log::Info("Send Network Message\nURI =>" + engine::HttpClient::AddressForLog(uri) + "\nData => " +
                      std::to_string(jsonData.size()) + " bytes");
    return PostMessage(uri, jsonData, "application/json", headers, std::move(callback));
}

NetworkTask NetworkManager::GetMessage(const std::string& uri, const Headers& headers, Callback callback) {
    return Send(Request("GET", uri, headers), std::move(callback));
}

NetworkTask NetworkManager::PostMessage(const std::string& uri, const std::string& data,
                                        const std::string& contentType, const Headers& headers,
                                        Callback callback) {
    engine::HttpRequest request = Request("POST", uri, headers);
    request.body = data;
    request.contentType = contentType;
    return Send(std::move(request), std::move(callback));
}

} // namespace QuillPackage::Networking
