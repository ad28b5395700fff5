#include "qt/qt_text.h"

#include "core/encoding.h"

namespace qytxt::qt {

core::Text toText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return core::utf8ToGbk(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))
        .value_or(core::Text{});
}

QString toQString(const core::Text& text)
{
    const auto utf8 = core::gbkToUtf8(text);
    if (!utf8)
        return {};
    return QString::fromUtf8(utf8->data(), static_cast<qsizetype>(utf8->size()));
}

std::vector<core::Text> toTexts(const QStringList& texts)
{
    std::vector<core::Text> converted;
    for (const QString& text : texts)
        converted.push_back(toText(text));
    return converted;
}

QString toDisplayText(const core::Text& text)
{
    QString shown = toQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

} // namespace qytxt::qt
