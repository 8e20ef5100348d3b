#pragma once

// The seam between the game and its video decoder, which lives in a module of its own (loaded on first use, so
// that a start without video pays nothing for it). Plain C, so that the two sides agree without sharing a library.

extern "C" {

struct TollvaneVideoInfo {
  int width;
  int height;
  double duration;  ///< seconds; 0 when the file does not say
  double frameRate;
  int audioChannels;  ///< 0 without a sound track; at most 2
  int audioSampleRate;
};

struct TollvaneVideoApi {
  int version;
  /// Opens a file for its pictures; null with a message in error when it cannot.
  void* (*open)(const char* file, char* error, int errorSize);
  void (*info)(void* video, TollvaneVideoInfo* info);
  /// Decodes the whole sound track as interleaved floats at the info's channels and rate. Returns the number of
  /// samples (0 without a sound track, -1 on error); the samples are released with freeSamples.
  long (*readSound)(void* video, float** samples, char* error, int errorSize);
  void (*freeSamples)(float* samples);
  /// The next picture as width x height x 4 bytes of RGBA, and its time in seconds. 1 for a picture, 0 at the end,
  /// -1 on error.
  int (*readPicture)(void* video, unsigned char* rgba, double* seconds, char* error, int errorSize);
  void (*close)(void* video);
};

/// The module's one exported symbol.
const TollvaneVideoApi* TollvaneVideoModule();
}

namespace Tollvane {
inline constexpr int kVideoApiVersion = 1;
inline constexpr const char* kVideoModuleSymbol = "TollvaneVideoModule";
}  // namespace Tollvane
