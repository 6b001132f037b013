/*
 * Turns the ad enums, errors and response details into readable text; the JSON library does the
 * quoting and escaping in both ToString methods.
 */
#include "platform/sdk/MediationSdk.h"

#include <nlohmann/json.hpp>

namespace jam::sdk {

const char* AdPositionName(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "Top";
}

const char* AppStateName(AppState s) {
    return s == AppState::Foreground ? "Foreground" : "Background";
}

std::string AdError::ToString() const {
    // The braces are written by hand and only the message goes through dump, which adds quotes and
    // escapes: code 3 with No fill gives { "Code": 3, "Message": "No fill" }.
    return "{ \"Code\": " + std::to_string(code) +
           ", \"Message\": " + nlohmann::json(message).dump() + " }";
}

std::string ResponseInfo::ToString() const {
    // ordered_json keeps the keys in the order they are added here, where plain json would sort
    // them.
    nlohmann::ordered_json j;
    j["Response ID"] = responseId;
    j["Mediation Adapter Class Name"] = mediationAdapterClassName;
    if (loadedAdapterResponseInfo) {
        auto& a = *loadedAdapterResponseInfo;
        j["Loaded Adapter Response"] = {{"Adapter", a.adapterClassName},
                                        {"Ad Source Name", a.adSourceName},
                                        {"Ad Source ID", a.adSourceId},
                                        {"Ad Source Instance ID", a.adSourceInstanceId},
                                        {"Latency", a.latencyMillis}};
    }
    return j.dump();
}

}  // namespace jam::sdk
