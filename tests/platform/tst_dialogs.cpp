// The real message boxes: what each way of answering or closing a box returns.
#include "platform/dialogs.h"
#include "testmain.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

using platform::TMsgButtons;
using platform::TMsgResult;

Q_DECLARE_METATYPE(TMsgButtons)
Q_DECLARE_METATYPE(TMsgResult)

class TestDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void howABoxIsClosed_data()
    {
        QTest::addColumn<TMsgButtons>("buttons");
        QTest::addColumn<QString>("action");
        QTest::addColumn<TMsgResult>("result");
        QTest::newRow("yes/no: Да") << TMsgButtons::YesNo << "&Да" << TMsgResult::Yes;
        QTest::newRow("yes/no: Нет") << TMsgButtons::YesNo << "&Нет" << TMsgResult::No;
        QTest::newRow("yes/no: Escape") << TMsgButtons::YesNo << "escape" << TMsgResult::No;
        QTest::newRow("yes/no: close box") << TMsgButtons::YesNo << "closebox" << TMsgResult::Closed;
        QTest::newRow("yes/no/cancel: Отмена") << TMsgButtons::YesNoCancel << "Отмена" << TMsgResult::Cancel;
        QTest::newRow("yes/no/cancel: Escape") << TMsgButtons::YesNoCancel << "escape" << TMsgResult::Cancel;
        QTest::newRow("yes/no/cancel: close box") << TMsgButtons::YesNoCancel << "closebox" << TMsgResult::Closed;
        QTest::newRow("ok: OK") << TMsgButtons::Ok << "OK" << TMsgResult::Ok;
        QTest::newRow("ok: Escape") << TMsgButtons::Ok << "escape" << TMsgResult::Ok;
        QTest::newRow("ok: Enter") << TMsgButtons::Ok << "enter" << TMsgResult::Ok;
        QTest::newRow("yes/no: Enter is Да") << TMsgButtons::YesNo << "enter" << TMsgResult::Yes;
    }
    void howABoxIsClosed()
    {
        QFETCH(TMsgButtons, buttons);
        QFETCH(QString, action);
        QFETCH(TMsgResult, result);
        platform::TQtDialogs dialogs;
        bool acted = false;
        // Runs once the box's own event loop has started.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            acted = true;
            if (action == "escape") {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (action == "enter") {
                QTest::keyClick(box, Qt::Key_Return);
            } else if (action == "closebox") {
                // What the window manager's close box does to the window.
                box->windowHandle()->close();
            } else {
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == action)
                        b->click();
            }
            // Nothing matched: the box must not stay up and hang the test.
            if (box->isVisible())
                box->reject();
        });
        const TMsgResult r = dialogs.Message(nullptr, platform::TMsgKind::Warning, QStringLiteral("Вопрос?"), buttons);
        QVERIFY(acted);
        QCOMPARE(r, result);
    }
};

VENTILON_TEST(TestDialogs)
#include "tst_dialogs.moc"
