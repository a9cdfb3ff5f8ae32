// --record: the session written as an input script that replays it. Touches, the back action,
// background and foreground become script lines in design units, and the game time between
// them becomes waits, so the replay's touches land at the same game time as the originals.
#pragma once

#include <string>

namespace desktop {

class RecordingScript {
public:
    RecordingScript() = default;
    ~RecordingScript();
    RecordingScript(const RecordingScript&) = delete;
    RecordingScript& operator=(const RecordingScript&) = delete;

    // Creates or empties the file (only a regular file) and writes the header: `replayFlags` are
    // the flags that make the replay draw and lay out what the recording did. False with a message.
    bool open(const std::string& path, const std::string& replayFlags, std::string& error);
    bool isOpen() const { return fd_ >= 0; }

    enum class Touch { Down, Move, Up, Cancelled };
    // One touch event of the one finger the script follows: the first down decides which, and
    // other fingers are left out until it is lifted. Design units.
    void touch(Touch phase, int id, float x, float y);
    // "back", "background" or "foreground".
    void command(const char* verb);
    // A frame's game time.
    void addTime(double seconds);

    // The end of a frame: a frame with input writes it out, and so does a long quiet stretch,
    // so a program that is killed leaves a script that replays up to shortly before.
    void endFrame();
    // Writes out what is buffered; `sync` also waits until it is on the disk (going to the
    // background, leaving).
    void flush(bool sync);
    // The time since the last line, then everything to the disk; the file is closed.
    void close();

    // Why writing failed ("" while it has not): the whole message, and its reason alone.
    const std::string& getError() const { return error_; }
    const std::string& getReason() const { return reason_; }

private:
    // Hands the buffer to the file; on failure the file is closed and error_ says why.
    bool writeBuffer();
    void writeWait();
    void line(const std::string& text);

    int fd_ = -1;
    std::string path_;
    std::string buffer_;
    double pendingWait_ = 0;
    int fingerId_ = -1;
    std::string error_;
    std::string reason_;
};

// A number as a script line writes it: fixed digits, trailing zeros cut.
std::string formatScriptNumber(double value, int decimals);

} // namespace desktop
