#include "window/split_panel.h"

#include "core/numbers.h"
#include "core/path.h"
#include "window/split_fields.h"
#include "window/window_texts.h"

namespace qytxt::window {

void SplitPanel::fieldChanged(Control field)
{
    if (field == Control::SplitSourceField || field == Control::PartsField || field == Control::SizeField)
        m_preview.refresh();
}

void SplitPanel::radioClicked(Control radio)
{
    const bool byParts = radio == Control::ByPartsRadio;
    m_controls.setChecked(Control::ByPartsRadio, byParts);
    m_controls.setChecked(Control::BySizeRadio, !byParts);
    m_preview.refresh();
    m_controls.setEnabled(Control::PartsField, byParts);
    m_controls.setEnabled(Control::SizeField, !byParts);
}

void SplitPanel::focusLost(Control field)
{
    for (const core::Text& text : lostFocusWrites(field, m_controls.text(field)))
        writeField(field, text);
}

void SplitPanel::stepped(Control field, int direction)
{
    const int value = steppedValue(m_controls.text(field), direction, numberRangeOf(field));
    writeField(field, core::integerToText(value));
}

void SplitPanel::pickSource()
{
    m_dialog.setKind(FileDialog::Kind::Open);
    if (!m_dialog.exec())
        return;
    setSource(m_dialog.fileName());
    m_dialog.setFileName({});
}

void SplitPanel::setSource(const core::Text& path)
{
    writeField(Control::SplitSourceField, path);
    writeField(Control::SplitFolderField, core::folderOfPath(m_controls.text(Control::SplitSourceField)));
}

void SplitPanel::pickFolder()
{
    const core::Text folder = m_controls.view().askForFolder(core::Text(texts::kFolderBrowserTitle));
    if (!folder.empty())
        writeField(Control::SplitFolderField, folder);
}

void SplitPanel::writeField(Control field, const core::Text& text)
{
    m_controls.setText(field, text);
    fieldChanged(field);
}

} // namespace qytxt::window
