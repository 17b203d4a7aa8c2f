// The style list and the fixed-pitch font measuring of the editor.
#include "testmain.h"

#include "editor/memopaint.h"
#include "editor/stylelist.h"
#include "platform/errors.h"

#include <QFontMetrics>
#include <QTest>

class TestStyleList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addReadWriteDelete()
    {
        TStyleList l;
        QCOMPARE(l.Add(Qt::black, Qt::white, 0), 0);
        QCOMPARE(l.Add(QColor(0, 204, 0), Qt::white, fsBold), 1);
        QCOMPARE(l.Add(Qt::yellow, Qt::red, fsBold | fsItalic), 2);
        QCOMPARE(l.TextColor(1), QColor(0, 204, 0));
        QCOMPARE(l.Style(2), fsBold | fsItalic);
        l.SetBkColor(1, Qt::cyan);
        l.SetStyle(1, fsUnderline);
        QCOMPARE(l.BkColor(1), QColor(Qt::cyan));
        QCOMPARE(l.Style(1), int(fsUnderline));
        l.Delete(0);
        QCOMPARE(l.Count(), 2);
        QCOMPARE(l.BkColor(0), QColor(Qt::cyan));  // later entries move down
        l.Clear();
        QCOMPARE(l.Count(), 0);
    }

    void badIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("negative") << -1;
        QTest::newRow("one past the end") << 2;
    }
    void badIndex()
    {
        QFETCH(int, index);
        TStyleList l;
        l.Add(Qt::black, Qt::white, 0);
        l.Add(Qt::black, Qt::white, 0);
        const QString expected = QStringLiteral("Incorrect list item index ") + QString::number(index);
        for (const auto& f : std::initializer_list<std::function<void()>>{
                 [&] { l.TextColor(index); }, [&] { l.SetBkColor(index, Qt::red); }, [&] { l.Style(index); },
                 [&] { l.Delete(index); }}) {
            try {
                f();
                QFAIL("no error raised");
            } catch (const ERangeError& e) {
                QCOMPARE(e.Message(), expected);
            }
        }
        QCOMPARE(l.Count(), 2);
    }
};
VENTILON_TEST(TestStyleList)

class TestMemoFont : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fixedPitch_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("Courier New") << "Courier New" << true;
        QTest::newRow("Liberation Mono") << "Liberation Mono" << true;
        QTest::newRow("DejaVu Sans Mono") << "DejaVu Sans Mono" << true;
        QTest::newRow("Liberation Sans") << "Liberation Sans" << false;
        QTest::newRow("Liberation Serif") << "Liberation Serif" << false;
    }
    void fixedPitch()
    {
        QFETCH(QString, family);
        QFETCH(bool, fixed);
        QFont f(family);
        f.setPixelSize(13);
        QCOMPARE(TMemoPainter::IsFixedPitch(f), fixed);
    }

    void cellSize()
    {
        QFont f(QStringLiteral("Courier New"));
        f.setPixelSize(13);
        TMemoPainter p;
        p.SetFont(f);
        const QFontMetrics fm(f);
        QCOMPARE(p.CharWidth(), fm.horizontalAdvance(QLatin1Char('W')));
        QCOMPARE(p.LineHeight(), fm.height() + 1);
        QVERIFY(p.CharWidth() >= 7 && p.CharWidth() <= 9);
    }
};
VENTILON_TEST(TestMemoFont)

#include "tst_style.moc"
