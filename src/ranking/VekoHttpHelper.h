// The ranking client's transfers: one component (object "HttpHelper", kept across scene loads)
// that sends a form POST, or a GET when there are no fields, through the engine's HTTP client and
// hands the response text to the callback once, or none when the transfer failed.
#pragma once

#include "engine/net/HttpClient.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace lanebound {

// A response text, or none when the transfer failed.
using TextListener = std::function<void(const std::optional<std::string>&)>;

class VekoHttpHelper : public engine::Component {
public:
    // Handle of a running transfer; 0 is none.
    using Handle = engine::HttpRequestId;

    struct PostRequestData {
        std::string url;
        engine::FormFields post;
        TextListener callback;
    };

    // The scene's helper, or a new one on an object "HttpHelper"; nullptr without a running world.
    static VekoHttpHelper* Instance();

    // Starts one transfer; fields with an empty key are left out. The callback runs on a later
    // frame. Without an HTTP client it answers none at once and returns 0.
    Handle MakeRequest(const std::string& url, TextListener callback, const engine::FormFields& param);
    // Forgets a running transfer: its callback will not run.
    void Cancel(Handle handle);

private:
    Handle PostRequest(PostRequestData data);
};

} // namespace lanebound
