#pragma once
// A 16-bit mono PCM WAV file written as it goes; the header's sizes are filled in on Close, so a
// file cut short by a crash still holds its samples (players read it up to the header's size,
// which then says 0: tools like sox or audacity still open it as raw data).

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False with `error` naming the file and the reason.
    bool Open(const std::string& path, int sampleRate, std::string& error);
    // Samples in [-1, 1]; beyond that they are clipped.
    void Write(const float* samples, int count);
    // Writes the header's sizes and closes; false when the disk refused something on the way.
    bool Close();
    bool IsOpen() const { return file_ != nullptr; }
    std::int64_t SamplesWritten() const { return written_; }
    const std::string& Path() const { return path_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    std::int64_t written_ = 0;
    bool failed_ = false;
};

} // namespace engine
