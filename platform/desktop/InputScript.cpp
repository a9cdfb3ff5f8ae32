// One command per line; '#' starts a comment; numbers must be plain and finite.
#include "platform/desktop/InputScript.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace desktop {
namespace {

bool parseNumber(const std::string& s, double& out) {
    if (s.empty())
        return false;
    const char* begin = s.c_str();
    char* end = nullptr;
    out = std::strtod(begin, &end);
    return end == begin + s.size() && std::isfinite(out);
}

} // namespace

bool parseInputScript(std::string_view text, std::vector<ScriptCommand>& out, std::string& error) {
    using Kind = ScriptCommand::Kind;
    out.clear();
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos)
            nl = text.size();
        std::string line(text.substr(pos, nl - pos));
        pos = nl + 1;
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;

        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        ScriptCommand c;
        c.line = lineNo;
        const std::string& verb = w[0];
        const std::size_t args = w.size() - 1;
        if (verb == "down" || verb == "move" || verb == "up") {
            double x = 0, y = 0;
            if (args != 2 || !parseNumber(w[1], x) || !parseNumber(w[2], y))
                return fail(verb + " wants X Y in design units");
            c.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
            c.x = float(x);
            c.y = float(y);
        } else if (verb == "wait") {
            if (args != 1 || !parseNumber(w[1], c.seconds) || c.seconds < 0)
                return fail("wait wants a number of seconds, 0 or more");
            c.kind = Kind::Wait;
        } else if (verb == "shot") {
            if (args != 1)
                return fail("shot wants one file name ending in .png");
            const std::string& f = w[1];
            if (f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0)
                return fail("shot wants a file name ending in .png, not '" + f + "'");
            c.kind = Kind::Shot;
            c.file = f;
        } else if (verb == "back" || verb == "background" || verb == "foreground" ||
                   verb == "quit") {
            if (args != 0)
                return fail(verb + " takes nothing after it");
            c.kind = verb == "back"         ? Kind::Back
                     : verb == "background" ? Kind::Background
                     : verb == "foreground" ? Kind::Foreground
                                            : Kind::Quit;
        } else {
            return fail("unknown command '" + verb + "'");
        }
        out.push_back(std::move(c));
    }
    return true;
}

} // namespace desktop
