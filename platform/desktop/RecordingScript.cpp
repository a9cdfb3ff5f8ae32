// Lines are kept in memory and handed to the file at the end of the frames that made them.
#include "platform/desktop/RecordingScript.h"

#include "engine/base/Version.h"
#include "engine/store/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace desktop {
namespace {

// Design units to a thousandth keep a replayed finger within a hair of the original; game
// time to a microsecond keeps the sum of many waits on the frame it was.
constexpr int kPointDecimals = 3;
constexpr int kTimeDecimals = 6;
// A quiet stretch this long is written out even without input.
constexpr double kQuietFlushSeconds = 1.0;

} // namespace

std::string formatScriptNumber(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    if (s == "-0")
        s = "0";
    return s;
}

RecordingScript::~RecordingScript() {
    close();
}

bool RecordingScript::open(const std::string& path, const std::string& replayFlags,
                           std::string& error) {
    // Owner-only, as the store is: a session shows how someone played. A FIFO or a device
    // is refused rather than waited on or written into.
    std::string why;
    fd_ = eng::atomicfile::openOutputFile(path, 0600, why);
    if (fd_ < 0) {
        error = "cannot write the recording " + path + ": " + why;
        return false;
    }
    path_ = path;
    line(std::string("# tilmoran ") + eng::getEngineVersion() + " recording: " + replayFlags);
    line("# replay: tilmoran --headless --input THIS_FILE " + replayFlags +
         " --data EMPTY_FOLDER (or a copy of the folder it was recorded on)");
    if (!writeBuffer()) {
        error = error_;
        return false;
    }
    return true;
}

void RecordingScript::touch(Touch phase, int id, float x, float y) {
    if (!isOpen())
        return;
    if (phase == Touch::Down) {
        if (fingerId_ >= 0 && fingerId_ != id)
            return; // a second finger: the script has one
        fingerId_ = id;
    } else if (id != fingerId_) {
        return;
    }
    if (phase == Touch::Cancelled) {
        // Only the system cancels (going to the background, which the script has its own
        // line for), so the replay cancels the same touch by itself.
        fingerId_ = -1;
        return;
    }
    if (phase == Touch::Up)
        fingerId_ = -1;
    const char* verb = phase == Touch::Down ? "down" : phase == Touch::Move ? "move" : "up";
    writeWait();
    line(std::string(verb) + " " + formatScriptNumber(x, kPointDecimals) + " " +
         formatScriptNumber(y, kPointDecimals));
}

void RecordingScript::command(const char* verb) {
    if (!isOpen())
        return;
    writeWait();
    line(verb);
}

void RecordingScript::addTime(double seconds) {
    if (seconds > 0)
        pendingWait_ += seconds;
}

void RecordingScript::endFrame() {
    if (!isOpen())
        return;
    if (pendingWait_ >= kQuietFlushSeconds)
        writeWait();
    if (!buffer_.empty())
        flush(false);
}

bool RecordingScript::writeBuffer() {
    const char* data = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A full disk answers ENOSPC; a write of nothing would loop for ever.
            reason_ = n < 0 ? std::strerror(errno) : "nothing could be written";
            error_ = "cannot write the recording " + path_ + ": " + reason_;
            ::close(fd_);
            fd_ = -1;
            buffer_.clear();
            return false;
        }
        data += n;
        left -= std::size_t(n);
    }
    buffer_.clear();
    return true;
}

void RecordingScript::flush(bool sync) {
    if (!isOpen())
        return;
    if (!writeBuffer()) {
        // The session goes on; the recording stops here, and says why once.
        std::fprintf(stderr, "tilmoran: %s\n", error_.c_str());
        return;
    }
    if (sync && ::fdatasync(fd_) != 0 && errno != EINVAL) {
        // Some file systems learn only now that the data has no room.
        reason_ = std::strerror(errno);
        error_ = "cannot write the recording " + path_ + ": " + reason_;
        std::fprintf(stderr, "tilmoran: %s\n", error_.c_str());
        ::close(fd_);
        fd_ = -1;
    }
}

void RecordingScript::close() {
    if (!isOpen())
        return;
    writeWait();
    flush(true);
    if (isOpen()) {
        if (::close(fd_) != 0 && error_.empty()) {
            reason_ = std::strerror(errno);
            error_ = "cannot write the recording " + path_ + ": " + reason_;
            std::fprintf(stderr, "tilmoran: %s\n", error_.c_str());
        }
        fd_ = -1;
    }
}

void RecordingScript::writeWait() {
    // Below half a microsecond the line would read "wait 0".
    // The rounding is carried into the next wait, so long sessions do not drift.
    if (pendingWait_ < 0.5e-6)
        return;
    const std::string text = formatScriptNumber(pendingWait_, kTimeDecimals);
    line("wait " + text);
    pendingWait_ -= std::strtod(text.c_str(), nullptr);
}

void RecordingScript::line(const std::string& text) {
    buffer_ += text;
    buffer_ += '\n';
}

} // namespace desktop
