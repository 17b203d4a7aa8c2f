#include "controls/urllabel.h"
#include "platform/buildinfo.h"
#include "platform/dialogs.h"
#include "platform/sysinfo.h"
#include "testmain.h"
#include "windows/aboutbox.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

class TstAbout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts()
    {
        TAboutBox box;
        QCOMPARE(box.windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(box.size(), QSize(316, 294));
        QCOMPARE(box.Version()->text(), QStringLiteral("Версия " VENTILON_VERSION));
        QVERIFY(box.OSLabel()->text().contains(QStringLiteral(" (Build ")));
        QVERIFY(box.OSLabel()->text().endsWith(QLatin1Char(')')));
        QVERIFY2(QRegularExpression(QStringLiteral("^Свободная память \\d{1,3}(\u00A0\\d{3})* Кб$"))
                     .match(box.MemLabel()->text())
                     .hasMatch(),
                 qPrintable(box.MemLabel()->text()));
        // No made-up addresses: what the build was given, else the installed description.
        QCOMPARE(box.MailLabel()->isVisibleTo(&box), !platform::ContactEmail().isEmpty());
        if (!platform::ContactEmail().isEmpty())
            QCOMPARE(box.MailLabel()->Link(), "mailto:" + platform::ContactEmail());
        if (platform::WebSite().isEmpty()) {
            QCOMPARE(box.WebLabel()->text(), QStringLiteral("Описание программы"));
            QCOMPARE(box.WebLabel()->Link(), platform::DocumentationLink());
            QVERIFY(box.WebLabel()->Link().startsWith(QStringLiteral("file:///")));
            QVERIFY(box.WebLabel()->Link().endsWith(QStringLiteral("/doc/ventilon/README.md")));
        } else {
            QCOMPARE(box.WebLabel()->text(), platform::WebSite());
        }
        QVERIFY(!box.findChildren<QLabel*>().isEmpty());
        for (const QLabel* l : box.findChildren<QLabel*>())
            QVERIFY2(!l->text().contains(QStringLiteral("example.org")), qPrintable(l->text()));
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("ProductName"))->text(),
                 QStringLiteral("Программа-тренажер для  обучения основам математической логики"));
    }

    void textsFixedAtCreation()
    {
        TAboutBox box;
        const QString mem = box.MemLabel()->text();
        for (int i = 0; i < 2; ++i) {
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            box.hide();
            QCOMPARE(box.MemLabel()->text(), mem);
        }
    }

    void okCloses()
    {
        TAboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* ok = box.findChild<QWidget*>(QStringLiteral("OKButton"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }

    void iconFrame()
    {
        TAboutBox box;
        auto* icon = box.findChild<QWidget*>(QStringLiteral("ProgramIcon"));
        QCOMPARE(icon->size(), QSize(32, 28));
        const QImage shot = icon->grab().toImage();
        QCOMPARE(QColor(shot.pixel(0, 0)), QColor(Qt::white));
        QCOMPARE(QColor(shot.pixel(31, 27)), QColor(Qt::white));
        const QImage crystal(QStringLiteral(":/bitmaps/RDIAMOND"));
        QVERIFY(!crystal.isNull());
        QCOMPARE(shot.pixel(1, 1), crystal.convertToFormat(QImage::Format_RGB32).pixel(0, 0));
        QCOMPARE(shot.pixel(30, 26), crystal.convertToFormat(QImage::Format_RGB32).pixel(29, 25));
    }

    void windowsNames_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("nt");
        QTest::addColumn<QString>("name");
        QTest::newRow("3.x") << 3 << 7 << true << "Windows NT 3.51";
        QTest::newRow("98") << 4 << 10 << false << "Windows 98";
        QTest::newRow("Me") << 4 << 90 << false << "Windows Me";
        QTest::newRow("NT 4") << 4 << 0 << true << "Windows NT 4.0";
        QTest::newRow("95") << 4 << 0 << false << "Windows 95";
        QTest::newRow("2000") << 5 << 0 << true << "Windows 2000";
        QTest::newRow("XP") << 5 << 1 << true << "Windows XP";
        QTest::newRow("2003") << 5 << 2 << true << "Windows 2003 Server";
        QTest::newRow("5.3") << 5 << 3 << true << "";
        QTest::newRow("10") << 10 << 0 << true << "";
    }
    void windowsNames()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(bool, nt);
        QFETCH(QString, name);
        QCOMPARE(platform::WindowsVersionName(major, minor, nt), name);
        QVERIFY(platform::OsLabelText(platform::WindowsVersionName(major, minor, nt), "2600")
                    .startsWith(name + " (Build 2600)"));
    }
};

VENTILON_TEST(TstAbout)
#include "tst_about.moc"
