#pragma once

#include "core/text.h"

#include <vector>

// Paths that arrive together: chosen in the add dialog, dropped on the window or given at start.
namespace qytxt::window {

// What the merge list takes of them: files as they are, folders by their ".txt" files, all in
// natural order. Empty paths (names the system's texts cannot carry) are left out: no entry is ever
// empty.
std::vector<core::Text> mergeInputsOf(const std::vector<core::Text>& paths);

// A split has one source: true for exactly one path, and that not a folder.
bool isOneFile(const std::vector<core::Text>& paths);

} // namespace qytxt::window
