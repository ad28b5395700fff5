#include "window/file_dialog.h"

#include <vector>

namespace qytxt::window {

bool FileDialog::exec(Choice choice)
{
    const FileQuestion question = m_kind == Kind::Save             ? FileQuestion::Save
                                  : choice == Choice::SeveralFiles ? FileQuestion::OpenSeveral
                                                                   : FileQuestion::OpenOne;
    std::vector<core::Text> chosen = m_view.askForFiles(question, m_fileName);
    std::erase(chosen, core::Text());
    if (chosen.empty())
        return false;
    m_fileName = chosen.front();
    m_fileNames = std::move(chosen);
    return true;
}

void FileDialog::setFileName(const core::Text& name)
{
    m_fileName = name;
    m_fileNames.clear();
}

} // namespace qytxt::window
