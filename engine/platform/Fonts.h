#pragma once
// Finds the font files the game uses (DejaVu Sans from fonts-dejavu-core) without hard-coding
// where a system keeps them.

#include <string>

namespace engine {

// The path of a font file by its file name ("DejaVuSans.ttf"), from fontconfig's
// `fc-match` or the font package's file list; empty when it is not installed.
std::string FindFontFile(const std::string& fileName, const std::string& family = "DejaVu Sans");

} // namespace engine
