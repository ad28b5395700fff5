#include "window/merge_panel.h"

#include "window/incoming_paths.h"
#include "window/window_texts.h"

#include <algorithm>

namespace qytxt::window {
namespace {

// In any letter case. The "." can be no second byte of a two-byte character, so the bytes compared
// are the name's last four characters.
bool endsWithTextSuffix(const core::Text& path)
{
    const std::string_view suffix = texts::kTextSuffix;
    if (path.size() < suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), path.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char wanted, char c) { return wanted == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
}

} // namespace

void MergePanel::buttonClicked(Control button)
{
    switch (button) {
    case Control::AddAfterButton:
        add(true);
        return;
    case Control::AddBeforeButton:
        add(false);
        return;
    case Control::MoveUpButton:
        m_list.moveUp();
        break;
    case Control::MoveDownButton:
        m_list.moveDown();
        break;
    case Control::DeleteEntryButton:
        m_list.deleteEntry();
        break;
    case Control::DeleteAllButton:
        m_list.deleteAll();
        break;
    default:
        return;
    }
    show();
}

void MergePanel::entryChosen(int index)
{
    if (!m_showing)
        m_list.setCurrentEntry(index);
}

void MergePanel::insert(int index, const std::vector<core::Text>& paths)
{
    m_list.insertAll(index, paths);
    show();
}

void MergePanel::add(bool after)
{
    m_dialog.setKind(FileDialog::Kind::Open);
    if (!m_dialog.exec(FileDialog::Choice::SeveralFiles))
        return;
    const std::vector<core::Text> paths = mergeInputsOf(m_dialog.fileNames());
    m_dialog.setFileName({});
    if (after)
        m_list.addAllAfter(paths);
    else
        m_list.addAllBefore(paths);
    show();
}

void MergePanel::pickOutput()
{
    m_dialog.setKind(FileDialog::Kind::Save);
    if (!m_dialog.exec())
        return;
    core::Text path = m_dialog.fileName();
    // A second ".txt" would make the merge write a file other than the one confirmed.
    if (!endsWithTextSuffix(path))
        path += texts::kTextSuffix;
    m_controls.setText(Control::MergeOutputField, path);
    m_dialog.setFileName({});
}

void MergePanel::show()
{
    m_showing = true;
    m_controls.view().showMergeList(m_list.entries(), m_list.currentEntry());
    m_showing = false;
}

} // namespace qytxt::window
