#pragma once
// PNG files of RGBA pixels (rows from the top), for screenshots and image comparisons.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels; // 4 bytes per pixel, rows from the top
};

// False with `error` naming the file when it cannot be written or read.
bool WritePng(const std::string& path, const PixelImage& image, std::string& error);
bool ReadPng(const std::string& path, PixelImage& image, std::string& error);

struct ImageDifference {
    bool sameSize = false;
    int maxChannelDelta = 0; // largest difference of one channel, 0..255
    double meanDelta = 0;    // mean absolute difference over all channels
    int pixelsOver = 0;      // pixels with a channel differing by more than the threshold
};
ImageDifference CompareImages(const PixelImage& a, const PixelImage& b, int threshold);

} // namespace engine
