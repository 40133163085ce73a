#pragma once
// What a request of NetworkManager ends in: the status, its text and the body. `isSuccessful`
// is true only when the request completed without a transport or HTTP error.

#include <string>

namespace QuillPackage::Networking {

struct HttpMessageResponse {
    int code = 0;
    std::string description;
    std::string data;
    bool isSuccessful = false;
};

} // namespace QuillPackage::Networking
