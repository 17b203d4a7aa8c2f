#include "designer/designform.h"
#include "designer/designstatus.h"
#include "editor/findbar.h"
#include "editor/memo.h"
#include "platform/codec.h"
#include "platform/dialogs.h"
#include "scheme/schememodel.h"
#include "windows/helpform.h"
#include "support/testsupport.h"
#include "testmain.h"

#include <QDir>
#include <sys/stat.h>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QWindow>
#include <utility>
#include <vector>

using platform::TMsgKind;
using platform::TMsgResult;

namespace {
// The game window as the designer sees it, with a real scheme model behind LoadScheme.
class TSchemeHost : public IDesignHost {
public:
    TLogSchemeModel Model;
    int Line = -1;
    int ForcedLine = -1;  // when set, a failed load claims this line
    QStringList Calls;

    TSchemeHost()
    {
        Model.OnProcessLine = [this](TPipeNetwork&, int n) { Line = n; };
    }
    void LoadScheme(const QStringList& lines, bool showCrystal) override
    {
        Calls << QStringLiteral("load:%1").arg(showCrystal);
        try {
            Model.SetScheme(lines);
        } catch (...) {
            if (ForcedLine >= 0)
                Line = ForcedLine;
            throw;
        }
    }
    void EndDesignMode() override { Calls << QStringLiteral("end"); }
    int CurrentSchemeLine() const override { return Line; }
    void SetGateLabels(bool on) override { Calls << (on ? QStringLiteral("labels:on") : QStringLiteral("labels:off")); }
};

// Message boxes from a script; file dialogs pick the next scripted name or are cancelled.
using TDesignerDialogs = testsupport::TPlayerDialogs;

struct TFixture {
    TDesignerDialogs Dialogs;
    QTemporaryDir Dir;
    TSchemeHost Host;
    TDesignForm Form{&Host};
    TFixture() { platform::SetDialogs(&Dialogs); }
    ~TFixture() { platform::SetDialogs(nullptr); }

    QString Path(const QString& name) const { return Dir.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(Path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Read(const QString& name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList Lines() { return Form.Text->Lines().ToStringList(); }
    int Style(int line) const { return Form.Text->Memo().LineStyle(line); }
};

// The texts a label had when it was painted.
class TTextsPainted : public QObject {
public:
    explicit TTextsPainted(QLabel* label) : FLabel(label) { label->installEventFilter(this); }
    QStringList Texts;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            Texts << FLabel->text();
        return false;
    }

private:
    QLabel* FLabel;
};

// Types text as a keyboard of any layout does: one key press a character, its text given.
void TypeText(QWidget* w, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

const QStringList kGoodScheme = {"s 0 45 a", "r 30", "@ n not", "r 10", "t x"};
// The fourth line names a source that is already there.
const QStringList kFaultyScheme = {"s 0 45 a", "r 10", "t", "s 0 80 A", "r 10", "t"};
constexpr int kFaultyLine = 3;
}  // namespace

class TestDesignForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsEmptyAndHidden()
    {
        TFixture f;
        QVERIFY(f.Form.isHidden());
        QCOMPARE(f.Form.Caption(), QStringLiteral("Редактор схем"));
        QCOMPARE(f.Lines(), QStringList({""}));
        QVERIFY(!f.Form.gwFileMan1.Modified());
        QVERIFY(f.Form.gwFileMan1.FileName().isEmpty());
        QCOMPARE(f.Form.Text->Styles().Count(), 7);
        QCOMPARE(f.Form.ErrorStyle, 6);
        QCOMPARE(f.Form.Text->Styles().BkColor(f.Form.ErrorStyle), QColor(255, 0, 0));
        QCOMPARE(f.Form.NewBtn->toolTip(), QStringLiteral("Новая схема"));
        QVERIFY(f.Form.HelpBtn->toolTip().isEmpty());
    }

    void typingMarksTheCaptionOnce()
    {
        TFixture f;
        f.Form.show();
        QTest::keyClicks(f.Form.Text, QStringLiteral("s"));
        QCOMPARE(f.Form.Caption(), QStringLiteral("Редактор схем [*]"));
        QTest::keyClicks(f.Form.Text, QStringLiteral(" 0 45 a"));
        QCOMPARE(f.Form.Caption(), QStringLiteral("Редактор схем [*]"));
        // The marker is shown as written, not taken for Qt's modified placeholder.
        QCOMPARE(f.Form.windowHandle()->title(), QStringLiteral("Редактор схем [*]"));
        QVERIFY(f.Form.gwFileMan1.Modified());
        QCOMPARE(f.Lines(), QStringList({"s 0 45 a"}));
        QCOMPARE(f.Style(0), f.Form.SourceStyle);
    }

    void savesAsEightBitTextWithCrLf()
    {
        TFixture f;
        f.Form.Text->SetLines({"s 0 45 а", "; ключ"});
        f.Dialogs.FileNames = {f.Path("схема")};
        f.Form.SaveBtnClick();
        QCOMPARE(f.Read("схема.ls"), platform::ToCp1251(QStringLiteral("s 0 45 а\r\n; ключ\r\n")));
        QCOMPARE(f.Form.Caption(), QStringLiteral("Схема схема.ls"));
        QVERIFY(!f.Form.TextModified());
        QVERIFY(!f.Form.gwFileMan1.Modified());

        // A save of the unchanged text writes again without a dialog, under the same caption.
        QFile::remove(f.Path("схема.ls"));
        f.Form.SaveBtnClick();
        QVERIFY(QFile::exists(f.Path("схема.ls")));
        QCOMPARE(f.Form.Caption(), QStringLiteral("Схема схема.ls"));
        QCOMPARE(f.Dialogs.ExecTitles, QStringList({"Сохранение логической схемы"}));
    }

    void failedSaveKeepsCaptionAndFlags()
    {
        TFixture f;
        f.Form.Text->SetLines({"r 10"});
        // A folder of that name is there: the dialog takes the name, the write fails.
        const QString bad = f.Path("папка.ls");
        QVERIFY(QDir(f.Dir.path()).mkdir(QStringLiteral("папка.ls")));
        f.Dialogs.FileNames = {bad};
        f.Form.SaveAsBtnClick();
        QCOMPARE(f.Dialogs.Texts().size(), 1);
        // The message, then the system's reason on a line of its own.
        const QStringList said = f.Dialogs.Texts().front().split(u'\n');
        QCOMPARE(said.size(), 2);
        QCOMPARE(said[0], "Не удалось сохранить файл " + bad);
        QVERIFY(!said[1].isEmpty());
        QCOMPARE(f.Dialogs.Log.front().Kind, TMsgKind::Error);
        QCOMPARE(f.Form.Caption(), QStringLiteral("Редактор схем [*]"));
        QVERIFY(f.Form.TextModified());
        QVERIFY(f.Form.gwFileMan1.Modified());
        QVERIFY(f.Form.gwFileMan1.FileName().isEmpty());
    }

    void saveDialogRefusesAMissingFolder()
    {
        TFixture f;
        f.Form.Text->SetLines({"r 10"});
        const QString missing = f.Path("нет/a.ls");
        f.Dialogs.FileNames = {missing, f.Path("b.ls")};
        f.Form.SaveAsBtnClick();
        // The dialog comes back after the refusal; nothing was written into the missing folder.
        QCOMPARE(f.Dialogs.ExecTitles, QStringList({"Сохранение логической схемы", "Сохранение логической схемы"}));
        QCOMPARE(f.Dialogs.Texts().size(), 1);
        QVERIFY2(f.Dialogs.Texts().front().startsWith(QStringLiteral("Папка ")) &&
                     f.Dialogs.Texts().front().endsWith(QStringLiteral("/нет не существует.")),
                 qPrintable(f.Dialogs.Texts().front()));
        QCOMPARE(f.Dialogs.Log.front().Kind, TMsgKind::Warning);
        QVERIFY(!QFileInfo::exists(f.Path("нет")));
        QCOMPARE(f.Read("b.ls"), QByteArray("r 10\r\n"));
        QCOMPARE(f.Form.Caption(), QStringLiteral("Схема b.ls"));

        // Cancelling the dialog after a refusal ends Save As with nothing saved.
        f.Dialogs.Log.clear();
        f.Dialogs.FileNames = {missing};
        f.Form.SaveAsBtnClick();
        QCOMPARE(f.Dialogs.Log.size(), size_t(1));
        QCOMPARE(f.Form.gwFileMan1.FileName(), f.Path("b.ls"));
    }

    void openColoursLinesByFirstCharacter()
    {
        TFixture f;
        f.Write("a.ls", "s 0 45 a\nj k\r@ g and\r\n# g 1\n$ g\nt x\nS 0 1 b\n s\nr 10\n\n");
        QVERIFY(f.Form.gwFileMan1.Open(f.Path("a.ls")));
        QCOMPARE(f.Lines(),
                 QStringList({"s 0 45 a", "j k", "@ g and", "# g 1", "$ g", "t x", "S 0 1 b", " s", "r 10", ""}));
        const TDesignForm& d = f.Form;
        const QList<int> expected = {
            d.SourceStyle, d.JointStyle, d.GateStyle, d.InputStyle, d.InputStyle, d.TerminalStyle, 0, 0, 0, 0};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(f.Style(i), expected[i]);
        QCOMPARE(f.Form.Caption(), QStringLiteral("Схема a.ls"));
        QVERIFY(!f.Form.TextModified());
        QVERIFY(!f.Form.gwFileMan1.Modified());
        QVERIFY(f.Dialogs.Log.empty());
    }

    void failedOpenKeepsTheText_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("target");
        QTest::newRow("clean text, missing file") << false << "нет.ls";
        QTest::newRow("changed text, missing file") << true << "нет.ls";
        QTest::newRow("changed text, a folder") << true << "папка.ls";
        // Neither may block the window or fill the memory.
        QTest::newRow("a FIFO") << true << "fifo.ls";
        QTest::newRow("a link to /dev/zero") << true << "zero.ls";
        QTest::newRow("over the size limit") << false << "huge.ls";
    }
    void failedOpenKeepsTheText()
    {
        QFETCH(bool, changed);
        QFETCH(QString, target);
        TFixture f;
        QVERIFY(QDir(f.Dir.path()).mkdir(QStringLiteral("папка.ls")));
        QCOMPARE(::mkfifo(QFile::encodeName(f.Path("fifo.ls")).constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), f.Path("zero.ls")));
        {
            QFile huge(f.Path("huge.ls"));  // sparse: no time or disk spent on it
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(platform::MaxTextFileSize + 1));
        }
        f.Write("keep.ls", "t x\r\nr 10\r\n");
        QVERIFY(f.Form.gwFileMan1.Open(f.Path("keep.ls")));
        f.Form.show();
        if (changed)
            QTest::keyClicks(f.Form.Text, QStringLiteral("s"));
        const QStringList before = f.Lines();
        const QString caption = f.Form.Caption();

        f.Dialogs.Answers = {TMsgResult::No};  // the question about the changed text
        QVERIFY(!f.Form.gwFileMan1.Open(f.Path(target)));
        QCOMPARE(f.Dialogs.Texts().last().section(u'\n', 0, 0), "Не удалось прочитать файл " + f.Path(target));
        QCOMPARE(f.Lines(), before);
        QCOMPARE(f.Form.Caption(), caption);
        QCOMPARE(f.Form.TextModified(), changed);
        QCOMPARE(f.Form.gwFileMan1.Modified(), changed);
        QCOMPARE(f.Form.gwFileMan1.FileName(), f.Path("keep.ls"));

        // Save writes the kept text, never a blank one.
        QTest::keyClick(f.Form.Text, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.Read("keep.ls"), changed ? QByteArray("st x\r\nr 10\r\n") : QByteArray("t x\r\nr 10\r\n"));
        QCOMPARE(f.Form.Caption(), QStringLiteral("Схема keep.ls"));
    }

    void fileKeepsItsEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        const QByteArray cyr = QStringLiteral("s 0 45 вход\r\n; ключ\r\n").toUtf8();
        QTest::newRow("UTF-8") << cyr << int(platform::TTextEncoding::Utf8);
        QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF") + cyr << int(platform::TTextEncoding::Utf8Bom);
        QTest::newRow("Windows-1251") << platform::ToCp1251(QStringLiteral("s 0 45 вход\r\n; ключ\r\n"))
                                      << int(platform::TTextEncoding::Cp1251);
        QTest::newRow("plain ASCII") << QByteArray("s 0 45 a\r\nr 10\r\n") << int(platform::TTextEncoding::Cp1251);
    }
    void fileKeepsItsEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        const auto enc = platform::TTextEncoding(encoding);
        TFixture f;
        f.Write("a.ls", bytes);
        QVERIFY(f.Form.gwFileMan1.Open(f.Path("a.ls")));
        QCOMPARE(f.Lines().size(), 2);
        QVERIFY(!f.Lines()[0].contains(u'\uFFFD'));
        QCOMPARE(f.Form.Encoding(), enc);

        // Saved unchanged: the same bytes.
        QFile::remove(f.Path("a.ls"));
        f.Form.SaveBtnClick();
        QCOMPARE(f.Read("a.ls"), bytes);

        // An edit is written in the file's own encoding.
        f.Form.Text->SetLines(f.Lines() << QStringLiteral("; ещё"));
        f.Form.SaveBtnClick();
        QCOMPARE(f.Read("a.ls"),
                 bytes + platform::EncodeText(QStringLiteral("; ещё\r\n"), enc == platform::TTextEncoding::Utf8Bom
                                                                               ? platform::TTextEncoding::Utf8
                                                                               : enc));

        // A new text is Windows-1251 again.
        f.Form.NewBtnClick();
        QCOMPARE(f.Form.Encoding(), platform::TTextEncoding::Cp1251);
        f.Form.Text->SetLines({QStringLiteral("; новая")});
        f.Dialogs.FileNames = {f.Path("b.ls")};
        f.Form.SaveBtnClick();
        QCOMPARE(f.Read("b.ls"), platform::ToCp1251(QStringLiteral("; новая\r\n")));
    }

    // Characters Windows-1251 cannot hold are never written into such a file as '?' unasked.
    void charactersOutsideWindows1251AskForUtf8_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<int>("encoding");
        const QString text = QStringLiteral("s 0 45 вход\r\n; ✓ 中\r\n");
        QTest::newRow("yes: UTF-8") << int(TMsgResult::Yes) << text.toUtf8() << int(platform::TTextEncoding::Utf8);
        QTest::newRow("no: Windows-1251, told")
            << int(TMsgResult::No) << platform::ToCp1251(QStringLiteral("s 0 45 вход\r\n; ? ?\r\n"))
            << int(platform::TTextEncoding::Cp1251);
        QTest::newRow("cancel: nothing written")
            << int(TMsgResult::Cancel) << platform::ToCp1251(QStringLiteral("s 0 45 вход\r\n\r\n"))
            << int(platform::TTextEncoding::Cp1251);
    }
    void charactersOutsideWindows1251AskForUtf8()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, written);
        QFETCH(int, encoding);
        TFixture f;
        f.Write("a.ls", platform::ToCp1251(QStringLiteral("s 0 45 вход\r\n\r\n")));
        QVERIFY(f.Form.gwFileMan1.Open(f.Path("a.ls")));
        f.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.Form));
        // Typed into the editor, whole.
        TgwCustomMemo& m = f.Form.Text->Memo();
        m.PlaceCaret(0, 1);
        TypeText(f.Form.Text, QStringLiteral("; ✓ 中"));
        QCOMPARE(f.Lines(), QStringList({"s 0 45 вход", "; ✓ 中"}));

        f.Dialogs.Answers = {TMsgResult(answer)};
        f.Form.SaveBtnClick();
        QCOMPARE(f.Dialogs.Log.size(), size_t(1));
        QCOMPARE(f.Dialogs.Log.front().Kind, TMsgKind::Confirmation);
        QVERIFY2(f.Dialogs.Log.front().Text.contains(QStringLiteral("«✓» в строке 2")),
                 qPrintable(f.Dialogs.Log.front().Text));
        QCOMPARE(f.Read("a.ls"), written);
        QCOMPARE(int(f.Form.Encoding()), encoding);
        QCOMPARE(f.Form.TextModified(), TMsgResult(answer) == TMsgResult::Cancel);
        QCOMPARE(f.Lines(), QStringList({"s 0 45 вход", "; ✓ 中"}));

        // A file made UTF-8 stays so, and is not asked about again.
        if (TMsgResult(answer) == TMsgResult::Yes) {
            f.Dialogs.Log.clear();
            TypeText(f.Form.Text, QStringLiteral("文"));
            f.Form.SaveBtnClick();
            QVERIFY(f.Dialogs.Log.empty());
            QCOMPARE(f.Read("a.ls"), QStringLiteral("s 0 45 вход\r\n; ✓ 中文\r\n").toUtf8());
        }
    }

    // A UTF-8 file's characters survive the editor: copied, pasted and saved without a question.
    void utf8FileKeepsEveryCharacter()
    {
        TFixture f;
        const QByteArray bytes = QStringLiteral("s 0 45 a\r\n; ✓ 中文 \U0001F600\r\n").toUtf8();
        f.Write("u.ls", bytes);
        QVERIFY(f.Form.gwFileMan1.Open(f.Path("u.ls")));
        TgwCustomMemo& m = f.Form.Text->Memo();
        m.SetSelBounds(0, 1, int(m.Line(1).size()), 1);
        m.CopyToClipboard();
        m.PlaceCaret(0, 1);
        m.CollapseSelection();
        m.PasteFromClipboard();
        m.NewLine();
        QCOMPARE(f.Lines(), QStringList({"s 0 45 a", QStringLiteral("; ✓ 中文 \U0001F600"),
                                         QStringLiteral("; ✓ 中文 \U0001F600")}));
        f.Form.SaveBtnClick();
        QVERIFY(f.Dialogs.Log.empty());
        QCOMPARE(f.Read("u.ls"), QStringLiteral("s 0 45 a\r\n; ✓ 中文 \U0001F600\r\n; ✓ 中文 \U0001F600\r\n").toUtf8());
    }

    void newClearsUnderAnUntitledCaption()
    {
        TFixture f;
        f.Form.Text->SetLines({"t x"});
        f.Dialogs.Answers = {TMsgResult::No};
        f.Form.NewBtnClick();
        QCOMPARE(f.Dialogs.Texts(), QStringList({"Логическая схема не была записана на диск. Записать?"}));
        QCOMPARE(f.Lines(), QStringList({""}));
        QCOMPARE(f.Form.Caption(), QStringLiteral("Схема "));
        QVERIFY(!f.Form.TextModified());
        QVERIFY(!f.Form.gwFileMan1.Modified());
    }

    void testHandsTheTextToTheGame()
    {
        TFixture f;
        f.Form.Text->SetLines(kGoodScheme);
        f.Form.TestBtnClick();
        QCOMPARE(f.Host.Calls, QStringList({"load:0"}));
        QCOMPARE(f.Host.Model.Scheme(), kGoodScheme);
        QCOMPARE(f.Host.Model.LogElementCount(), 1);
        QVERIFY(f.Dialogs.Log.empty());
    }

    void testMarksTheFaultyLine()
    {
        TFixture f;
        f.Form.show();
        f.Form.Text->SetLines(kFaultyScheme);
        QTest::keyClick(f.Form.Text, Qt::Key_F9);
        QCOMPARE(f.Host.Calls, QStringList({"labels:on", "load:0"}));
        QCOMPARE(f.Style(kFaultyLine), f.Form.ErrorStyle);
        QCOMPARE(f.Dialogs.Log.size(), size_t(1));
        QCOMPARE(f.Dialogs.Log.front().Title, QStringLiteral("Вентилон"));
        QCOMPARE(f.Dialogs.Log.front().Text, QStringLiteral("Строка 4: Источник 'A' уже есть в схеме."));
        QCOMPARE(f.Form.Status->ResultText(), QStringLiteral("Строка 4: Источник 'A' уже есть в схеме."));
        QCOMPARE(f.Form.Status->ResultKind(), TDesignStatus::TKind::Bad);
        QCOMPARE(f.Lines(), kFaultyScheme);  // F9 typed nothing
        QVERIFY(f.Form.isVisible());

        // The caret waits at the start of the faulty line.
        QCOMPARE(f.Form.Text->Memo().CaretY(), kFaultyLine);
        QCOMPARE(f.Form.Text->Memo().CaretX(), 0);
        // The next change recolours the line by its first character...
        QTest::keyClick(f.Form.Text, Qt::Key_End);
        QTest::keyClick(f.Form.Text, Qt::Key_Space);
        QCOMPARE(f.Style(kFaultyLine), f.Form.SourceStyle);
        // ...but an emptied error line keeps its mark.
        QTest::keyClick(f.Form.Text, Qt::Key_F9);
        QCOMPARE(f.Style(kFaultyLine), f.Form.ErrorStyle);
        f.Form.Text->Lines().SetStrings(kFaultyLine, QString());
        QCOMPARE(f.Style(kFaultyLine), f.Form.ErrorStyle);
    }

    void errorBelowTheViewIsBroughtIntoView_data()
    {
        QTest::addColumn<int>("faulty");
        QTest::newRow("far below") << 180;
        QTest::newRow("the last line") << 299;
    }
    void errorBelowTheViewIsBroughtIntoView()
    {
        QFETCH(int, faulty);
        TFixture f;
        QStringList lines = {"s 0 45 a"};
        while (lines.size() < 300)
            lines << "r 1";
        lines[faulty - 1] = QStringLiteral("t");  // a chain ends, so the next may start at a joint
        lines[faulty] = QStringLiteral("g j3");
        f.Form.show();
        f.Form.Text->SetLines(lines);
        TgwCustomMemo& m = f.Form.Text->Memo();
        QCOMPARE(m.TopLine(), 0);
        QCOMPARE(f.Form.Status->PositionText(), QStringLiteral("1:1"));
        QTest::keyClick(f.Form.Text, Qt::Key_F9);

        const QString expected = QStringLiteral("Строка %1: Неизвестный узел 'j3'").arg(faulty + 1);
        QCOMPARE(f.Lines()[faulty], QStringLiteral("g j3"));
        QCOMPARE(f.Dialogs.Texts(), QStringList({expected}));
        QCOMPARE(f.Form.Status->ResultText(), expected);
        QCOMPARE(f.Style(faulty), f.Form.ErrorStyle);
        QCOMPARE(m.CaretY(), faulty);
        QCOMPARE(m.CaretX(), 0);
        QVERIFY(m.PageRows() > 1);
        QVERIFY2(m.TopLine() <= faulty && faulty < m.TopLine() + m.PageRows(),
                 qPrintable(QStringLiteral("top %1, rows %2").arg(m.TopLine()).arg(m.PageRows())));
        QCOMPARE(f.Form.Status->PositionText(), QStringLiteral("%1:1").arg(faulty + 1));

        // The strip follows the caret; the result stays until the next test.
        QTest::keyClick(f.Form.Text, Qt::Key_End);
        QCOMPARE(f.Form.Status->PositionText(), QStringLiteral("%1:5").arg(faulty + 1));
        QTest::keyClick(f.Form.Text, Qt::Key_Up);
        QCOMPARE(f.Form.Status->PositionText(), QStringLiteral("%1:5").arg(faulty));
        QCOMPARE(f.Form.Status->ResultText(), expected);

        // A sound text replaces the error.
        f.Form.Text->Lines().SetStrings(faulty, QStringLiteral("s 0 80 b"));
        QTest::keyClick(f.Form.Text, Qt::Key_F9);
        QCOMPARE(f.Form.Status->ResultKind(), TDesignStatus::TKind::Good);
        QCOMPARE(f.Dialogs.Log.size(), size_t(1));
    }

    // The mark goes with the next change wherever that change is, and finds the faulty line where
    // the change moved it.
    void errorMarkGoesWithTheNextChangeAnywhere_data()
    {
        QTest::addColumn<QPoint>("caret");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("marked");  // where the faulty line stands after the change
        QTest::newRow("Enter above") << QPoint(0, 0) << int(Qt::Key_Return) << 0 << kFaultyLine + 1;
        QTest::newRow("Ctrl+Y above") << QPoint(0, 1) << int(Qt::Key_Y) << int(Qt::ControlModifier) << kFaultyLine - 1;
        QTest::newRow("Backspace joining above") << QPoint(0, 2) << int(Qt::Key_Backspace) << 0 << kFaultyLine - 1;
        QTest::newRow("typing below") << QPoint(0, 5) << int(Qt::Key_Space) << 0 << kFaultyLine;
    }
    void errorMarkGoesWithTheNextChangeAnywhere()
    {
        QFETCH(QPoint, caret);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, marked);
        TFixture f;
        f.Form.show();
        f.Form.Text->SetLines(kFaultyScheme);
        f.Form.TestBtnClick();
        QCOMPARE(f.Style(kFaultyLine), f.Form.ErrorStyle);
        f.Form.Text->Memo().PlaceCaret(caret.x(), caret.y());
        QTest::keyClick(f.Form.Text, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.Lines().at(marked), QString("s 0 80 A"));
        QCOMPARE(f.Style(marked), f.Form.SourceStyle);
        for (int i = 0; i < f.Form.Text->Memo().LineCount(); ++i)
            QVERIFY2(f.Style(i) != f.Form.ErrorStyle, qPrintable(QString::number(i)));
    }

    void gutterShowsLineNumbers()
    {
        TFixture f;
        f.Form.show();
        f.Form.Text->SetLines(kGoodScheme);
        QCoreApplication::processEvents();
        TgwMemo& memo = *f.Form.Text;
        QVERIFY(memo.GutterWidth() > 4 * memo.Memo().CharWidth());
        QVERIFY(memo.Memo().TextRect().left() > memo.GutterWidth());
        const QImage shot = memo.grab().toImage();
        const int lh = memo.Memo().LineHeight();
        auto inked = [&](int row) {
            for (int y = 2 + row * lh; y < 2 + (row + 1) * lh; ++y)
                for (int x = 2; x < memo.GutterWidth() - 2; ++x)
                    if (qGray(shot.pixel(x, y)) < 128)
                        return true;
            return false;
        };
        for (int row = 0; row < kGoodScheme.size(); ++row)
            QVERIFY2(inked(row), qPrintable(QString::number(row)));
        QVERIFY(!inked(int(kGoodScheme.size())));  // no number below the last line
    }

    // The strip's position is painted once a turn, never stale: the paint that follows a key shows
    // where the caret went, a key taken back in the same turn paints nothing, and a grab before
    // the turn ends shows the new place too.
    void positionShownOncePerTurn()
    {
        TFixture f;
        f.Form.show();
        f.Form.Text->SetLines(kGoodScheme);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QLabel* label = f.Form.Status->PositionLabel;
        TTextsPainted painted(label);
        const QImage atStart = label->grab().toImage();

        QTest::keyClick(f.Form.Text, Qt::Key_End);
        painted.Texts.clear();
        QCoreApplication::processEvents();
        QCOMPARE(painted.Texts, QStringList{"1:9"});
        const QImage atEnd = label->grab().toImage();

        QTest::keyClick(f.Form.Text, Qt::Key_X);
        QTest::keyClick(f.Form.Text, Qt::Key_Backspace);
        painted.Texts.clear();
        QCoreApplication::processEvents();
        QCOMPARE(painted.Texts, QStringList());
        QCOMPARE(f.Form.Status->PositionText(), QStringLiteral("1:9"));

        QTest::keyClick(f.Form.Text, Qt::Key_Home);
        const QImage grabbed = label->grab().toImage();
        QCOMPARE(grabbed, atStart);
        QVERIFY(grabbed != atEnd);
        QCoreApplication::processEvents();
        QCOMPARE(label->text(), QStringLiteral("1:1"));
    }

    // The position label asks the strip's layout for the room a plain label would, for every text
    // and after a font change, so the strip is laid out as before.
    void positionLabelSizedAsAPlainLabel()
    {
        TFixture f;
        f.Form.show();
        TDesignStatus& status = *f.Form.Status;
        QLabel plain(&status);
        plain.setAlignment(status.PositionLabel->alignment());
        plain.setSizePolicy(status.PositionLabel->sizePolicy());
        QFont big = status.font();
        big.setPixelSize(17);
        const QFont normal = status.font();
        for (const auto& [line, column] : std::vector<std::pair<int, int>>{
                 {1, 1}, {1, 4}, {9, 10}, {11, 11}, {71, 17}, {3, 333}, {12345, 678}, {100000, 1}}) {
            status.SetPosition(line, column);
            plain.setText(status.PositionText());
            for (const QFont& font : {normal, big}) {
                status.setFont(font);
                QCOMPARE(status.PositionLabel->sizeHint(), plain.sizeHint());
                QCOMPARE(status.PositionLabel->minimumSizeHint(), plain.minimumSizeHint());
            }
        }
    }

    // Ctrl+F opens the find bar under the editor; Enter finds, Escape closes.
    void ctrlFFindsText()
    {
        TFixture f;
        f.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.Form));
        f.Form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.Form));
        f.Form.Text->SetLines(kGoodScheme);
        f.Form.Text->setFocus();
        QVERIFY(!f.Form.FindBar->isVisible());
        QTest::keyClick(f.Form.Text, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(f.Form.FindBar->isVisible());
        QVERIFY(f.Form.FindBar->TextEdit()->hasFocus());
        QCOMPARE(f.Lines(), kGoodScheme);  // Ctrl+F typed nothing
        QTest::keyClicks(f.Form.FindBar->TextEdit(), "R 1");
        QTest::keyClick(f.Form.FindBar->TextEdit(), Qt::Key_Return);
        TgwCustomMemo& m = f.Form.Text->Memo();
        QCOMPARE(m.GetSelection(), QString("r 1"));
        QCOMPARE(m.CaretY(), 3);
        QTest::keyClick(f.Form.FindBar->TextEdit(), Qt::Key_Escape);
        QVERIFY(!f.Form.FindBar->isVisible());
        QVERIFY(f.Form.Text->hasFocus());
        QVERIFY(f.Form.isVisible());
    }

    void faultBeyondTheTextIsStillReported()
    {
        TFixture f;
        f.Host.ForcedLine = 7;
        f.Form.Text->SetLines(kFaultyScheme);
        f.Form.TestBtnClick();
        QCOMPARE(f.Dialogs.Texts(), QStringList({"Источник 'A' уже есть в схеме."}));
        QCOMPARE(f.Form.Status->ResultText(), QStringLiteral("Источник 'A' уже есть в схеме."));
        for (int i = 0; i < kFaultyScheme.size(); ++i)
            QVERIFY(f.Style(i) != f.Form.ErrorStyle);
    }

    void showAndClose_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<TMsgResult>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("clean text closes without a question") << false << TMsgResult::Ok << true;
        QTest::newRow("unsaved text, no") << true << TMsgResult::No << true;
        QTest::newRow("unsaved text, cancel") << true << TMsgResult::Cancel << false;
    }
    void showAndClose()
    {
        QFETCH(bool, changed);
        QFETCH(TMsgResult, answer);
        QFETCH(bool, closed);
        TFixture f;
        f.Form.show();
        QCOMPARE(f.Form.pos(), QPoint(0, 0));
        QCOMPARE(f.Form.frameGeometry().height(), f.Form.screen()->geometry().height() - 40);
        if (changed)
            QTest::keyClicks(f.Form.Text, QStringLiteral("t"));
        f.Dialogs.Answers = {answer};
        QCOMPARE(f.Form.close(), closed);
        QCOMPARE(f.Dialogs.Log.size(), size_t(changed ? 1 : 0));
        QCOMPARE(f.Form.isVisible(), !closed);
        QCOMPARE(f.Host.Calls, closed ? QStringList({"labels:on", "end", "labels:off"}) : QStringList({"labels:on"}));
        if (closed) {
            // The text waits for the next opening.
            f.Form.show();
            QCOMPARE(f.Lines(), QStringList({changed ? "t" : ""}));
        }
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("command");
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        QTest::newRow("F3") << int(Qt::Key_F3) << 0 << "open";
        QTest::newRow("Shift+F3") << int(Qt::Key_F3) << shift << "open";
        QTest::newRow("Ctrl+O") << int(Qt::Key_O) << ctrl << "open";
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << "save";
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << ctrl << "save";
        QTest::newRow("Ctrl+Shift+S") << int(Qt::Key_S) << (ctrl | shift) << "saveas";
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << ctrl << "new";
        QTest::newRow("Ctrl+Shift+N") << int(Qt::Key_N) << (ctrl | shift) << "new";
        QTest::newRow("F9") << int(Qt::Key_F9) << 0 << "test";
        QTest::newRow("Ctrl+F9") << int(Qt::Key_F9) << ctrl << "test";
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << "help";
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << "selectall";
        QTest::newRow("plain O") << int(Qt::Key_O) << 0 << "typed";
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, command);
        TFixture f;
        THelpForm help;
        f.Form.SetHelpForm(&help);
        f.Write("a.ls", "t x\r\n");
        QVERIFY(f.Form.gwFileMan1.Open(f.Path("a.ls")));
        QFile::remove(f.Path("a.ls"));
        f.Form.show();

        QTest::keyClick(f.Form.Text, Qt::Key(key), Qt::KeyboardModifiers(modifiers), -1);

        QCOMPARE(f.Dialogs.ExecTitles.contains(QStringLiteral("Загрузка логической схемы")), command == "open");
        QCOMPARE(f.Dialogs.ExecTitles.contains(QStringLiteral("Сохранение логической схемы")), command == "saveas");
        QCOMPARE(QFile::exists(f.Path("a.ls")), command == "save");
        QCOMPARE(f.Form.Caption(), command == "new"     ? QStringLiteral("Схема ")
                                   : command == "typed" ? QStringLiteral("Схема a.ls [*]")
                                                        : QStringLiteral("Схема a.ls"));
        QCOMPARE(f.Host.Calls.contains(QStringLiteral("load:0")), command == "test");
        QCOMPARE(help.isVisible(), command == "help");
        if (command == "help")
            QVERIFY(!help.REdit()->toPlainText().isEmpty());
        QCOMPARE(f.Form.Text->Selection(), command == "selectall" ? QStringLiteral("t x") : QString());
        QCOMPARE(f.Lines(), command == "new"     ? QStringList({""})
                            : command == "typed" ? QStringList({"ot x"})
                                                 : QStringList({"t x"}));
    }
};

VENTILON_TEST(TestDesignForm)
#include "tst_designform.moc"
