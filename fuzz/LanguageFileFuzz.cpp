// libFuzzer target: any bytes as the language file; every lookup and formatted label stays sane.
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/log/Log.h"
#include "services/LanUtils.h"
#include "services/TextFormat.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A generated file may lack any of these keys, so the lookups below cover missing entries as well
// as present ones.
const char* const kKeys[] = {
    "BEST", "REFRESH_TIME", "WATCH_TIME", "PAUSE", "GUIDE_TEXT_0", "NO_SUCH_KEY", ""};

// The first call does all the setup, and later calls only return the path. The host method is
// registered here because every input passes through this function before it touches LanUtils.
const std::string& resourceRoot() {
    static const std::string root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tilmoran-fuzz-XXXXXX");
        // mkdtemp replaces the six X characters in place, so it needs the string's writable
        // buffer.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::filesystem::create_directories(pattern + "/language");
        eng::setLogSink([](eng::LogLevel, std::string_view, std::string_view) {});
        eng::JniHelper::registerHostMethod(TILMORAN_HOST_CLASS, "JNI_IsChineseSimplified", "()I",
                                           [](const auto&) { return 0; });
        eng::FileUtils::getInstance()->setResourceRoot(pattern);
        return pattern;
    }();
    // Removes the folder when the run ends, after the last input.
    static const struct Cleanup {
        // Statics are destroyed in reverse order of construction, so root is still alive when this
        // destructor reads it.
        ~Cleanup() {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }
    } cleanup;
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before any lookup.
    std::ofstream(resourceRoot() + "/language/en.json", std::ios::binary | std::ios::trunc) << text;
    // Dropped after the write, so the instance made in the loop cannot hold an earlier input's
    // texts.
    LanUtils::destroyInstance();
    for (const char* key : kKeys) {
        const char* shown = LanUtils::getInstance()->getLocalString(key);
        if (shown == nullptr) {
            std::abort();
        }
        // This is the smallest 32-bit int and its longest decimal form, 11 characters with the
        // sign. It is written as a subtraction because 2147483648 does not fit an int.
        if (LanUtils::getInstance()->getLocalFormat(key, -2147483647 - 1).size() >
            game::kFormattedTextMax) {
            std::abort();
        }
    }
    // Here the raw input is itself the format, so odd patterns reach the formatter even when the
    // bytes are no valid language file.
    if (game::formatTextWithNumber(text, 42).size() > game::kFormattedTextMax) {
        std::abort();
    }
    return 0;
}
