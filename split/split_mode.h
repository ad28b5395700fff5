#pragma once

namespace qytxt::split {

// By chapters, every part but the first starts at a heading's line and holds the number of chapters.
enum class SplitMode { ByParts, BySize, ByChapters };

} // namespace qytxt::split
