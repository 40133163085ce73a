/*
 * Moves RGBA images between memory and PNG files through stb, and measures how far two images
 * differ. Pixels are tightly packed at four bytes each, a layout that all three functions rely on.
 */
#include "engine/render/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {

bool WritePng(const std::string& path, const PixelImage& image, std::string& error) {
    // Checked first because stb reads width * height * 4 bytes from the buffer without knowing its
    // size. The cast makes the product size_t, so it doesn't overflow int.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error = "cannot write '" + path + "': the image is empty or its size does not match its pixels";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        error = "cannot write the PNG file '" + path + "'";
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, PixelImage& image, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand the data to RGBA; `channels` only receives the file's own
    // count. On failure `image` is left untouched.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot read the image '" + path +
                "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return false;
    }
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

ImageDifference CompareImages(const PixelImage& a, const PixelImage& b, int threshold) {
    ImageDifference d;
    d.sameSize = a.width == b.width && a.height == b.height && a.pixels.size() == b.pixels.size();
    // Differing sizes leave the other results at zero, so check sameSize before reading them as a
    // match.
    if (!d.sameSize || a.pixels.empty()) {
        return d;
    }
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        bool over = false;
        for (size_t c = 0; c < 4; ++c) {
            int delta = std::abs(static_cast<int>(a.pixels[i + c]) - static_cast<int>(b.pixels[i + c]));
            d.maxChannelDelta = std::max(d.maxChannelDelta, delta);
            sum += delta;
            over = over || delta > threshold;
        }
        d.pixelsOver += over ? 1 : 0;
    }
    // Averages over channels, not pixels: in two pixels with one channel off by 10, the mean is 10
    // / 8 = 1.25.
    d.meanDelta = sum / static_cast<double>(a.pixels.size());
    return d;
}

} // namespace engine
