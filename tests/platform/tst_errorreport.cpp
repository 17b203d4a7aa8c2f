// The report of an unhandled error: titled with the program's title, and a child of the window
// it concerns even when no window is active (a box of its own stands apart from the game).
#include "platform/dialogs.h"
#include "platform/errorreport.h"
#include "platform/errors.h"
#include "testmain.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>

namespace {

// Records the parent each box was given.
struct TParentDialogs : platform::TScriptedDialogs {
    QList<QWidget*> Parents;
    platform::TMsgResult MessageTitled(QWidget* parent, platform::TMsgKind kind, const QString& title,
                                       const QString& text, platform::TMsgButtons buttons) override
    {
        Parents << parent;
        return TScriptedDialogs::MessageTitled(parent, kind, title, text, buttons);
    }
};

}  // namespace

class TstErrorReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportBelongsToTheMainWindow()
    {
        TParentDialogs dialogs;
        platform::SetDialogs(&dialogs);
        QMainWindow main;
        QWidget other;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Nothing active, as on a desktop where another program has the keyboard.
        QApplication::setActiveWindow(nullptr);
        QCOMPARE(QApplication::activeWindow(), nullptr);
        platform::ReportException(EVentilonError(QStringLiteral("Нет места")));
        // The active window when there is one.
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QApplication::setActiveWindow(&other);
        platform::ReportException(EVentilonError(QStringLiteral("Нет места")));
        platform::SetDialogs(nullptr);
        QCOMPARE(dialogs.Parents, (QList<QWidget*>{&main, &other}));
        QCOMPARE(dialogs.Log.front().Title, platform::AppTitle());
        QCOMPARE(dialogs.Log.front().Text, QStringLiteral("Нет места."));
    }
};

VENTILON_TEST(TstErrorReport)
#include "tst_errorreport.moc"
