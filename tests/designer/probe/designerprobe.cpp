// Shows the designer on the display it is given and reports, one line of JSON on its standard
// output after each key or mouse button released, what the window holds; or owns or prints the
// X11 primary selection or the clipboard as a program beside it would.
//   designer_probe designer FILE      the designer with FILE open
//   designer_probe own primary TEXT   takes the primary selection with TEXT until killed
//   designer_probe print primary|clipboard
#include "designer/designassist.h"
#include "designer/designform.h"
#include "editor/findbar.h"
#include "editor/memo.h"
#include "platform/errorreport.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

void Say(const QJsonObject& o)
{
    std::fputs(QJsonDocument(o).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QClipboard::Mode ModeOf(const QString& name)
{
    return name == QLatin1String("primary") ? QClipboard::Selection : QClipboard::Clipboard;
}

class TReporter : public QObject {
public:
    explicit TReporter(TDesignForm& form) : FForm(form) {}

    void Report()
    {
        const TgwCustomMemo& m = FForm.Text->Memo();
        QJsonObject o;
        o[QLatin1String("lines")] = QJsonArray::fromStringList(m.Lines().ToStringList());
        o[QLatin1String("selection")] = m.GetSelection();
        o[QLatin1String("caret")] = QJsonArray{m.CaretX(), m.CaretY()};
        o[QLatin1String("modified")] = FForm.TextModified();
        o[QLatin1String("find")] = FForm.FindBar->isVisible();
        o[QLatin1String("penGutter")] = FForm.Assist->PenGutter();
        if (const auto* edit = FForm.FindBar->findChild<QLineEdit*>())
            o[QLatin1String("findText")] = edit->text();
        Say(o);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Once per release, after the press it ends has been handled.
        const bool key = e->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(e)->isAutoRepeat() &&
                         !IsModifier(static_cast<QKeyEvent*>(e)->key());
        if ((key || e->type() == QEvent::MouseButtonRelease) && !FPending && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &FForm) {
            // The release goes on to the parents of a widget that ignores it: one report for all.
            FPending = true;
            QTimer::singleShot(0, this, [this] {
                FPending = false;
                Report();
            });
        }
        return false;
    }

private:
    static bool IsModifier(int key)
    {
        return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta ||
               key == Qt::Key_AltGr;
    }
    TDesignForm& FForm;
    bool FPending = false;
};

}  // namespace

int main(int argc, char** argv)
{
    platform::TVentilonApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("own")) {
        QGuiApplication::clipboard()->setText(args[2], ModeOf(args[1]));
        Say(QJsonObject{{QLatin1String("owned"), true}});
        return app.exec();
    }
    if (args.size() == 2 && args[0] == QLatin1String("print")) {
        Say(QJsonObject{{QLatin1String("text"), QGuiApplication::clipboard()->text(ModeOf(args[1]))}});
        return 0;
    }
    if (args.size() != 2 || args[0] != QLatin1String("designer")) {
        std::fputs("usage: designer_probe designer FILE | own primary|clipboard TEXT | print primary|clipboard\n",
                   stderr);
        return 2;
    }
    TDesignForm form;
    if (!form.gwFileMan1.Open(args[1]))
        return 1;
    TReporter reporter(form);
    app.installEventFilter(&reporter);
    form.show();
    form.Text->setFocus();
    // Once the window is on the screen (and may take the focus): where the text's first cell lies
    // in it, and how large a cell is, for mouse clicks.
    QTimer shown;
    QObject::connect(&shown, &QTimer::timeout, &form, [&] {
        if (!form.windowHandle() || !form.windowHandle()->isExposed())
            return;
        shown.stop();
        const TgwCustomMemo& m = form.Text->Memo();
        const QPoint cell = form.Text->mapTo(&form, m.CellRect(0, 0).topLeft());
        Say(QJsonObject{{QLatin1String("window"), QString::number(form.winId())},
                        {QLatin1String("cell"), QJsonArray{cell.x(), cell.y(), m.CharWidth(), m.LineHeight()}}});
    });
    shown.start(10);
    return app.exec();
}
