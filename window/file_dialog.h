#pragma once

#include "core/text.h"
#include "window/window_view.h"

#include <vector>

namespace qytxt::window {

// The window's one file dialog: each picker sets its kind before opening it, and the name it opens
// with is emptied after every use, so nothing of one picker reaches the next.
class FileDialog {
public:
    enum class Kind { Open, Save };
    // The add buttons let the open kind take several files at once.
    enum class Choice { OneFile, SeveralFiles };

    explicit FileDialog(WindowView& view) : m_view(view) {}

    void setKind(Kind kind) { m_kind = kind; }
    // True when the user chose something; fileName() is then the chosen path, the first of
    // fileNames().
    bool exec(Choice choice = Choice::OneFile);
    const core::Text& fileName() const { return m_fileName; }
    const std::vector<core::Text>& fileNames() const { return m_fileNames; }
    void setFileName(const core::Text& name);

private:
    WindowView& m_view;
    Kind m_kind = Kind::Open;
    core::Text m_fileName;
    std::vector<core::Text> m_fileNames;
};

} // namespace qytxt::window
