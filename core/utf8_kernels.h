#pragma once

#include "core/utf8_blocks.h"
#include "core/utf8_check.h"

#include <string_view>
#include <utility>
#include <vector>

// The vector kernels behind utf8::blockMasks and utf8::checkAndCount, one file each, and the choice
// between them.
namespace qytxt::core::utf8 {

using MaskKernel = BlockCounts (*)(std::string_view bytes, BlockMasks* masks) noexcept;

// SSE2, or one byte at a time where the processor has no SSE2.
BlockCounts blockMasksSse2(std::string_view bytes, BlockMasks* masks) noexcept;

// Built only for x86-64, and run only where the processor has AVX2.
BlockCounts blockMasksAvx2(std::string_view bytes, BlockMasks* masks) noexcept;

// The exact rare, four-byte and lead-nothing masks of a block in which a kernel saw rare bytes.
void addRareMasks(const char* block, BlockMasks& masks) noexcept;

// Every kernel this processor can run, by name, the plainest first.
std::vector<std::pair<std::string_view, MaskKernel>> maskKernels();

using CheckKernel = bool (*)(std::string_view bytes, const Tail& tail, Tally& tally) noexcept;

// One byte at a time, as the encoding is defined: what every kernel must agree with.
bool checkPlain(std::string_view bytes, const Tail& tail, Tally& tally) noexcept;

// By the masks of blockMasksSse2: continuation bytes exactly where lead bytes want them, and the
// few bytes that limit the byte after them looked at one by one.
bool checkSse2(std::string_view bytes, const Tail& tail, Tally& tally) noexcept;

// Built only for x86-64, and run only where the processor has AVX2: each byte is checked against
// the three before it by table lookups, 32 bytes at a time.
bool checkAvx2(std::string_view bytes, const Tail& tail, Tally& tally) noexcept;

// Every vector kernel this processor can run, by name, the plainest first.
std::vector<std::pair<std::string_view, CheckKernel>> checkKernels();

} // namespace qytxt::core::utf8
