#include "qt/path_dialogs.h"

#include <QFileDialog>

namespace qytxt::qt {
namespace {

QString textFilter()
{
    return QStringLiteral("文本文件 (*.txt)");
}

} // namespace

QString QtPathDialogs::openTextFile(const QString& initialName)
{
    return QFileDialog::getOpenFileName(m_owner, QString(), initialName, textFilter());
}

QStringList QtPathDialogs::openTextFiles(const QString& initialName)
{
    return QFileDialog::getOpenFileNames(m_owner, QString(), initialName, textFilter());
}

QString QtPathDialogs::saveTextFile(const QString& initialName)
{
    // The save dialog asks before overwriting unless told not to.
    return QFileDialog::getSaveFileName(m_owner, QString(), initialName, textFilter());
}

QString QtPathDialogs::chooseFolder(const QString& title)
{
    return QFileDialog::getExistingDirectory(m_owner, title);
}

} // namespace qytxt::qt
