// Reading and writing the store file's text with jsoncpp.
#include "engine/store/StoreFile.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>

namespace eng::storefile {

bool parse(std::string_view text, Json::Value& out, std::string& error) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowComments"] = false;
    builder["strictRoot"] = true;
    builder["failIfExtra"] = true;
    // write() spells non-finite doubles NaN / Infinity / -Infinity; without this a stored NaN
    // would make the whole file unreadable on the next start.
    builder["allowSpecialFloats"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string message;
    bool ok = false;
    try {
        ok = reader->parse(text.data(), text.data() + text.size(), &parsed, &message);
    } catch (const std::exception& thrown) {
        // jsoncpp throws instead of failing for nesting past its stack limit; uncaught, one
        // such file would stop the game at every start.
        message = thrown.what();
    }
    if (!ok) {
        // jsoncpp's messages span lines; the log wants one.
        for (char& c : message) {
            if (c == '\n' || c == '\r') {
                c = ' ';
            }
        }
        while (!message.empty() && message.back() == ' ') {
            message.pop_back();
        }
        error = message.empty() ? "not JSON" : message;
        return false;
    }
    if (!parsed.isObject()) {
        error = "the top level is not a JSON object";
        return false;
    }
    out = std::move(parsed);
    return true;
}

std::string write(const Json::Value& values) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["useSpecialFloats"] = true;
    // 17 significant digits bring every double back bit for bit.
    builder["precision"] = 17;
    builder["precisionType"] = "significant";
    // Strings are written byte for byte (quotes, backslashes and control characters escaped),
    // so a string that is not valid UTF-8 still reads back as it was stored.
    builder["emitUTF8"] = true;
    std::string text = Json::writeString(builder, values);
    text += '\n';
    return text;
}

} // namespace eng::storefile
