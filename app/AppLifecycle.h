// The application object the engine calls at launch and when the app leaves or returns.
#pragma once

#include "engine/director/Application.h"

class AppLifecycle : public eng::Application {
public:
    ~AppLifecycle() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};
