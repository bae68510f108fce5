// The speech module's entry (speech_module.h): flite with the one voice the terminal speaks with.
// Built into the module only (src/CMakeLists.txt).
#ifdef TAMVI_SPEECH_MODULE

#include "core/services/speech/speech_module.h"

#include <QtGlobal>

#include <csetjmp>

extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_awb(const char* voxdir);
}

namespace {

cst_voice* voice() {
  // Registered by the first line, on the synthesis thread, and kept for the process.
  static cst_voice* const awb = [] {
    flite_init();
    return register_cmu_us_awb(nullptr);
  }();
  return awb;
}

// flite ends the process on an internal error unless it is given a place to jump back to. A
// server's message is spoken as it came, so a text flite chokes on must cost only its line.
// Nothing with a destructor lives in this frame.
cst_wave* waveOf(const char* text, cst_voice* v) {
  std::jmp_buf failed;
  std::jmp_buf* const outer = cst_errjmp;
  cst_errjmp = &failed;
  cst_wave* volatile wave = nullptr;
  if (setjmp(failed) == 0) wave = flite_text_to_wave(text, v);
  cst_errjmp = outer;
  return wave;
}

bool synthesise(const QString& text, float durationStretch, float f0Mean,
                tamvi::SpokenSamples& out) {
  cst_voice* v = voice();
  if (!v) return false;
  feat_set_float(v->features, "duration_stretch", durationStretch);
  feat_set_float(v->features, "int_f0_target_mean", f0Mean);
  const QByteArray utf8 = text.toUtf8();
  cst_wave* wave = waveOf(utf8.constData(), v);
  if (!wave) return false;
  const int samples = cst_wave_num_samples(wave);
  const bool spoken = cst_wave_num_channels(wave) == 1 && samples > 0;
  if (spoken) {
    out.pcm = QByteArray(reinterpret_cast<const char*>(cst_wave_samples(wave)),
                         qsizetype(samples) * qsizetype(sizeof(short)));
    out.sampleRate = cst_wave_sample_rate(wave);
  }
  delete_wave(wave);
  return spoken;
}

const tamvi::SpeechModuleEntries kEntries{"awb", &synthesise};

}  // namespace

extern "C" Q_DECL_EXPORT const tamvi::SpeechModuleEntries* tamvi_speech_module() {
  return &kEntries;
}

#endif  // TAMVI_SPEECH_MODULE
