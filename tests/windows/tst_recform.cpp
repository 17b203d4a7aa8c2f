#include "windows/recform.h"
#include "testmain.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestRecForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enteredRowTakesFocusAndEnterCloses()
    {
        TRecForm form;
        for (int i = 1; i <= 10; ++i)
            form.HideRow(i);
        form.ShowRow(1, "980", "Петя", false);
        form.ShowRow(2, "954", "", true);
        QCOMPARE(form.FocusEdit(), form.NameEdit(2));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget(), form.NameEdit(2));
        QTest::keyClicks(form.NameEdit(2), "Vasya");
        QTest::keyClick(form.NameEdit(1), Qt::Key_A);  // disabled: takes nothing
        QCOMPARE(form.NameText(1), QString("Петя"));
        QTest::keyClick(form.NameEdit(2), Qt::Key_Return);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.NameText(2), QString("Vasya"));
    }

    // Escape closes the table as the close box does, the typed name kept.
    void escapeClosesKeepingTheName()
    {
        TRecForm form;
        for (int i = 1; i <= 10; ++i)
            form.HideRow(i);
        form.ShowRow(1, "954", "", true);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClicks(form.NameEdit(1), "Vasya");
        QTest::keyClick(form.NameEdit(1), Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.NameText(1), QString("Vasya"));
    }

    void hiddenRowsAreEmptied()
    {
        TRecForm form;
        form.ShowRow(3, "5", "x", true);
        form.HideRow(3);
        QCOMPARE(form.ScoreText(3), QString());
        QCOMPARE(form.NameText(3), QString());
        QVERIFY(form.ScoreLabel(3)->isHidden());
        QCOMPARE(form.FocusEdit(), nullptr);
    }

    // The score is drawn in navy over a gray copy one pixel to the lower right, right-aligned.
    void scoreHasAShadow()
    {
        TShadowLabel label;
        label.resize(33, 20);
        label.SetText("18");
        QImage img(label.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        label.render(&img);
        const QRgb navy = QColor(0, 0, 128).rgb();
        const QRgb gray = QColor(128, 128, 128).rgb();
        QRect navyBox, grayBox;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (img.pixel(x, y) == navy)
                    navyBox |= QRect(x, y, 1, 1);
                else if (img.pixel(x, y) == gray)
                    grayBox |= QRect(x, y, 1, 1);
            }
        QVERIFY(!navyBox.isEmpty());
        QVERIFY(!grayBox.isEmpty());
        QCOMPARE((navyBox | grayBox), navyBox.adjusted(0, 0, 1, 1));
        QVERIFY(navyBox.right() >= 27);  // right-aligned
        QVERIFY(navyBox.left() > 5);
    }
};

VENTILON_TEST(TestRecForm)
#include "tst_recform.moc"
