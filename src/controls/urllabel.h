// A label whose caption is a mail, web, FTP or file link, opened with the desktop's default
// program when clicked.
#pragma once

#include <QLabel>
#include <functional>

enum class TInternetProtocol { ipMail, ipWWW, ipFTP, ipFILE };

// What is put before a caption of this protocol ("mailto:", "http://", "ftp://", "file:").
QString ProtocolPrefix(TInternetProtocol protocol);

// Opens a link; the desktop's default opener unless replaced (tests).
using TLinkOpener = std::function<void(const QString& link)>;
void SetLinkOpener(TLinkOpener opener);  // an empty function puts the desktop's opener back

class TgwURLLabel : public QLabel {
    Q_OBJECT
public:
    explicit TgwURLLabel(QWidget* parent = nullptr);

    TInternetProtocol Protocol() const { return FProtocol; }
    void SetProtocol(TInternetProtocol protocol) { FProtocol = protocol; }

    // The link a click opens: the caption, with the protocol's prefix unless it already
    // begins with it exactly (letter case counts).
    QString Link() const;
    // A link of its own, opened in place of the one made from the caption (a short caption
    // for a long address); empty goes back to the caption's.
    void SetLink(const QString& link) { FLink = link; }

    // What a click does: nothing when disabled, else OnClick and then the link is opened.
    void Click();

    std::function<void(TgwURLLabel&)> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TInternetProtocol FProtocol = TInternetProtocol::ipWWW;
    QString FLink;
};
