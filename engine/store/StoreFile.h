// Reading and writing the store file's text: a JSON object of key to value.
#pragma once

#include <json/value.h>

#include <string>
#include <string_view>

namespace eng::storefile {

// Parses the text of a store file. Fails (false, with a one-line reason) unless the whole text
// is one JSON object. Non-finite doubles are accepted in the spellings write() produces.
bool parse(std::string_view text, Json::Value& out, std::string& error);

// The text for an object of values; parse() reads back every value written, doubles exactly.
std::string write(const Json::Value& values);

} // namespace eng::storefile
