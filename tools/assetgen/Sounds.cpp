// Every sound of the game, synthesised and written as MP3.
#include "tools/assetgen/Sounds.h"

#include "tools/assetgen/Pictures.h"

#include <lame/lame.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace assetgen {

namespace {

// Builds short sound effects from oscillators and filtered noise and encodes them as mono MP3
// files. A name selects a recipe, the recipe mixes its events into a fresh Track at offsets in
// seconds, and finish() scales the mix and hands out the samples that writeMp3() encodes. Events
// add to one shared buffer that grows on demand, so they may overlap and come in any order.
// Amplitudes inside a recipe are only relative to each other, since finish() sets the final level
// and must come last.
class Track {
public:
    // A tone gliding exponentially from f0 to f1 with a quick attack and an exponential decay;
    // `partials` are (frequency ratio, amplitude, extra decay) triples over the fundamental.
    void tone(double at, double dur, double f0, double f1, double amp, double decay,
              std::vector<std::array<double, 3>> partials = {{1, 1, 0}}, double attack = 0.004) {
        size_t start = index(at), n = index(dur);
        grow(start + n);
        // Each partial keeps a running phase because the frequency changes from sample to sample;
        // computing sin(2 * pi * f * t) from the current f would bend the pitch away from the
        // intended glide.
        std::vector<double> phase(partials.size(), 0.0);
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            // Equal times give equal pitch ratios: halfway from 1700 to 1250 Hz the tone is at
            // their geometric mean, about 1458 Hz. Both frequencies must be above zero.
            double f = f0 * std::pow(f1 / f0, t / dur);
            // The envelope is a linear rise over `attack`, an exponential decay and a final fade.
            // With an attack of 0.004 the rise has reached a quarter after 1 ms.
            double env = std::min(1.0, t / attack) * std::exp(-t * decay) * tail(t, dur);
            double v = 0;
            for (size_t p = 0; p < partials.size(); ++p) {
                phase[p] += 2 * M_PI * f * partials[p][0] / kSampleRate;
                v += partials[p][1] * std::exp(-t * partials[p][2]) * std::sin(phase[p]);
            }
            samples[start + i] += static_cast<float>(amp * env * v);
        }
    }

    // A mallet note: warm fundamental with a quickly fading octave, like a soft marimba.
    void note(double at, int midi, double dur, double amp, double decay = 7) {
        // Equal temperament with note 69 at 440 Hz and twelve steps to the octave, so 84 gives
        // about 1046.5 Hz.
        double f = 440 * std::pow(2.0, (midi - 69) / 12.0);
        // The extra decays add to `decay`: at the default 7 the octave fades at 19 per second, so
        // after 0.1 s it is down to about 0.045 while the fundamental still stands near 0.5.
        tone(at, dur, f, f, amp, decay, {{1, 1, 0}, {2, 0.3, 12}, {4, 0.1, 30}});
    }

    // A bell: inharmonic partials that fade at different rates.
    void bell(double at, double f, double dur, double amp) {
        tone(at, dur, f, f, amp, 4, {{1, 1, 0}, {2.01, 0.45, 3}, {3.03, 0.25, 6}, {4.2, 0.15, 9}},
             0.002);
    }

    // Filtered noise for hits and whooshes; the cutoff glides from c0 to c1.
    void noise(double at, double dur, double amp, double c0, double c1, double decay,
               double attack = 0.002) {
        size_t start = index(at), n = index(dur);
        grow(start + n);
        // The seed comes from the event's own parameters, so the same call gives the same noise in
        // every run, and hits that differ in start, length or cutoff usually get different noise.
        Dice dice(static_cast<unsigned>(at * 1000 + dur * 77 + c0));
        double low = 0;
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            double cutoff = c0 * std::pow(c1 / c0, t / dur);
            // The coefficient of a one-pole low-pass: the share of the gap to the new random value
            // that `low` closes per sample. At 2400 Hz it is about 0.29, at 600 Hz about 0.08, so
            // a falling cutoff makes the noise both duller and quieter.
            double k = 1 - std::exp(-2 * M_PI * cutoff / kSampleRate);
            low += k * (dice.range(-1, 1) - low);
            double env = std::min(1.0, t / attack) * std::exp(-t * decay) * tail(t, dur);
            samples[start + i] += static_cast<float>(amp * env * low);
        }
    }

    // Scales to a comfortable peak and adds a short silence, so players never hear clipping.
    std::vector<float> finish(double peak = 0.85) {
        // Finds the largest absolute sample, as overlapping events can add up to well beyond 1.
        float top = 0;
        for (float s : samples) {
            top = std::max(top, std::fabs(s));
        }
        // A silent track is left alone, which avoids dividing by zero. Otherwise a top of 1.7 with
        // a peak of 0.85 halves every sample, and a quiet mix is raised in the same way.
        if (top > 0) {
            for (float& s : samples) {
                s *= static_cast<float>(peak / top);
            }
        }
        // Appends 882 zero samples. A second call would append them again, so finish() is meant to
        // run once per track.
        grow(samples.size() + index(0.02));
        return samples;
    }

private:
    // Rounds down to a whole sample; times must not be negative, because the result is unsigned.
    static size_t index(double seconds) { return static_cast<size_t>(seconds * kSampleRate); }
    // Fades the last 6 ms linearly to zero so that an event cut off before it has decayed does not
    // end in a click; 3 ms before the end the factor is 0.5.
    static double tail(double t, double dur) { return std::clamp((dur - t) / 0.006, 0.0, 1.0); }
    // Only ever lengthens the buffer, with silence, so a short event placed after a long one
    // cannot cut it off.
    void grow(size_t n) {
        if (samples.size() < n) {
            samples.resize(n, 0.0f);
        }
    }
    std::vector<float> samples;
};

using Recipe = std::function<void(Track&)>;

const std::map<std::string, Recipe, std::less<>>& recipes() {
    // Built once on the first call and then shared. The recipes are only stored here; each runs
    // when synthesise() calls it.
    static const std::map<std::string, Recipe, std::less<>> table = [] {
        std::map<std::string, Recipe, std::less<>> r;
        r["sound/click.mp3"] = [](Track& t) {
            t.tone(0, 0.06, 1700, 1250, 1, 70, {{1, 1, 0}, {2.5, 0.25, 60}});
            t.noise(0, 0.012, 0.3, 7000, 4000, 200);
        };
        r["sound/collect_done.mp3"] = [](Track& t) {
            t.tone(0, 0.14, 480, 900, 1, 22, {{1, 1, 0}, {2, 0.2, 20}}, 0.006);
        };
        r["sound/put.mp3"] = [](Track& t) {
            t.tone(0, 0.16, 320, 170, 1, 30, {{1, 1, 0}, {2, 0.35, 25}});
            t.noise(0, 0.04, 0.35, 3000, 1200, 60);
        };
        for (int n = 1; n <= 4; ++n) {
            // `n` is captured by value because the recipe runs long after the loop has ended. The
            // pitch climbs with n: pop1 glides from 590 to 1430 Hz, pop4 from 920 to 1970 Hz.
            r["sound/pop" + std::to_string(n) + ".mp3"] = [n](Track& t) {
                t.tone(0, 0.1, 480 + 110.0 * n, 1250 + 180.0 * n, 1, 34,
                       {{1, 1, 0}, {2, 0.15, 40}});
                t.noise(0, 0.015, 0.2, 5000, 3000, 150);
            };
        }
        r["sound/bonus1.mp3"] = [](Track& t) {
            t.note(0, 84, 0.5, 0.9);
            t.note(0.1, 88, 0.6, 1);
        };
        r["sound/bonus2.mp3"] = [](Track& t) {
            t.note(0, 84, 0.5, 0.8);
            t.note(0.09, 88, 0.5, 0.9);
            t.note(0.18, 91, 0.7, 1);
        };
        r["sound/bonus3.mp3"] = [](Track& t) {
            t.note(0, 84, 0.5, 0.8);
            t.note(0.08, 88, 0.5, 0.85);
            t.note(0.16, 91, 0.5, 0.9);
            t.note(0.24, 96, 0.9, 1);
            // 2093 Hz is the pitch of note 96 just above, and 2637 Hz lies an octave over note 88,
            // so the bells stay in tune with the chord.
            t.bell(0.32, 2093, 0.8, 0.25);
            t.bell(0.4, 2637, 0.7, 0.2);
        };
        r["sound/gamestart.mp3"] = [](Track& t) {
            const int melody[] = {72, 76, 79, 84};
            for (int i = 0; i < 4; ++i) {
                t.note(0.1 * i, melody[i], 0.4, 0.8);
            }
            for (int m : {84, 88, 91}) {
                // The closing chord decays at 4 instead of the default 7, so it rings on after the
                // run of single notes.
                t.note(0.42, m, 0.9, 0.55, 4);
            }
        };
        r["sound/gameover.mp3"] = [](Track& t) {
            const int melody[] = {79, 76, 72, 67};
            for (int i = 0; i < 4; ++i) {
                t.note(0.18 * i, melody[i], 0.6, 0.8, 5);
            }
            t.tone(0.7, 0.7, 196, 98, 0.6, 3, {{1, 1, 0}, {3, 0.2, 4}}, 0.02);
        };
        r["sound/extramove.mp3"] = [](Track& t) {
            const int run[] = {72, 74, 76, 79, 81, 84, 86, 88, 91};
            for (int i = 0; i < 9; ++i) {
                // Notes start 45 ms apart but last 350 ms, so they overlap, while the amplitude
                // climbs from 0.5 to 0.9 towards the top note.
                t.note(0.045 * i, run[i], 0.35, 0.5 + 0.05 * i);
            }
        };
        r["sound/useitem.mp3"] = [](Track& t) {
            t.tone(0, 0.35, 300, 1200, 0.7, 2, {{1, 1, 0}, {1.5, 0.3, 0}}, 0.02);
            t.note(0.33, 84, 0.6, 0.9);
            t.note(0.33, 91, 0.6, 0.7);
            t.bell(0.4, 2093, 0.5, 0.2);
        };
        r["sound/crush.mp3"] = [](Track& t) {
            t.noise(0, 0.28, 1, 2400, 600, 14);
            t.tone(0, 0.2, 160, 60, 0.8, 16);
        };
        r["sound/dialog.mp3"] = [](Track& t) {
            t.note(0, 79, 0.3, 0.8, 12);
            t.note(0.07, 84, 0.4, 1, 10);
        };
        r["sound/error.mp3"] = [](Track& t) {
            t.tone(0, 0.15, 233, 220, 1, 10, {{1, 1, 0}, {2, 0.4, 5}, {3, 0.25, 8}}, 0.01);
            // Starts 10 ms after the first buzz ends, which leaves a short gap so the two are
            // heard apart.
            t.tone(0.16, 0.2, 196, 185, 1, 8, {{1, 1, 0}, {2, 0.4, 5}, {3, 0.25, 8}}, 0.01);
        };
        r["sound/find.mp3"] = [](Track& t) { t.bell(0, 1568, 0.8, 1); };
        r["sound/levelcomplete.mp3"] = [](Track& t) {
            const int melody[] = {72, 76, 79, 84};
            for (int i = 0; i < 4; ++i) {
                t.note(0.12 * i, melody[i], 0.45, 0.8);
            }
            for (int m : {72, 76, 79, 84}) {
                t.note(0.52, m, 1.1, 0.5, 3);
            }
            t.bell(0.55, 2093, 0.9, 0.2);
        };
        r["sound/openapp.mp3"] = [](Track& t) {
            t.bell(0, 1047, 0.9, 0.7);
            t.bell(0.15, 1568, 0.9, 0.6);
            t.bell(0.3, 2093, 0.8, 0.45);
        };
        r["sound/play.mp3"] = [](Track& t) {
            // The long attack of 80 ms and the rising cutoff turn the noise into a swell, and the
            // note enters before it has died away.
            t.noise(0, 0.22, 0.5, 600, 5000, 6, 0.08);
            t.note(0.16, 88, 0.4, 1);
        };
        return r;
    }();
    return table;
}

} // namespace

std::vector<float> synthesise(const std::string& name) {
    auto it = recipes().find(name);
    // A name without a recipe is an error rather than silence, so a newly listed sound needs an
    // entry in recipes().
    if (it == recipes().end()) {
        throw std::runtime_error("no recipe for " + name);
    }
    Track track;
    it->second(track);
    // Taps and pops come often and sit under the music-like cues, so they peak lower.
    const bool frequent = name.starts_with("sound/click") || name.starts_with("sound/pop") ||
                          name.starts_with("sound/collect") || name.starts_with("sound/put");
    return track.finish(frequent ? 0.6 : 0.85);
}

void writeMp3(const std::vector<float>& samples, const std::string& path) {
    // The deleter closes the encoder on every way out, including the throws below.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame) {
        throw std::runtime_error("cannot start lame");
    }
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), 96);
    lame_set_quality(lame.get(), 2);
    // Without a file handle at the end lame could not fill in its info frame, so write none.
    lame_set_bWriteVbrTag(lame.get(), 0);
    // Applies the settings made above, so it must follow all of them and precede the first encode
    // call.
    if (lame_init_params(lame.get()) < 0) {
        throw std::runtime_error("cannot set up lame");
    }
    const int n = static_cast<int>(samples.size());
    // LAME's worst case for one encode call is 1.25 * n + 7200 bytes; the second 7200 is room for
    // the flush. One second of sound, 44100 samples, reserves 69525 bytes.
    std::vector<unsigned char> mp3(static_cast<size_t>(1.25 * n + 7200) + 7200);
    int bytes = lame_encode_buffer_ieee_float(lame.get(), samples.data(), samples.data(), n,
                                              mp3.data(), static_cast<int>(mp3.size()));
    if (bytes < 0) {
        throw std::runtime_error("lame failed on " + path);
    }
    // The encoder holds back samples until it has whole frames; the flush writes the rest directly
    // behind the bytes already produced, and without it the end of the sound would be missing.
    int tail =
        lame_encode_flush(lame.get(), mp3.data() + bytes, static_cast<int>(mp3.size()) - bytes);
    if (tail < 0) {
        throw std::runtime_error("lame failed on " + path);
    }
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
    const size_t total = static_cast<size_t>(bytes + tail);
    const bool written = std::fwrite(mp3.data(), 1, total, out) == total;
    // fclose() comes first in the condition so the file is closed even after a short write, and
    // its result counts because buffered data may only fail to reach the disk then.
    if (std::fclose(out) != 0 || !written) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace assetgen
