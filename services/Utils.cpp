// Small helpers the whole game shares.
#include "services/Utils.h"

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "host/AndroidUtils.h"
#include "rules/RandomRange.h"

// Forwards to the random generator, the director, the application object and the host, and does
// small text and colour conversions itself. Nothing is stored here: the random sequence lives in
// the generator, so seedRandom affects only draws made after it, and screen sizes are asked of the
// director at each call.
int Utils::randRange(int lo, int hi) {
    return game::randomInRange(lo, hi);
}

void Utils::seedRandom(std::uint32_t seed) {
    game::seedRandom(seed);
}

std::string Utils::convertToString(int value) {
    return std::to_string(value);
}

float Utils::getDisplayWidth() {
    return eng::Director::getInstance()->getVisibleSize().width;
}

float Utils::getDisplayHeight() {
    return eng::Director::getInstance()->getVisibleSize().height;
}

// Half of the window size, not of the visible size that the two getters above return.
eng::Vec2 Utils::getScreenCenter() {
    const eng::Size size = eng::Director::getInstance()->getWinSize();
    return eng::Vec2(size.width * 0.5f, size.height * 0.5f);
}

std::vector<std::string> Utils::split(const std::string& text, const char* separators) {
    std::vector<std::string> pieces;
    // A null pointer is replaced first, because a std::string must not be built from one.
    const std::string seps = separators != nullptr ? separators : "";
    std::string::size_type start = text.find_first_not_of(seps);
    while (start != std::string::npos) {
        const std::string::size_type end = text.find_first_of(seps, start);
        // "3,,4," gives "3" from 0 to 1, then "4" from 3 to 4; the next search finds nothing and
        // the loop ends. A last piece without a separator after it runs to the end of the text.
        pieces.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = text.find_first_not_of(seps, end);
    }
    return pieces;
}

// 0xFF8000 with alpha 128 gives (255, 128, 0, 128). Bits above the low 24 of the colour are
// ignored, and an alpha of 256 wraps to 0.
eng::Color4B Utils::convertHexColorTo4B(unsigned int color, int alpha) {
    return eng::Color4B(static_cast<std::uint8_t>((color >> 16) & 0xFF),
                        static_cast<std::uint8_t>((color >> 8) & 0xFF),
                        static_cast<std::uint8_t>(color & 0xFF),
                        static_cast<std::uint8_t>(alpha & 0xFF));
}

const char* Utils::getFont() {
    return "font/Baloo-Regular.ttf";
}

const char* Utils::getFontEmbed() {
    return "font/Baloo-Regular.ttf";
}

bool Utils::isIPad() {
    const eng::Application* app = eng::Application::getInstance();
    return app != nullptr && app->getTargetPlatform() == eng::Platform::IPad;
}

bool Utils::isChineseSimplified() {
    return AndroidUtils::isChineseSimplified();
}
