// The video decoder module: pictures and sound of a video file, read with the system's codec libraries.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/media/video_module_api.h"

namespace {

void Report(char* error, int errorSize, const std::string& text) {
  if (error != nullptr && errorSize > 0) std::snprintf(error, static_cast<std::size_t>(errorSize), "%s", text.c_str());
}

std::string Describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// One stream of a file, opened with its decoder.
struct Stream {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  int index = -1;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  // Set once the file is read to its end and the decoder has been told; from then on it only gives
  // out frames it still holds.
  bool draining = false;

  ~Stream() {
    // These calls accept a pointer that is still null, so a Stream whose Open stopped halfway is
    // cleaned up too.
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  // Empty on success, else what went wrong.
  std::string Open(const char* file, AVMediaType type) {
    int code = avformat_open_input(&format, file, nullptr, nullptr);
    if (code < 0) return "cannot open " + std::string(file) + ": " + Describe(code);
    if ((code = avformat_find_stream_info(format, nullptr)) < 0) return "unreadable video " + std::string(file);
    const AVCodec* decoder = nullptr;
    index = av_find_best_stream(format, type, -1, -1, &decoder, 0);
    // Finding no picture stream is an error, but finding no sound stream returns an empty text
    // with codec still null; ReadSound tests for that.
    if (index < 0) return type == AVMEDIA_TYPE_VIDEO ? "no picture stream in " + std::string(file) : "";
    codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, format->streams[index]->codecpar);
    if ((code = avcodec_open2(codec, decoder, nullptr)) < 0) return "cannot decode " + std::string(file);
    return "";
  }

  // 1 for a frame, 0 at the end, a negative code on error.
  int Next() {
    // The decoder is asked for a frame first and fed only when it wants more, since one packet may
    // give no frame or several. At the end of the file a null packet starts the draining, which
    // brings out frames the decoder held back for reordering.
    while (true) {
      const int received = avcodec_receive_frame(codec, frame);
      if (received == 0) return 1;
      if (received == AVERROR_EOF) return 0;
      if (received != AVERROR(EAGAIN)) return received;
      if (draining) return 0;
      const int read = av_read_frame(format, packet);
      if (read == AVERROR_EOF) {
        draining = true;
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      if (read < 0) return read;
      // Packets of other streams are skipped with sent at 0. They need the unref as well, since
      // av_read_frame hands over a new reference each time.
      const int sent = packet->stream_index == index ? avcodec_send_packet(codec, packet) : 0;
      av_packet_unref(packet);
      if (sent < 0 && sent != AVERROR(EAGAIN)) return sent;
    }
  }

  double Seconds() const {
    const std::int64_t stamp = frame->best_effort_timestamp;
    // Time stamps count in the stream's own unit: a stamp of 180000 with a time base of 1/90000 is
    // 2 seconds. A frame without a stamp gets 0.
    return stamp == AV_NOPTS_VALUE ? 0 : static_cast<double>(stamp) * av_q2d(format->streams[index]->time_base);
  }
};

// What Open hands out as a plain pointer and Close deletes. The file name is kept because
// ReadSound opens the file a second time.
struct Video {
  std::string file;
  Stream picture;
  SwsContext* scaler = nullptr;
  TollvaneVideoInfo info{};

  ~Video() { sws_freeContext(scaler); }
};

void FillInfo(Video& video) {
  TollvaneVideoInfo& info = video.info;
  info.width = video.picture.codec->width;
  info.height = video.picture.codec->height;
  const AVFormatContext* format = video.picture.format;
  // AV_TIME_BASE is 1000000, so a duration of 2500000 becomes 2.5 seconds. An unknown duration
  // becomes 0, and EndTime then works from the last picture.
  info.duration = format->duration == AV_NOPTS_VALUE ? 0 : static_cast<double>(format->duration) / AV_TIME_BASE;
  AVStream* stream = format->streams[video.picture.index];
  info.frameRate = av_q2d(av_guess_frame_rate(video.picture.format, stream, nullptr));
  const int sound = av_find_best_stream(video.picture.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (sound >= 0) {
    const AVCodecParameters* parameters = format->streams[sound]->codecpar;
    // ReadSound mixes down to this count: 6 channels become 2, and 1 stays 1. Without a sound
    // stream audioChannels stays 0, which ReadSound takes as nothing to read.
    info.audioChannels = parameters->ch_layout.nb_channels >= 2 ? 2 : 1;
    info.audioSampleRate = parameters->sample_rate;
  }
}

void* Open(const char* file, char* error, int errorSize) {
  auto* video = new Video;
  video->file = file;
  const std::string problem = video->picture.Open(file, AVMEDIA_TYPE_VIDEO);
  if (!problem.empty()) {
    Report(error, errorSize, problem);
    delete video;
    return nullptr;
  }
  FillInfo(*video);
  return video;
}

void Info(void* video, TollvaneVideoInfo* info) {
  *info = static_cast<Video*>(video)->info;
}

// Appends one frame to out as interleaved floats. The buffer grows by the resampler's upper bound
// and is then cut to what was made: in stereo, room for 1056 frames adds 2112 floats, and 1024
// frames made leave 2048. A null frame passes no input and draws out what the resampler still
// holds, so it comes last.
bool Convert(SwrContext* resampler, const AVFrame* frame, int channels, std::vector<float>& out) {
  const int room = swr_get_out_samples(resampler, frame != nullptr ? frame->nb_samples : 0);
  if (room <= 0) return true;
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(room * channels));
  auto* target = reinterpret_cast<std::uint8_t*>(out.data() + start);
  const auto** input = frame != nullptr ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr;
  const int made = swr_convert(resampler, &target, room, input, frame != nullptr ? frame->nb_samples : 0);
  if (made < 0) return false;
  out.resize(start + static_cast<std::size_t>(made * channels));
  return true;
}

long ReadSound(void* handle, float** samples, char* error, int errorSize) {
  const Video& video = *static_cast<Video*>(handle);
  *samples = nullptr;
  if (video.info.audioChannels == 0) return 0;
  // A separate Stream has its own read position, so reading all the sound takes no packets away
  // from the pictures.
  Stream sound;
  const std::string problem = sound.Open(video.file.c_str(), AVMEDIA_TYPE_AUDIO);
  if (!problem.empty() || sound.codec == nullptr) {
    Report(error, errorSize, problem.empty() ? "no sound stream" : problem);
    return -1;
  }
  AVChannelLayout layout{};
  av_channel_layout_default(&layout, video.info.audioChannels);
  SwrContext* resampler = nullptr;
  swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_FLT, video.info.audioSampleRate, &sound.codec->ch_layout,
                      sound.codec->sample_fmt, sound.codec->sample_rate, 0, nullptr);
  std::vector<float> out;
  bool ok = resampler != nullptr && swr_init(resampler) >= 0;
  int got = 0;
  while (ok && (got = sound.Next()) == 1)
    ok = Convert(resampler, sound.frame, video.info.audioChannels, out);
  if (ok && got == 0) ok = Convert(resampler, nullptr, video.info.audioChannels, out);
  swr_free(&resampler);
  if (!ok || got < 0) {
    Report(error, errorSize, "the sound of " + video.file + " breaks off");
    return -1;
  }
  *samples = static_cast<float*>(std::malloc(out.size() * sizeof(float)));
  std::memcpy(*samples, out.data(), out.size() * sizeof(float));
  return static_cast<long>(out.size());
}

// Pairs with the malloc in ReadSound, so the module itself frees the memory it allocated.
void FreeSamples(float* samples) {
  std::free(samples);
}

int ReadPicture(void* handle, unsigned char* rgba, double* seconds, char* error, int errorSize) {
  Video& video = *static_cast<Video*>(handle);
  const int got = video.picture.Next();
  if (got <= 0) {
    if (got < 0) Report(error, errorSize, "the pictures of " + video.file + " break off: " + Describe(got));
    return got < 0 ? -1 : 0;
  }
  const AVFrame* frame = video.picture.frame;
  // The scaler is kept between pictures and rebuilt only when a frame's size or pixel format
  // changes. The output keeps the size in info, so a buffer of width x height x 4 bytes stays
  // large enough even if the stream changes size midway.
  video.scaler = sws_getCachedContext(video.scaler, frame->width, frame->height,
                                      static_cast<AVPixelFormat>(frame->format), video.info.width, video.info.height,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (video.scaler == nullptr) {
    Report(error, errorSize, "cannot convert the pictures of " + video.file);
    return -1;
  }
  std::uint8_t* planes[1] = {rgba};
  // Rows follow each other without padding: 1920 pixels take 7680 bytes.
  const int strides[1] = {video.info.width * 4};
  sws_scale(video.scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
  *seconds = video.picture.Seconds();
  return 1;
}

void Close(void* video) {
  delete static_cast<Video*>(video);
}

// The values are set by position, so their order has to match the fields of TollvaneVideoApi.
constexpr TollvaneVideoApi kApi{Tollvane::kVideoApiVersion, Open, Info, ReadSound, FreeSamples, ReadPicture, Close};

}  // namespace

// The codec libraries' own chatter stays quiet: what went wrong reaches the game as the error text.
extern "C" __attribute__((visibility("default"))) const TollvaneVideoApi* TollvaneVideoModule() {
  av_log_set_level(AV_LOG_QUIET);
  return &kApi;
}
