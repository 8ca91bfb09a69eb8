#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

constexpr double kTau = 6.283185307179586;

// A fixed noise source: the cues sound the same on every run and machine.
struct Noise {
    uint32_t state = 0x9E3779B9u;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483647.5 - 1.0;  // -1..1
    }
};

// Fast attack, exponential decay: the shape of most short interface sounds.
double Pluck(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Rises and falls smoothly over the whole length.
double Swell(double t, double length) {
    double x = std::clamp(t / length, 0.0, 1.0);
    return std::sin(x * kTau / 2);
}

struct Synth {
    int rate;
    std::vector<double> out;
    Synth(int r, double seconds) : rate(r), out(size_t(std::max(1.0, std::round(seconds * r))), 0.0) {}
    double T(size_t i) const { return double(i) / rate; }

    // A tone starting at `start` whose frequency glides from f0 to f1 over `length`, with a pluck envelope.
    void Tone(double start, double length, double f0, double f1, double gain, double decay, int harmonics = 1) {
        double phase = 0;
        size_t first = size_t(start * rate);
        size_t last = std::min(out.size(), size_t((start + length) * rate));
        for (size_t i = first; i < last; ++i) {
            double t = T(i) - start;
            double f = f0 + (f1 - f0) * (t / length);
            phase += kTau * f / rate;
            double v = 0;
            for (int h = 1; h <= harmonics; ++h) v += std::sin(phase * h) / h;
            // A short release at the end avoids a click when a note stops.
            double release = std::min(1.0, (length - t) / 0.005);
            out[i] += gain * v * Pluck(t, 0.003, decay) * release;
        }
    }

    PcmBuffer Finish() const {
        double peak = 0;
        for (double v : out) peak = std::max(peak, std::fabs(v));
        double scale = peak > 0 ? 0.8 * 32767.0 / peak : 0.0;
        PcmBuffer pcm;
        pcm.sampleRate = rate;
        pcm.samples.reserve(out.size());
        for (double v : out) pcm.samples.push_back(int16_t(std::lround(v * scale)));
        return pcm;
    }
};

}  // namespace

int PcmBuffer::Peak() const {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return std::min(peak, 32767);
}

std::vector<uint8_t> PcmBuffer::ToWav() const {
    auto put32 = [](std::vector<uint8_t>& v, uint32_t x) {
        for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
    };
    auto put16 = [](std::vector<uint8_t>& v, uint16_t x) {
        v.push_back(uint8_t(x));
        v.push_back(uint8_t(x >> 8));
    };
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> w;
    w.reserve(44 + dataBytes);
    w.insert(w.end(), {'R', 'I', 'F', 'F'});
    put32(w, 36 + dataBytes);
    w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(w, 16);
    put16(w, 1);  // integer PCM
    put16(w, uint16_t(channels));
    put32(w, uint32_t(sampleRate));
    put32(w, uint32_t(sampleRate * channels * 2));
    put16(w, uint16_t(channels * 2));
    put16(w, 16);
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    put32(w, dataBytes);
    for (int16_t s : samples) put16(w, uint16_t(s));
    return w;
}

std::string_view SoundCueId(SoundCue cue) {
    switch (cue) {
        case SoundCue::Pop: return "pop";
        case SoundCue::Click: return "click";
        case SoundCue::Chime: return "chime";
        case SoundCue::Buzz: return "buzz";
        case SoundCue::Whoosh: return "whoosh";
        case SoundCue::CoinTick: return "coin_tick";
        case SoundCue::Fanfare: return "fanfare";
    }
    return "";
}

double SoundCueSeconds(SoundCue cue) {
    switch (cue) {
        case SoundCue::Pop: return 0.09;
        case SoundCue::Click: return 0.03;
        case SoundCue::Chime: return 0.7;
        case SoundCue::Buzz: return 0.35;
        case SoundCue::Whoosh: return 0.4;
        case SoundCue::CoinTick: return 0.07;
        case SoundCue::Fanfare: return 1.2;
    }
    return 0;
}

PcmBuffer SynthesizeCue(SoundCue cue, int sampleRate) {
    sampleRate = std::clamp(sampleRate, 8000, 192000);
    double len = SoundCueSeconds(cue);
    Synth s(sampleRate, len);
    Noise noise;
    switch (cue) {
        case SoundCue::Pop:  // a bubble: a quick downward glide
            s.Tone(0, len, 900, 240, 1.0, 0.03);
            break;
        case SoundCue::Click:  // a tick of noise over a high tone
            s.Tone(0, len, 2200, 2000, 0.6, 0.006);
            for (size_t i = 0; i < s.out.size(); ++i) s.out[i] += 0.5 * noise.Next() * Pluck(s.T(i), 0.0005, 0.004);
            break;
        case SoundCue::Chime:  // a bell: a fifth and an octave over the root, ringing out
            s.Tone(0, len, 1046.5, 1046.5, 1.0, 0.25);
            s.Tone(0, len, 1568.0, 1568.0, 0.5, 0.18);
            s.Tone(0, len, 2093.0, 2093.0, 0.3, 0.12);
            break;
        case SoundCue::Buzz:  // a wrong answer: two low, detuned, rough tones
            s.Tone(0, len, 110, 104, 1.0, 0.25, 7);
            s.Tone(0, len, 116.5, 110, 0.8, 0.25, 7);
            break;
        case SoundCue::Whoosh: {  // noise through a low-pass filter that opens and closes
            double low = 0;
            for (size_t i = 0; i < s.out.size(); ++i) {
                double t = s.T(i);
                double cutoff = 300 + 2500 * Swell(t, len);
                double a = 1 - std::exp(-kTau * cutoff / sampleRate);
                low += a * (noise.Next() - low);
                s.out[i] = low * Swell(t, len);
            }
            break;
        }
        case SoundCue::CoinTick:  // a small metallic tick
            s.Tone(0, len, 1900, 1900, 1.0, 0.018);
            s.Tone(0, len, 2850, 2850, 0.6, 0.012);
            break;
        case SoundCue::Fanfare: {  // a rising major arpeggio, the last note held
            const double notes[] = {523.25, 659.25, 783.99, 1046.5};
            for (int n = 0; n < 4; ++n) {
                double start = n * 0.15;
                double length = n < 3 ? 0.16 : len - start;
                s.Tone(start, length, notes[n], notes[n], 1.0, n < 3 ? 0.12 : 0.35, 4);
            }
            break;
        }
    }
    return s.Finish();
}

}  // namespace engine
