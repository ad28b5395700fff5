#pragma once

#include <cstdint>
#include <span>

// The data of GB18030 that code page 936 does not give (see gb18030.h).
namespace qytxt::core::windows::gb18030 {

// A two-byte code that GB18030 maps to another character than code page 936 does (936 mostly
// gives these a private-use character; GB18030 maps them to characters Unicode added later).
struct TwoByteCorrection {
    std::uint16_t code;
    char32_t codePoint;
};
std::span<const TwoByteCorrection> twoByteCorrections();

// A run of characters of the Basic Multilingual Plane that GB18030 writes in four bytes, numbered
// consecutively: the four bytes b1 b2 b3 b4 stand for the linear number
// ((b1 - 0x81) * 10 + b2 - 0x30) * 1260 + (b3 - 0x81) * 10 + b4 - 0x30.
struct FourByteRun {
    char32_t firstCodePoint;
    std::uint32_t firstLinear;
    std::uint32_t length;
};
// In the order of their code points.
std::span<const FourByteRun> fourByteRuns();

} // namespace qytxt::core::windows::gb18030
