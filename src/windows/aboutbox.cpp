#include "windows/aboutbox.h"

#include "controls/palettepanel.h"
#include "controls/urllabel.h"
#include "platform/buildinfo.h"
#include "platform/fonts.h"
#include "platform/sysinfo.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {
const QString kSans = platform::kSansFamily;

// The crystal in a white frame.
class TProgramIcon : public QWidget {
public:
    explicit TProgramIcon(QWidget* parent) : QWidget(parent), FCrystal(QStringLiteral(":/bitmaps/RDIAMOND")) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        p.setPen(Qt::white);
        p.drawRect(0, 0, width() - 1, height() - 1);
        p.drawImage(1, 1, FCrystal);
    }

private:
    QImage FCrystal;
};

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, const QFont& font)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    if (geometry.width() > 0)
        l->setGeometry(geometry);
    else {
        l->move(geometry.topLeft());
        l->adjustSize();
    }
    return l;
}
}  // namespace

QString TAboutBox::ProgramVersion()
{
    return platform::ProgramVersion();
}

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("О программе"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(316, 294);

    auto* panel = new TgwPalettePanel(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(7, 6, 300, 280);
    panel->SetColor(palette().color(QPalette::Window));
    panel->SetBevelInner(TBevelCut::bvRaised);
    panel->SetBevelOuter(TBevelCut::bvLowered);

    auto* icon = new TProgramIcon(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setGeometry(20, 19, 32, 28);

    MakeLabel(panel, "Label1", tr("Вентилон"), QRect(86, 13, 0, 0), platform::PixelFont(32, true, kSans));
    QLabel* product =
        MakeLabel(panel, "ProductName", tr("Программа-тренажер для  обучения основам математической логики"),
                  QRect(86, 49, 161, 48), platform::PixelFont(13, false, kSans));
    product->setWordWrap(true);
    product->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FVersion = MakeLabel(panel, "Version", tr("Версия ") + ProgramVersion(), QRect(86, 101, 0, 0),
                         platform::PixelFont(13, false, kSans));
    MakeLabel(panel, "Label2", tr("Думайте логически!"), QRect(86, 120, 0, 0),
              platform::PixelFont(13, false, kSans, true));

    // The addresses a packager gave the build; without a web address the installed README.
    FMail = new TgwURLLabel(panel);
    FMail->setObjectName(QStringLiteral("gwURLLabel1"));
    FMail->SetProtocol(TInternetProtocol::ipMail);
    FMail->setText(platform::ContactEmail());
    FMail->move(87, 145);
    FMail->adjustSize();
    FMail->setVisible(!platform::ContactEmail().isEmpty());
    FWeb = new TgwURLLabel(panel);
    FWeb->setObjectName(QStringLiteral("gwURLLabel3"));
    const QString web = platform::WebSite();
    if (!web.isEmpty()) {
        FWeb->SetProtocol(TInternetProtocol::ipWWW);
        FWeb->setText(web);
        if (web.contains(QStringLiteral("://")))
            FWeb->SetLink(web);
    } else {
        FWeb->SetProtocol(TInternetProtocol::ipFILE);
        FWeb->setText(tr("Описание программы"));
        FWeb->SetLink(platform::DocumentationLink());
    }
    FWeb->move(87, FMail->isVisible() ? 161 : 145);
    FWeb->adjustSize();

    auto* bevel = new QFrame(panel);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(87, 182, 176, 2);

    const QFont sysFont = platform::PixelFont(12, false, kSans);
    FOSLabel = MakeLabel(panel, "OSLabel", platform::OsLabelText(platform::OsName(), platform::OsBuild()),
                         QRect(89, 194, 200, 14), sysFont);
    const long long kb = platform::FreeMemoryKb();
    FMemLabel =
        MakeLabel(panel, "MemLabel",
                  tr("Свободная память ") + (kb >= 0 ? platform::GroupDigits(kb) : QStringLiteral("?")) + tr(" Кб"),
                  QRect(89, 208, 200, 21), sysFont);
    FMemLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* ok = new QPushButton(tr("ОК"), panel);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ok->setGeometry(213, 230, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - frameGeometry().width()) / 2,
             area.top() + (area.height() - frameGeometry().height()) / 2);
    }
    // Realizing the game palette has no visible effect on a true-colour display; the full
    // repaint that goes with it stays.
    repaint();
}
