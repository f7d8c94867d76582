#include "engine/platform/PlatformServices.h"

#include "engine/platform/AdNetwork.h"

AdNetwork* PlatformServices::FindAdNetwork(std::string_view provider) const {
    for (AdNetwork* network : adNetworks) {
        if (network && network->GetProvider() == provider)
            return network;
    }
    return nullptr;
}
