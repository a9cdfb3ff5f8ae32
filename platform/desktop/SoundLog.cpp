// Writing the run's sound calls to a file.
#include "platform/desktop/SoundLog.h"

#include "engine/files/FileUtils.h"
#include "engine/store/AtomicFile.h"

#include <unistd.h>

namespace desktop {

// Turns the audio calls of a run into lines of text in a file. Each override builds one line and
// hands it to line(), which writes and flushes it; the calls that name a sound take its file from
// fileOf(). The constructor is private and open() calls it only with a working stream, which the
// object then owns until its destructor closes it.
std::unique_ptr<SoundLog> SoundLog::open(const std::string& file, std::string& error) {
    const int fd = eng::atomicfile::openOutputFile(file, 0644, error);
    if (fd < 0)
        return nullptr;
    // On failure the descriptor still belongs to this function and is closed here; on success the
    // stream owns it.
    std::FILE* out = ::fdopen(fd, "w");
    if (!out) {
        error = "cannot open it as a stream";
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SoundLog>(new SoundLog(out));
}

SoundLog::~SoundLog() {
    std::fclose(out_);
}

// Flushed line by line, so a run that is killed leaves every call it made.
void SoundLog::line(const std::string& text) {
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

std::string SoundLog::fileOf(const std::string& name, const std::string& path) {
    if (path.empty())
        return "missing:" + name;
    std::string root = eng::FileUtils::getInstance()->getResourceRoot();
    // The slash makes the prefix end at a folder's name: with the root "/a/res", "/a/res/x.mp3"
    // becomes "x.mp3" but "/a/res2/x.mp3" stays whole.
    if (!root.empty() && root.back() != '/')
        root += '/';
    return !root.empty() && path.compare(0, root.size(), root) == 0 ? path.substr(root.size())
                                                                    : path;
}

void SoundLog::preloadEffect(const std::string& name, const std::string& path) {
    line("preload " + fileOf(name, path));
}

int SoundLog::playEffect(const std::string& name, const std::string& path, bool loop, float pitch,
                         float pan, float gain) {
    char values[128];
    std::snprintf(values, sizeof values, " loop=%d pitch=%g pan=%g gain=%g", loop ? 1 : 0,
                  double(pitch), double(pan), double(gain));
    line("play " + fileOf(name, path) + values);
    // The play line does not carry this number: "stop 3" means the third play line in the file.
    return nextId_++;
}

void SoundLog::stopEffect(int id) {
    line("stop " + std::to_string(id));
}

void SoundLog::setEffectsVolume(float volume) {
    char value[32];
    std::snprintf(value, sizeof value, "volume %g", double(volume));
    line(value);
}

void SoundLog::pauseAllEffects() {
    line("pause-effects");
}

void SoundLog::resumeAllEffects() {
    line("resume-effects");
}

void SoundLog::pauseBackgroundMusic() {
    line("pause-music");
}

void SoundLog::resumeBackgroundMusic() {
    line("resume-music");
}

} // namespace desktop
