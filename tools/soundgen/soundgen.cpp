// soundgen: synthesises the game's six sound effects as WAV files.
//
//   soundgen OUT_DIR
//
// 16-bit PCM, mono, 44100 Hz. Every effect is short, starts and ends at silence
// (no click), and peaks well below full scale so that several can overlap. The
// noise source is a fixed linear congruential generator: the files are the same
// on every build.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// Deterministic white noise in [-1, 1].
class Noise {
 public:
  double next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
  }

 private:
  uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

// Linear attack, exponential decay, and a short fade so the last sample is silent.
double envelope(double t, double length, double attack, double decay) {
  if (t < 0 || t >= length) return 0;
  double a = t < attack ? t / attack : 1.0;
  double d = std::exp(-(t - std::min(t, attack)) / decay);
  const double fade = 0.006;
  double f = t > length - fade ? (length - t) / fade : 1.0;
  return a * d * f;
}

Samples render(double seconds, const std::function<double(double)>& wave) {
  Samples out(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < out.size(); ++i) out[i] = wave(static_cast<double>(i) / kRate);
  return out;
}

// A sine whose frequency glides exponentially from f0 to f1 over `glide` seconds.
class Glide {
 public:
  Glide(double f0, double f1, double glide) : f0_(f0), f1_(f1), glide_(glide) {}
  double next() {
    double t = std::min(time_ / glide_, 1.0);
    double f = f0_ * std::pow(f1_ / f0_, t);
    phase_ += 2 * kPi * f / kRate;
    time_ += 1.0 / kRate;
    return std::sin(phase_);
  }

 private:
  double f0_, f1_, glide_;
  double phase_ = 0;
  double time_ = 0;
};

// One-pole low-pass filter for softening noise.
class LowPass {
 public:
  explicit LowPass(double cutoff) : k_(1 - std::exp(-2 * kPi * cutoff / kRate)) {}
  double next(double x) {
    y_ += k_ * (x - y_);
    return y_;
  }
  void setCutoff(double cutoff) { k_ = 1 - std::exp(-2 * kPi * cutoff / kRate); }

 private:
  double k_;
  double y_ = 0;
};

// A struck bell: a few inharmonic partials that die away at different rates.
double bell(double t, double f, double decay) {
  return 0.6 * std::sin(2 * kPi * f * t) * std::exp(-t / decay) +
         0.25 * std::sin(2 * kPi * f * 2.76 * t) * std::exp(-t / (decay * 0.45)) +
         0.12 * std::sin(2 * kPi * f * 5.40 * t) * std::exp(-t / (decay * 0.25));
}

// Button: a crisp, dry click.
Samples makeButton() {
  Noise noise;
  LowPass soft(6000);
  const double len = 0.06;
  return render(len, [&](double t) {
    double tone = std::sin(2 * kPi * 1250 * t) * envelope(t, len, 0.001, 0.012);
    double tick = soft.next(noise.next()) * envelope(t, len, 0.0005, 0.003);
    return 0.8 * tone + 0.6 * tick;
  });
}

// Block: a soft, low wooden tick; it plays at every halt and bend, so it stays quiet.
Samples makeBlock() {
  Glide body(620, 380, 0.03);
  const double len = 0.07;
  return render(len, [&](double t) { return body.next() * envelope(t, len, 0.002, 0.018); });
}

// Maze: the wall reveal, a light airy shimmer repeated every 0.1 s.
Samples makeMaze() {
  Noise noise;
  LowPass air(3000);
  const double len = 0.14;
  return render(len, [&](double t) {
    double hiss = air.next(noise.next()) * envelope(t, len, 0.004, 0.03);
    double ping = std::sin(2 * kPi * 1760 * t) * envelope(t, len, 0.003, 0.035);
    return 0.9 * hiss + 0.5 * ping;
  });
}

// Popup: a quick upward "whoop" as the board drops in.
Samples makePopup() {
  Glide sweep(330, 880, 0.16);
  Glide octave(660, 1760, 0.16);
  const double len = 0.24;
  return render(len, [&](double t) {
    double e = envelope(t, len, 0.02, 0.09);
    return e * (0.8 * sweep.next() + 0.2 * octave.next());
  });
}

// Result star: a bright two-note chime rising a fifth.
Samples makeResultStar() {
  const double len = 0.7;
  const double second = 0.09;
  return render(len, [&](double t) {
    double first = bell(t, 1318.5, 0.22) * envelope(t, len, 0.002, 10);
    double upper = t >= second ? bell(t - second, 1975.5, 0.3) * envelope(t - second, len - second, 0.002, 10) : 0;
    return 0.55 * first + 0.6 * upper;
  });
}

// Stage select: a door swinging open, a soft rising whoosh under a warm open chord.
Samples makeStageSelect() {
  Noise noise;
  LowPass air(400);
  const double len = 0.45;
  return render(len, [&](double t) {
    air.setCutoff(400 + 3200 * std::min(t / 0.25, 1.0));
    double whoosh = air.next(noise.next()) * envelope(t, len, 0.08, 0.12);
    double e = envelope(t, len, 0.015, 0.16);
    double chord = std::sin(2 * kPi * 523.25 * t) + 0.7 * std::sin(2 * kPi * 783.99 * t) +
                   0.4 * std::sin(2 * kPi * 1046.5 * t);
    return 1.4 * whoosh + 0.33 * e * chord;
  });
}

// Scales the effect so that its peak is `peak` of full scale.
void normalise(Samples& s, double peak) {
  double top = 0;
  for (double v : s) top = std::max(top, std::fabs(v));
  if (top <= 0) return;
  for (double& v : s) v *= peak / top;
}

void putLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool writeWav(const std::string& path, const Samples& s) {
  const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
  std::vector<uint8_t> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  putLe(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  putLe(out, 16, 4);
  putLe(out, 1, 2);  // PCM
  putLe(out, 1, 2);  // mono
  putLe(out, kRate, 4);
  putLe(out, kRate * 2, 4);
  putLe(out, 2, 2);
  putLe(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  putLe(out, dataBytes, 4);
  for (double v : s) {
    long q = std::lround(std::max(-1.0, std::min(1.0, v)) * 32767.0);
    putLe(out, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFF, 2);
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "===>> soundgen: cannot write %s\n", path.c_str());
    return false;
  }
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) std::fprintf(stderr, "===>> soundgen: cannot finish %s\n", path.c_str());
  return ok;
}

struct Effect {
  const char* file;
  Samples (*make)();
  double peak;  // fraction of full scale
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUT_DIR\n");
    return 2;
  }
  // The block tick and the wall shimmer repeat many times a second, so they sit lowest.
  const Effect effects[] = {
      {"SOUND_BUTTON.wav", makeButton, 0.45},
      {"SOUND_BLOCK.wav", makeBlock, 0.35},
      {"SOUND_MAZE.wav", makeMaze, 0.3},
      {"SOUND_POPUP.wav", makePopup, 0.45},
      {"SOUND_RESULT_STAR.wav", makeResultStar, 0.5},
      {"SOUND_STAGE_SELECT.wav", makeStageSelect, 0.5},
  };
  const std::string dir = argv[1];
  for (const Effect& e : effects) {
    Samples s = e.make();
    normalise(s, e.peak);
    if (!writeWav(dir + "/" + e.file, s)) return 1;
  }
  return 0;
}
