/*
 * Works out a sound file's channels, sample rate and length from its headers, without decoding the
 * samples. `readClipFormat` looks at the first four bytes and hands the file to the WAV or the Ogg
 * Vorbis reader, which opens it again from the start. Failures come back as false with a reason in
 * `error`; by then `format` may be partly filled, so it counts only on true.
 */
#include "platform/audio/audio_clip.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace baize {
namespace {

// Builds the value byte by byte, so the result does not depend on the machine's byte order: 44 AC
// 00 00 in hex gives 44100.
std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

bool readWav(const std::filesystem::path& file, ClipFormat& format, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  const auto fileSize = std::filesystem::file_size(file, ec);
  unsigned char riff[12];
  // Only the "WAVE" tag is checked here; the caller has already matched "RIFF".
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff + 8, "WAVE", 4) != 0) {
    error = "not a WAV file";
    return false;
  }
  std::uint32_t byteRate = 0;
  // Follows the stream's position, so that at the data chunk it marks the first sample: 12 + 8 +
  // 16 + 8 = 44 in a file with only a plain format chunk before it.
  std::uint64_t offset = 12;
  bool haveFormat = false;
  unsigned char head[8];
  while (in.read(reinterpret_cast<char*>(head), 8)) {
    offset += 8;
    const std::uint32_t size = le32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) break;
      format.channels = le16(fmt + 2);
      format.frequency = static_cast<int>(le32(fmt + 4));
      byteRate = le32(fmt + 8);
      haveFormat = format.channels > 0 && format.frequency > 0 && byteRate > 0;
      if (!haveFormat) break;
      // Skips what is left of the chunk. Chunks are padded to an even length, so a size of 17
      // leaves 1 byte plus 1 of padding.
      in.seekg(static_cast<std::streamoff>(size) - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (!haveFormat) break;
      // Writers that stream sometimes leave the size unset; the file's end bounds the samples then.
      const std::uint64_t available = !ec && fileSize > offset ? fileSize - offset : 0;
      const std::uint64_t bytes = std::min<std::uint64_t>(size, available);
      // For example, 352800 bytes at 176400 bytes per second last 2 seconds.
      format.length = static_cast<double>(bytes) / byteRate;
      return true;
    } else {
      in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
    }
    offset += std::uint64_t{size} + (size & 1);
  }
  error = haveFormat ? "WAV file without sound data" : "WAV file without a valid format chunk";
  return false;
}

bool readOgg(const std::filesystem::path& file, ClipFormat& format, std::string& error) {
  int code = 0;
  stb_vorbis* v = stb_vorbis_open_filename(file.c_str(), &code, nullptr);
  if (!v) {
    error = "not an Ogg Vorbis file (error " + std::to_string(code) + ")";
    return false;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  format.channels = info.channels;
  format.frequency = static_cast<int>(info.sample_rate);
  const unsigned samples = stb_vorbis_stream_length_in_samples(v);
  // `info` is a copy, so the decoder can be closed before the check and is released on both paths.
  stb_vorbis_close(v);
  if (format.frequency <= 0) {
    error = "Ogg Vorbis file without a sample rate";
    return false;
  }
  // The count is per channel, so 88200 samples at 44100 last 2 seconds in mono and stereo alike.
  format.length = static_cast<double>(samples) / format.frequency;
  return true;
}

}  // namespace

bool readClipFormat(const std::filesystem::path& file, ClipFormat& format, std::string& error) {
  // Starts as zeros, so a file shorter than four bytes matches neither tag.
  std::array<char, 4> magic{};
  {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      error = "cannot open the file";
      return false;
    }
    in.read(magic.data(), 4);
  }
  format = {};
  if (std::memcmp(magic.data(), "RIFF", 4) == 0) return readWav(file, format, error);
  if (std::memcmp(magic.data(), "OggS", 4) == 0) return readOgg(file, format, error);
  error = "neither a WAV nor an Ogg Vorbis file";
  return false;
}

}  // namespace baize
