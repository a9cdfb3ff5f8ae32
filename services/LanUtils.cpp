// Loading a language file and answering lookups, whatever the file holds.
#include "services/LanUtils.h"

#include "engine/files/FileUtils.h"
#include "engine/log/Log.h"
#include "services/TextFormat.h"
#include "services/Utils.h"

#include <json/reader.h>

#include <cstring>
#include <memory>

LanUtils* LanUtils::instance = nullptr;

namespace {

// A language table: the file's top-level object, or an empty one when the file is missing or
// is not a JSON object. A file that is there but unusable logs one line; a missing one was
// already reported by the file lookup.
Json::Value loadTable(const char* name) {
    const eng::FileUtils* files = eng::FileUtils::getInstance();
    Json::Value table(Json::objectValue);
    if (!files->isFileExist(name)) {
        files->getStringFromFile(name);
        return table;
    }
    const std::string text = files->getStringFromFile(name);
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    bool parsedOk = false;
    // The reader reports most faults by its result, but throws when nesting runs past its
    // stack limit (a file of a thousand '['), which would otherwise end the game.
    try {
        parsedOk = reader->parse(text.data(), text.data() + text.size(), &parsed, &errors);
    } catch (const Json::Exception&) {
        parsedOk = false;
    }
    if (!parsedOk || !parsed.isObject()) {
        eng::logf(eng::LogLevel::Warn, "LanUtils", "%s is not a JSON object of texts; showing keys",
                  name);
        return table;
    }
    return parsed;
}

} // namespace

LanUtils* LanUtils::getInstance() {
    if (instance == nullptr) {
        instance = new LanUtils();
    }
    return instance;
}

void LanUtils::destroyInstance() {
    delete instance;
    instance = nullptr;
}

LanUtils::LanUtils() {
    const bool chinese = Utils::isChineseSimplified();
    root = loadTable(chinese ? kChineseFile : kEnglishFile);
    if (chinese) {
        fallback = loadTable(kEnglishFile);
    }
}

LanUtils::~LanUtils() = default;

const char* LanUtils::findText(const Json::Value& table, const char* key) {
    if (!table.isObject()) {
        return nullptr;
    }
    const Json::Value* value = table.find(key, key + std::strlen(key));
    if (value == nullptr || !value->isString()) {
        return nullptr;
    }
    return value->asCString();
}

const char* LanUtils::getLocalString(const char* key) {
    if (key == nullptr) {
        return "";
    }
    if (const char* text = findText(root, key)) {
        return text;
    }
    if (const char* text = findText(fallback, key)) {
        return text;
    }
    return unknownKeys.emplace(key).first->c_str();
}

std::string LanUtils::getLocalFormat(const char* key, int number) {
    return game::formatTextWithNumber(getLocalString(key), number);
}
