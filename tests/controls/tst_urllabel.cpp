#include "controls/urllabel.h"
#include "testmain.h"

#include <QTest>

class TstUrlLabel : public QObject {
    Q_OBJECT
    QStringList Opened;
private Q_SLOTS:
    void init()
    {
        Opened.clear();
        SetLinkOpener([this](const QString& link) { Opened << link; });
    }
    void cleanup() { SetLinkOpener({}); }

    void clickOpensLink_data()
    {
        QTest::addColumn<int>("protocol");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("opened");
        auto row = [](const char* name, TInternetProtocol p, const char* caption, const char* opened) {
            QTest::newRow(name) << int(p) << QString::fromUtf8(caption) << QString::fromUtf8(opened);
        };
        row("bare mail address", TInternetProtocol::ipMail, "gamer@example.ru", "mailto:gamer@example.ru");
        row("mail with prefix", TInternetProtocol::ipMail, "mailto:a@b.ru", "mailto:a@b.ru");
        row("web with prefix", TInternetProtocol::ipWWW, "http://ventilon.example.ru", "http://ventilon.example.ru");
        row("web bare", TInternetProtocol::ipWWW, "www.example.ru", "http://www.example.ru");
        row("prefix in capitals counts as none", TInternetProtocol::ipWWW, "HTTP://x.ru", "http://HTTP://x.ru");
        row("ftp", TInternetProtocol::ipFTP, "ftp.example.ru/pub", "ftp://ftp.example.ru/pub");
        row("file", TInternetProtocol::ipFILE, "/tmp/a.ls", "file:/tmp/a.ls");
        row("other protocol's prefix", TInternetProtocol::ipFTP, "http://x.ru", "ftp://http://x.ru");
    }
    void clickOpensLink()
    {
        QFETCH(int, protocol);
        QFETCH(QString, caption);
        QFETCH(QString, opened);
        TgwURLLabel l;
        l.SetProtocol(TInternetProtocol(protocol));
        l.setText(caption);
        l.adjustSize();
        int clicks = 0;
        l.OnClick = [&](TgwURLLabel&) {
            ++clicks;
            QVERIFY(Opened.isEmpty());  // OnClick comes before the link is opened
        };
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(clicks, 1);
        QCOMPARE(Opened, QStringList{opened});
    }

    void ownLinkTakesThePlaceOfTheCaptions()
    {
        TgwURLLabel l;
        l.SetProtocol(TInternetProtocol::ipFILE);
        l.setText(QStringLiteral("Описание"));
        QCOMPARE(l.Link(), QStringLiteral("file:Описание"));
        l.SetLink(QStringLiteral("file:///usr/share/doc/ventilon/README.md"));
        l.Click();
        QCOMPARE(Opened, QStringList{"file:///usr/share/doc/ventilon/README.md"});
        l.SetLink(QString());
        QCOMPARE(l.Link(), QStringLiteral("file:Описание"));
    }

    void newLabelIsWebLink()
    {
        TgwURLLabel l;
        l.setText(QStringLiteral("example.ru"));
        QCOMPARE(l.Link(), QStringLiteral("http://example.ru"));
        QVERIFY(l.font().underline());
        QCOMPARE(l.palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(l.cursor().shape(), Qt::PointingHandCursor);
    }

    void disabledLabelIgnoresClicks()
    {
        TgwURLLabel l;
        l.setText(QStringLiteral("example.ru"));
        int clicks = 0;
        l.OnClick = [&](TgwURLLabel&) { ++clicks; };
        l.setEnabled(false);
        l.Click();
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(clicks, 0);
        QVERIFY(Opened.isEmpty());
    }

    void rightButtonDoesNotOpen()
    {
        TgwURLLabel l;
        l.setText(QStringLiteral("example.ru"));
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        QTest::mouseClick(&l, Qt::RightButton, {}, QPoint(2, 2));
        QVERIFY(Opened.isEmpty());
    }
};

VENTILON_TEST(TstUrlLabel)
#include "tst_urllabel.moc"
