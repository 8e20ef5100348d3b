/*
 * Encodes a short MP4 clip with FFmpeg: red pictures, then blue ones, and on request a mono sine
 * tone. WriteClip gives each track an encoder and a stream, opens them, writes the header, and
 * then feeds first the pictures and then the sound through Drain, which hands finished packets to
 * the container. The order matters: the streams must be set up before the header, and the encoders
 * flushed before the trailer. A negative result passed to Check ends the work with an exception.
 */
#include "platform/media/video_fixture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace Tollvane::VideoFixture {

namespace {

void Check(int code, const char* what) {
  if (code < 0) throw std::runtime_error(std::string("making the test clip failed at ") + what);
}

struct Track {
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
};

Track AddTrack(AVFormatContext* format, const char* name) {
  const AVCodec* encoder = avcodec_find_encoder_by_name(name);
  if (encoder == nullptr) throw std::runtime_error(std::string("no encoder ") + name);
  Track track{avcodec_alloc_context3(encoder), avformat_new_stream(format, nullptr)};
  return track;
}

void Open(Track& track, AVFormatContext* format) {
  // This has to be set before the encoder is opened: containers such as MP4 keep the codec's setup
  // data in their own header and not in the packets.
  if (format->oformat->flags & AVFMT_GLOBALHEADER) track.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  Check(avcodec_open2(track.codec, track.codec->codec, nullptr), "opening an encoder");
  // The parameters are copied only after opening, because the encoder fills in its setup data
  // while it opens.
  Check(avcodec_parameters_from_context(track.stream->codecpar, track.codec), "stream parameters");
  track.stream->time_base = track.codec->time_base;
}

// Sends one frame and writes whatever packets the encoder has ready, which may be none. A null
// frame says that no more input comes, so the loop then empties what the encoder still holds.
void Drain(Track& track, AVFormatContext* format, const AVFrame* frame) {
  Check(avcodec_send_frame(track.codec, frame), "encoding");
  AVPacket* packet = av_packet_alloc();
  while (avcodec_receive_packet(track.codec, packet) == 0) {
    // Without a duration the container cuts the last picture short to nothing.
    if (packet->duration == 0 && track.codec->codec_type == AVMEDIA_TYPE_VIDEO) packet->duration = 1;
    // The muxer may replace the stream's time base when the header is written, so the conversion
    // reads it here and not earlier.
    av_packet_rescale_ts(packet, track.codec->time_base, track.stream->time_base);
    packet->stream_index = track.stream->index;
    // The call takes over the packet's data and leaves the packet blank, which is why one packet
    // serves the whole loop.
    Check(av_interleaved_write_frame(format, packet), "writing");
  }
  av_packet_free(&packet);
}

void FillPicture(AVFrame* frame, int index, const ClipSpec& clip) {
  // Red, then blue, in the encoder's YUV: (Y, U, V) of pure red and pure blue at video levels.
  const bool red = index < clip.pictures / 2;
  const int y = red ? 81 : 41, u = red ? 90 : 240, v = red ? 240 : 110;
  // Rows are found through linesize, which can exceed the width because of padding.
  for (int row = 0; row < clip.height; ++row) {
    for (int x = 0; x < clip.width; ++x)
      frame->data[0][row * frame->linesize[0] + x] = static_cast<std::uint8_t>(y);
  }
  // The two colour planes have half the width and half the height: 32 by 32 for a picture of 64 by
  // 64.
  for (int row = 0; row < clip.height / 2; ++row) {
    for (int x = 0; x < clip.width / 2; ++x) {
      frame->data[1][row * frame->linesize[1] + x] = static_cast<std::uint8_t>(u);
      frame->data[2][row * frame->linesize[2] + x] = static_cast<std::uint8_t>(v);
    }
  }
}

void WritePictures(Track& track, AVFormatContext* format, const ClipSpec& clip) {
  AVFrame* frame = av_frame_alloc();
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = clip.width;
  frame->height = clip.height;
  Check(av_frame_get_buffer(frame, 0), "picture buffer");
  for (int i = 0; i < clip.pictures; ++i) {
    // The encoder may still hold a reference to the previous picture, so the frame needs a buffer
    // of its own before it is painted over.
    Check(av_frame_make_writable(frame), "picture buffer");
    FillPicture(frame, i, clip);
    frame->pts = i;
    Drain(track, format, frame);
  }
  Drain(track, format, nullptr);
  av_frame_free(&frame);
}

void WriteSound(Track& track, AVFormatContext* format, const ClipSpec& clip) {
  AVFrame* frame = av_frame_alloc();
  frame->format = track.codec->sample_fmt;
  frame->nb_samples = track.codec->frame_size;
  frame->sample_rate = clip.sampleRate;
  av_channel_layout_copy(&frame->ch_layout, &track.codec->ch_layout);
  Check(av_frame_get_buffer(frame, 0), "sound buffer");
  // Ten pictures at 10 a second and 48000 Hz make 48000 samples. The loop writes whole frames, so
  // with 1024 samples a frame the tone takes 47 of them: 48128 samples, or about 1.003 s.
  const auto total = static_cast<std::int64_t>(clip.sampleRate) * clip.pictures / clip.frameRate;
  for (std::int64_t start = 0; start < total; start += frame->nb_samples) {
    Check(av_frame_make_writable(frame), "sound buffer");
    auto* samples = reinterpret_cast<float*>(frame->data[0]);
    for (int i = 0; i < frame->nb_samples; ++i) {
      const double t = static_cast<double>(start + i) / clip.sampleRate;
      samples[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * clip.toneFrequency * t));
    }
    frame->pts = start;
    Drain(track, format, frame);
  }
  Drain(track, format, nullptr);
  av_frame_free(&frame);
}

}  // namespace

void WriteClip(const std::filesystem::path& file, const ClipSpec& clip) {
  av_log_set_level(AV_LOG_ERROR);
  AVFormatContext* format = nullptr;
  Check(avformat_alloc_output_context2(&format, nullptr, "mp4", file.c_str()), "the container");
  Track picture = AddTrack(format, "mpeg4");
  picture.codec->width = clip.width;
  picture.codec->height = clip.height;
  picture.codec->pix_fmt = AV_PIX_FMT_YUV420P;
  picture.codec->time_base = AVRational{1, clip.frameRate};
  picture.codec->framerate = AVRational{clip.frameRate, 1};
  picture.codec->gop_size = 4;
  picture.codec->flags |= AV_CODEC_FLAG_QSCALE;
  picture.codec->global_quality = FF_QP2LAMBDA * 2;
  Open(picture, format);
  Track sound{};
  if (clip.withSound) {
    sound = AddTrack(format, "aac");
    sound.codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    sound.codec->sample_rate = clip.sampleRate;
    sound.codec->bit_rate = 128000;
    av_channel_layout_default(&sound.codec->ch_layout, 1);
    sound.codec->time_base = AVRational{1, clip.sampleRate};
    Open(sound, format);
  }
  Check(avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE), "the file");
  Check(avformat_write_header(format, nullptr), "the header");
  WritePictures(picture, format, clip);
  if (clip.withSound) WriteSound(sound, format, clip);
  Check(av_write_trailer(format), "the trailer");
  avio_closep(&format->pb);
  avcodec_free_context(&picture.codec);
  // Without sound this pointer is still null, which the call accepts.
  avcodec_free_context(&sound.codec);
  avformat_free_context(format);
}

}  // namespace Tollvane::VideoFixture
