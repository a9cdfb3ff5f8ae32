// Fuzzes the property-list reader and the particle description read from it: no input may crash
// either, whatever the reader accepts comes back the same when written out and read again, and a
// particle system set up from it keeps within its particle budget.
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/particles/Plist.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using eng::PlistValue;

// Calls abort instead of assert, so the checks stay active in builds with NDEBUG, and libFuzzer
// reports a failure as a crash.
void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

// Escapes in a single pass over the raw characters, so an ampersand it has just written is never
// escaped again: a<& becomes a&lt;&amp;.
std::string escaped(const std::string& raw) {
    std::string out;
    for (char c : raw) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += c;
        }
    }
    return out;
}

// Appends v to out and calls itself for nested items. The recursion is bounded because checkValue
// has already limited the depth of the value by the time this runs.
void write(const PlistValue& v, std::string& out) {
    switch (v.type) {
    case PlistValue::Type::Boolean:
        out += v.boolean ? "<true/>" : "<false/>";
        return;
    case PlistValue::Type::Dict:
        out += "<dict>";
        for (const auto& [key, item] : v.dict) {
            out += "<key>" + escaped(key) + "</key>";
            write(item, out);
        }
        out += "</dict>";
        return;
    case PlistValue::Type::Array:
        out += "<array>";
        for (const PlistValue& item : v.array) {
            write(item, out);
        }
        out += "</array>";
        return;
    default:
        break;
    }
    // The remaining types share one form: a tag around the stored text. Numbers are written from
    // v.text, not v.number, so no rounding can creep in between the two reads.
    const char* name = v.type == PlistValue::Type::String    ? "string"
                       : v.type == PlistValue::Type::Real    ? "real"
                       : v.type == PlistValue::Type::Integer ? "integer"
                       : v.type == PlistValue::Type::Data    ? "data"
                                                             : "date";
    out += std::string("<") + name + ">" + escaped(v.text) + "</" + name + ">";
}

// Comparing bytes tells 0.0 from -0.0, which == would call equal. Two NaNs count as the same even
// if their bits differ.
bool sameNumber(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

bool same(const PlistValue& a, const PlistValue& b) {
    if (a.type != b.type || a.text != b.text || !sameNumber(a.number, b.number) ||
        a.boolean != b.boolean || a.dict.size() != b.dict.size() ||
        a.array.size() != b.array.size()) {
        return false;
    }
    // The sizes were found equal above, so ib cannot run past its end while ia is checked. Entries
    // are compared pairwise, so both dictionaries must also list their keys in the same order.
    for (auto ia = a.dict.begin(), ib = b.dict.begin(); ia != a.dict.end(); ++ia, ++ib) {
        if (ia->first != ib->first || !same(ia->second, ib->second)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.array.size(); ++i) {
        if (!same(a.array[i], b.array[i])) {
            return false;
        }
    }
    return true;
}

// A fixed set of four characters, independent of the locale. std::isspace would also need a cast,
// since a negative char is not a valid argument.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The empty case comes first because front and back are undefined on an empty string.
bool isTrimmed(const std::string& s) {
    return s.empty() || (!isSpace(s.front()) && !isSpace(s.back()));
}

// What the reader promises about the values it makes.
void checkValue(const PlistValue& v, int depth) {
    // The root has depth 0 and each dictionary or array adds one, so a value 64 levels below the
    // root passes and one at 65 aborts.
    check(depth <= 64);
    switch (v.type) {
    case PlistValue::Type::Boolean:
        check(v.number == (v.boolean ? 1 : 0) && v.text.empty());
        break;
    case PlistValue::Type::Real:
    case PlistValue::Type::Integer:
        // strtod uses the longest numeric start and gives 0 if there is none, so the text 12abc
        // must carry the number 12. sameNumber is needed because the text nan yields a NaN, which
        // == would reject.
        check(isTrimmed(v.text) && sameNumber(v.number, std::strtod(v.text.c_str(), nullptr)));
        break;
    default:
        break;
    }
    for (const auto& [key, item] : v.dict) {
        check(isTrimmed(key));
        checkValue(item, depth + 1);
    }
    for (const PlistValue& item : v.array) {
        checkValue(item, depth + 1);
    }
}

// Takes its own copy, because a key is erased before the system is set up.
void checkParticles(PlistValue description) {
    // Textures come from files; this target is about the numbers.
    description.dict.erase("textureFileName");
    auto system = eng::ParticleSystemQuad::createWithTotalParticles(0);
    // Any dictionary the reader accepts must initialise, whatever keys it lacks or holds with odd
    // values.
    check(system->initWithDictionary(description, ""));
    check(system->getTotalParticles() >= 0);
    // A duration that is not a number never ends, as the infinite one does.
    check(system->getDuration() == eng::ParticleSystemQuad::DURATION_INFINITY ||
          system->getDuration() >= 0 || std::isnan(system->getDuration()));
    // Eight steps of 1/60 s simulate about 0.13 s. The budget is checked after each step, so a
    // brief excess in the middle is caught too.
    for (int frame = 0; frame < 8; ++frame) {
        system->update(1.0f / 60);
        check(system->getParticleCount() <= system->getTotalParticles());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initialiser runs once per process, so the sink is not set again for each input.
    static const bool quiet = [] {
        eng::setLogSink([](eng::LogLevel, std::string_view, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const auto first = eng::parsePlist(xml);
    if (!first) {
        return 0;
    }
    checkValue(*first, 0);
    std::string written = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    write(*first, written);
    written += "</plist>\n";
    const auto second = eng::parsePlist(written);
    // second is tested first, so a failed second read aborts here instead of being dereferenced.
    check(second && same(*first, *second));
    // The root may also be an array or a single value, but a particle description has to be a
    // dictionary.
    if (first->type == PlistValue::Type::Dict) {
        checkParticles(*first);
    }
    return 0;
}
