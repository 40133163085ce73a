#pragma once
// The package's small HTTP JSON client. Requests run off the frame; every outcome reaches the
// caller's callback on the main loop, between frames: a response (isSuccessful telling a 2xx
// from an HTTP error, whose status, text and body are kept), or none at all when no response
// came (refused, unreachable, timed out). Nothing is thrown at the caller.
//
// The log names the address without its query and the size of what is posted, never a body or
// a header's value: a caller may post a secret (a token, a password) and the log is a file.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "toolkit/Networking/HttpMessageResponse.h"

namespace QuillPackage::Networking {

// Completes once the callback has been called.
struct NetworkTask {
    std::shared_ptr<bool> completed = std::make_shared<bool>(false);
    bool IsCompleted() const { return *completed; }
};

class NetworkManager {
public:
    static constexpr int TIMEOUT_MILLISECONDS = 3000;
    using Headers = std::map<std::string, std::string>;
    // Null when no response came.
    using Callback = std::function<void(HttpMessageResponse*)>;

    template <class T>
    static NetworkTask SendJsonMessage(const std::string& uri, const T& data, const Headers& headers,
                                       Callback callback) {
        return SendJsonMessage(uri, nlohmann::json(data).dump(), headers, std::move(callback));
    }
    static NetworkTask SendJsonMessage(const std::string& uri, const std::string& jsonData,
                                       const Headers& headers, Callback callback);
    static NetworkTask GetMessage(const std::string& uri, const Headers& headers, Callback callback);
    static NetworkTask PostMessage(const std::string& uri, const std::string& data,
                                   const std::string& contentType, const Headers& headers, Callback callback);
};

} // namespace QuillPackage::Networking
