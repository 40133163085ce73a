/*
 * Streams float samples to disk as 16-bit mono PCM behind a 44-byte WAV header. Open writes the
 * header with a data size of zero, Write converts and appends, and Close goes back to patch both
 * size fields from the running count in written_. A failed write does not end the recording: it
 * latches failed_, which Close logs and returns.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Lowest byte first on any host, as RIFF wants it: 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}
void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void Header(std::uint8_t (&h)[44], int sampleRate, std::uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out the tag and the size field itself, so 44 - 8 = 36 header bytes
    // count.
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1); // PCM
    Put16(h + 22, 1); // mono
    Put32(h + 24, static_cast<std::uint32_t>(sampleRate));
    Put32(h + 28, static_cast<std::uint32_t>(sampleRate) * 2);
    Put16(h + 32, 2);
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
}

} // namespace

WavWriter::~WavWriter() {
    Close();
}

bool WavWriter::Open(const std::string& path, int sampleRate, std::string& error) {
    // Finishes a recording that is still open, so its sizes are patched before file_ is replaced.
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write the sound file '" + path + "': " + std::strerror(errno);
        return false;
    }
    path_ = path;
    written_ = 0;
    failed_ = false;
    std::uint8_t h[44];
    Header(h, sampleRate, 0);
    // The rate is kept in the header now; Close rewrites only the sizes.
    failed_ = std::fwrite(h, 1, sizeof h, file_) != sizeof h;
    return true;
}

void WavWriter::Write(const float* samples, int count) {
    if (!file_ || count <= 0) {
        return;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * 2);
    for (int i = 0; i < count; ++i) {
        // Clamped before the conversion because a larger value would not fit 16 bits: 1.5 becomes
        // 1 and then 32767.
        float s = std::clamp(samples[i], -1.0f, 1.0f);
        auto v = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
        Put16(&bytes[static_cast<std::size_t>(i) * 2], static_cast<std::uint16_t>(v));
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        failed_ = true;
    }
    written_ += count;
}

bool WavWriter::Close() {
    if (!file_) {
        return !failed_;
    }
    // The data size field is 32 bits: about 13 hours of mono at 44.1 kHz.
    auto bytes = static_cast<std::uint32_t>(std::min<std::int64_t>(written_ * 2, 0xFFFFFFF0LL));
    std::uint8_t size[4];
    Put32(size, 36 + bytes);
    // Offsets 4 and 40 are where Header put the two sizes; they must change together with it.
    if (std::fseek(file_, 4, SEEK_SET) != 0 || std::fwrite(size, 1, 4, file_) != 4) {
        failed_ = true;
    }
    Put32(size, bytes);
    if (std::fseek(file_, 40, SEEK_SET) != 0 || std::fwrite(size, 1, 4, file_) != 4) {
        failed_ = true;
    }
    if (std::fclose(file_) != 0) {
        failed_ = true;
    }
    file_ = nullptr;
    if (failed_) {
        Log::Error("the sound file '" + path_ + "' could not be written completely");
    }
    return !failed_;
}

} // namespace engine
