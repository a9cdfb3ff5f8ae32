// Splitting a JNI method signature into its parameter and result types.
#pragma once

#include <string>
#include <vector>

namespace eng {

struct JniSignature {
    std::vector<std::string> parameters; // one type descriptor each: "I", "Ljava/lang/String;"
    std::string result;                  // "V", "I", ...
};

// Parses "(ILjava/lang/String;)V"; false when the text is not a method signature.
bool parseJniSignature(const std::string& text, JniSignature& out);

} // namespace eng
