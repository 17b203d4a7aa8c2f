#include "controls/urllabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace {
TLinkOpener& Opener()
{
    static TLinkOpener opener;
    return opener;
}
}  // namespace

void SetLinkOpener(TLinkOpener opener)
{
    Opener() = std::move(opener);
}

QString ProtocolPrefix(TInternetProtocol protocol)
{
    switch (protocol) {
    case TInternetProtocol::ipMail: return QStringLiteral("mailto:");
    case TInternetProtocol::ipWWW: return QStringLiteral("http://");
    case TInternetProtocol::ipFTP: return QStringLiteral("ftp://");
    case TInternetProtocol::ipFILE: return QStringLiteral("file:");
    }
    return {};
}

TgwURLLabel::TgwURLLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    setPalette(pal);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    // The caption is the link itself, never markup.
    setTextFormat(Qt::PlainText);
}

QString TgwURLLabel::Link() const
{
    if (!FLink.isEmpty())
        return FLink;
    const QString prefix = ProtocolPrefix(FProtocol);
    const QString caption = text();
    return caption.startsWith(prefix, Qt::CaseSensitive) ? caption : prefix + caption;
}

void TgwURLLabel::Click()
{
    if (!isEnabled())
        return;
    if (OnClick)
        OnClick(*this);
    const QString link = Link();
    // The opener's result is not looked at: a link that cannot be opened shows nothing.
    if (Opener())
        Opener()(link);
    else
        QDesktopServices::openUrl(QUrl(link));
}

void TgwURLLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
}
