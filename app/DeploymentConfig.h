// The deployment config (the --config JSON the content tool writes beside its catalog): the
// content server's document URLs, and how long a downloaded category list stays fresh.
#pragma once

#include <string>

#include "engine/core/Result.h"

class MainMenuController;
class VantrelDeeplinkHandler;

struct DeploymentConfig {
    std::string adConfigUrl;
    std::string adDisplayConfig;
    std::string categoryUrl;
    std::string dailyArtUrl;
    std::string topPageUrl;
    std::string musicListUrl;
    std::string achievementUrl;  // where the achievements' pictures and rewards live; optional
    float periodReloadData = 60; // minutes; optional in the file
    // Links that open the app: the custom scheme (without "://"), the prefix of accepted web links
    // (the app's own site, not the content server) and the base address of the bonus files. Optional.
    std::string scheme = "tintara";
    std::string httpScheme = "https://tintara.example/link";
    std::string requestDeepLinkUrl;

    // Reads the file; fails on an unreadable file, bad JSON, a value of the wrong type, or a
    // config that names no category list (nothing could be shown from it).
    static Result<DeploymentConfig> Load(const std::string& path);
    static Result<DeploymentConfig> Parse(const std::string& text);

    // The controller's deployment settings.
    void ApplyTo(MainMenuController& controller) const;
    void ApplyTo(VantrelDeeplinkHandler& handler) const;
    // What lives outside the scene: the music dialog's list address, and the schemes the
    // catalog's documents may name (those of the deployment's own origin).
    void ApplyServices() const;
};
