// The application object a host drives: launch, background, foreground, platform queries.
#pragma once

namespace eng {

enum class Platform { Linux, Windows, Mac, Android, IPhone, IPad };

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The most recently constructed application that still exists, or none.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Desktop Linux here, Android in the Android build; never a tablet platform of another
    // vendor.
    Platform getTargetPlatform() const;
    // "en", "zh", ... from the environment; hosts may override it.
    virtual const char* getCurrentLanguageCode() const;

private:
    Application* previous_ = nullptr;
};

} // namespace eng
