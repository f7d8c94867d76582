#include "app/ServiceDeployment.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonReader.h"
#include "services/AdManager.h"
#include "services/NativeServices.h"

namespace {

using Json = OrderedJson;

const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

void ReadString(const Json& object, const char* key, std::string& out) {
    if (const Json* value = Member(object, key)) {
        if (!value->is_string())
            throw std::runtime_error(std::string("\"") + key + "\" is not a string");
        out = value->get<std::string>();
    }
}

void ReadInt(const Json& object, const char* key, int low, int high, int& out) {
    if (const Json* value = Member(object, key)) {
        if (!value->is_number_integer() || value->get<long long>() < low || value->get<long long>() > high)
            throw std::runtime_error(std::string("\"") + key + "\" is not a whole number from " +
                                     std::to_string(low) + " to " + std::to_string(high));
        out = value->get<int>();
    }
}

void ReadSeconds(const Json& object, const char* key, float& out) {
    if (const Json* value = Member(object, key)) {
        // An hour is far beyond any wait a tester wants, and keeps the frame count small.
        if (!value->is_number() || !std::isfinite(value->get<double>()) || value->get<double>() < 0 ||
            value->get<double>() > 3600)
            throw std::runtime_error(std::string("\"") + key + "\" is not a number of seconds (0 to 3600)");
        out = static_cast<float>(value->get<double>());
    }
}

const Json* Section(const Json& object, const char* key) {
    const Json* section = Member(object, key);
    if (section && !section->is_object())
        throw std::runtime_error(std::string("\"") + key + "\" is not an object");
    return section;
}

} // namespace

Result<ServiceDeployment> ServiceDeployment::Parse(const std::string& text) {
    ServiceDeployment values;
    // Through the reader's rules (nesting limit, a leading byte-order mark), as every document is.
    auto parsed = JsonReader::ParseText(text);
    if (!parsed)
        return Error{parsed.error()};
    try {
        const Json& json = parsed.value();
        if (!json.is_object())
            return Error{"not a JSON object"};
        if (const Json* ads = Section(json, "adNetworks")) {
            ReadString(*ads, "andAppID", values.andAppID);
            ReadString(*ads, "andRewardBasedVideoID", values.andRewardBasedVideoID);
            ReadString(*ads, "andColonyAppID", values.andColonyAppID);
            ReadString(*ads, "testDeviceID", values.testDeviceID);
            if (values.testDeviceID.size() != 32 ||
                values.testDeviceID.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                throw std::runtime_error("\"testDeviceID\" is not 32 hex digits");
            if (const Json* simulated = Section(*ads, "simulated")) {
                for (const auto& [name, network] : simulated->items()) {
                    if (!network.is_object())
                        throw std::runtime_error("\"simulated\"." + name + " is not an object");
                    SimulatedNetworkValues& v = values.simulated[name];
                    ReadSeconds(network, "loadSeconds", v.loadSeconds);
                    ReadSeconds(network, "videoSeconds", v.videoSeconds);
                    if (const Json* fail = Member(network, "failEveryLoad")) {
                        if (!fail->is_boolean())
                            throw std::runtime_error("\"failEveryLoad\" is not true or false");
                        v.failEveryLoad = fail->get<bool>();
                    }
                }
            }
        }
        if (const Json* daily = Section(json, "dailyNotification")) {
            ReadString(*daily, "actionDayNotify", values.actionDayNotify);
            ReadInt(*daily, "hour", 0, 23, values.hour);
            ReadInt(*daily, "minute", 0, 59, values.minute);
            ReadString(*daily, "notifyTitle", values.notifyTitle);
            ReadString(*daily, "notifyContent", values.notifyContent);
        }
    } catch (const std::exception& e) {
        return Error{e.what()};
    }
    return values;
}

Result<ServiceDeployment> ServiceDeployment::Load(const std::string& path) {
    if (path.empty())
        return ServiceDeployment{};
    std::string text;
    try {
        text = File::ReadAllText(path, File::MAX_JSON_BYTES);
    } catch (const std::exception& e) {
        return Error{"cannot read the deployment config " + path + ": " + e.what()};
    }
    auto parsed = Parse(text);
    if (!parsed)
        return Error{"the deployment config " + path + ", its service values: " + parsed.error()};
    return parsed;
}

void ServiceDeployment::ApplyTo(AdManager& ads) const {
    ads.andAppID = andAppID;
    ads.andRewardBasedVideoID = andRewardBasedVideoID;
    ads.andColonyAppID = andColonyAppID;
    ads.testDeviceID = testDeviceID;
}

void ServiceDeployment::ApplyTo(NativeServices& services) const {
    services.actionDayNotify = actionDayNotify;
    services.hour = hour;
    services.minute = minute;
    services.notifyTitle = notifyTitle;
    services.notifyContent = notifyContent;
}

