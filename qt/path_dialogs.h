#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace qytxt::qt {

// The platform dialogs of the pickers. Each returns the chosen path, or the empty string when the
// user cancelled. Tests answer them themselves.
class PathDialogs {
public:
    virtual ~PathDialogs() = default;
    // Lists "*.txt" files; the chosen file must exist.
    virtual QString openTextFile(const QString& initialName) = 0;
    // The same with several files allowed; an empty list when the user cancelled.
    virtual QStringList openTextFiles(const QString& initialName) = 0;
    // Lists "*.txt" files; asks before overwriting an existing file.
    virtual QString saveTextFile(const QString& initialName) = 0;
    virtual QString chooseFolder(const QString& title) = 0;
};

class QtPathDialogs : public PathDialogs {
public:
    explicit QtPathDialogs(QWidget* owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget* owner) { m_owner = owner; }

    QString openTextFile(const QString& initialName) override;
    QStringList openTextFiles(const QString& initialName) override;
    QString saveTextFile(const QString& initialName) override;
    QString chooseFolder(const QString& title) override;

private:
    QWidget* m_owner;
};

} // namespace qytxt::qt
