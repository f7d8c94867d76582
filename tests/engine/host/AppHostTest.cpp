#include <gtest/gtest.h>

#include "engine/host/AppHost.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/GallerySaver.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/sdl/DesktopServices.h"
#include "engine/platform/sdl/HeadlessBackend.h"
#include "engine/platform/sdl/SdlUrlOpener.h"
#include "engine/scene/Engine.h"

namespace {

class RefusingGallery : public GallerySaver {
public:
    bool HasPermission() const override { return false; }
    void RequestPermission(std::function<void(bool)> done) override { done(false); }
    Result<std::string> SaveImage(const std::vector<uint8_t>&, const std::string&,
                                  const std::string&) override {
        return Error{"no access"};
    }
};

// main() chooses the services: the desktop's fill what a caller (a test, a port) leaves empty, and
// the host keeps what it is handed.
TEST(AppHost, KeepsTheServicesItIsGivenAndFillsTheRestWithTheDesktops) {
    auto backend = HeadlessBackend::Create({64, 64});
    ASSERT_TRUE(backend) << backend.error();
    Engine engine;
    RefusingGallery gallery;
    PlatformServices given;
    given.gallery = &gallery;
    DesktopServicesConfig config;
    config.urlLaunch = UrlLaunch::RecordOnly;
    DesktopServices desktop(config);
    AppHost host(engine, *backend.value(), desktop.FillMissing(given));
    const PlatformServices& services = host.GetServices();
    EXPECT_EQ(services.gallery, &gallery);
    EXPECT_NE(services.shareSheet, nullptr);
    EXPECT_NE(services.clipboard, nullptr);
    EXPECT_NE(services.urlOpener, nullptr);
    EXPECT_NE(services.notifications, nullptr);
    EXPECT_NE(services.analytics, nullptr);
    for (const char* provider : {"admob", "chartboost", "colony"})
        EXPECT_NE(services.FindAdNetwork(provider), nullptr) << provider;
    // The desktop clipboard works on the headless backend's video driver too.
    ASSERT_TRUE(services.clipboard->SetText("#Tintara"));
    EXPECT_EQ(services.clipboard->GetText(), "#Tintara");
    // A headless run never starts a browser: the URL is only recorded.
    EXPECT_TRUE(services.urlOpener->OpenUrl("https://example.org/rate"));
    EXPECT_EQ(static_cast<SdlUrlOpener*>(services.urlOpener)->GetOpened(),
              std::vector<std::string>{"https://example.org/rate"});
}

} // namespace
