#include "designer/designform.h"

#include "designer/designassist.h"
#include "designer/designstatus.h"
#include "designer/recentnames.h"
#include "designer/schemeencoding.h"
#include "designer/schemepreview.h"
#include "editor/findbar.h"
#include "editor/linenumbers.h"
#include "editor/memo.h"
#include "platform/codec.h"
#include "scheme/schemecheck.h"
#include "platform/schemefolders.h"
#include "platform/dialogs.h"
#include "platform/errorreport.h"
#include "platform/errors.h"
#include "platform/translate.h"
#include "windows/helpform.h"

#include <QApplication>
#include <QGuiApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const platform::TTrText kStartCaption{"TDesignForm", QT_TRANSLATE_NOOP("TDesignForm", "Редактор схем")};
const QString kMarker = QStringLiteral(" [*]");
const platform::TTrText kNamePrefix{"TDesignForm", QT_TRANSLATE_NOOP("TDesignForm", "Схема ")};
const platform::TTrText kReadFailed{"TDesignForm", QT_TRANSLATE_NOOP("TDesignForm", "Не удалось прочитать файл %s")};
const platform::TTrText kWriteFailed{"TDesignForm", QT_TRANSLATE_NOOP("TDesignForm", "Не удалось сохранить файл %s")};
constexpr int kIcon = 20;
// The text's width and the live picture's beside it (the scheme field and a scroll bar); a
// window too narrow for both gives the text its room and leaves the picture folded at the edge.
constexpr int kTextWidth = 216;
constexpr int kPreviewWidth = 380;
constexpr int kMinPreviewWidth = 200;

// The toolbar pictures, drawn here so they stay sharp at any scale.
QIcon ToolIcon(int index)
{
    QPixmap pm(kIcon, kIcon);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(QColor(40, 40, 40), 1);
    auto page = [&](QColor fill) {
        QPainterPath path;
        path.moveTo(4.5, 1.5);
        path.lineTo(12.5, 1.5);
        path.lineTo(16.5, 5.5);
        path.lineTo(16.5, 18.5);
        path.lineTo(4.5, 18.5);
        path.closeSubpath();
        p.setPen(outline);
        p.setBrush(fill);
        p.drawPath(path);
        p.drawPolyline(QPolygonF({QPointF(12.5, 1.5), QPointF(12.5, 5.5), QPointF(16.5, 5.5)}));
    };
    auto floppy = [&](QRectF r) {
        p.setPen(outline);
        p.setBrush(QColor(40, 70, 160));
        p.drawRoundedRect(r, 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(r.left() + 3, r.top() + 1, r.width() - 6, r.height() * 0.38));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(r.left() + 4, r.bottom() - r.height() * 0.38, r.width() - 8, r.height() * 0.38 - 1));
    };
    switch (index) {
    case 0:  // new scheme: a blank page
        page(Qt::white);
        break;
    case 1: {  // open: a folder
        p.setPen(outline);
        p.setBrush(QColor(230, 180, 60));
        p.drawPolygon(QPolygonF({QPointF(1.5, 4.5), QPointF(7.5, 4.5), QPointF(9.5, 6.5), QPointF(17.5, 6.5),
                                 QPointF(17.5, 16.5), QPointF(1.5, 16.5)}));
        p.setBrush(QColor(250, 215, 100));
        p.drawPolygon(QPolygonF({QPointF(1.5, 16.5), QPointF(4.5, 9.5), QPointF(19.5, 9.5), QPointF(17.5, 16.5)}));
        break;
    }
    case 2:  // save: a disk
        floppy(QRectF(2.5, 2.5, 15, 15));
        break;
    case 3:  // save as: a disk and a pen
        floppy(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(QColor(160, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 18), QPointF(18.5, 10.5));
        p.setPen(QPen(QColor(40, 40, 40), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 19), QPointF(11, 18));
        break;
    case 4: {  // test: a switch's current reaching a lamp
        p.setPen(QPen(QColor(0, 150, 0), 2));
        p.drawLine(QPointF(2, 10), QPointF(10, 10));
        p.setPen(outline);
        p.setBrush(QColor(255, 230, 40));
        p.drawEllipse(QPointF(14, 10), 4.5, 4.5);
        p.setPen(QPen(QColor(0, 110, 0), 1.5));
        p.drawLine(QPointF(11.8, 10.2), QPointF(13.5, 12));
        p.drawLine(QPointF(13.5, 12), QPointF(16.5, 7.5));
        break;
    }
    case 6:  // the pen's place: a pen over a ruler
        p.setPen(outline);
        p.setBrush(QColor(250, 230, 150));
        p.drawRect(QRectF(1.5, 13.5, 17, 5));
        for (int x = 4; x < 18; x += 3)
            p.drawLine(QPointF(x + 0.5, 13.5), QPointF(x + 0.5, 15.5));
        p.setPen(QPen(QColor(40, 70, 160), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 10), QPointF(15, 2));
        p.setPen(QPen(QColor(40, 40, 40), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5.5, 11.5), QPointF(7, 10));
        break;
    case 5: {  // help: a question mark
        p.setPen(outline);
        p.setBrush(QColor(40, 90, 200));
        p.drawEllipse(QRectF(2.5, 2.5, 15, 15));
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(2.5, 2.5, 15, 15), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    default: break;
    }
    return QIcon(pm);
}
}  // namespace

TDesignForm::TDesignForm(IDesignHost* host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint),
      gwFileMan1(this), FHost(host)
{
    FormCreate();
}

TDesignForm::~TDesignForm()
{
    // Being destroyed hides the window; the game window may already be gone by then.
    FHost = nullptr;
    if (isVisible())
        RememberPlace();
}

void TDesignForm::FormCreate()
{
    setObjectName(QStringLiteral("DesignForm"));
    // Only the game window ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    setFont(font);
    setMinimumWidth(210);
    move(354, 171);
    resize(kTextWidth + kPreviewWidth, 377);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateToolBar();
    layout->addWidget(ToolBar1);

    Text = new TgwMemo(this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setCursor(Qt::IBeamCursor);
    Text->setFocusPolicy(Qt::StrongFocus);
    TgwCustomMemo& m = Text->Memo();
    m.SetReadOnly(false);
    m.SetAutoIndent(true);
    Text->SetGutterColor(palette().color(QPalette::Button));
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(13);
    Text->SetFont(mono);
    linenumbers::Install(*Text);
    Text->SetBkColor(Qt::white);
    Text->SetSelColor(Qt::white);
    Text->SetSelBkColor(QColor(0, 0, 128));
    Text->SetLines(QStringList{QString()});
    Text->SetHiddenCaret(false);
    m.SetTabSize(4);
    m.SetUndoLimit(100);
    m.SetDelErase(true);
    Text->SetScrollBars(ssBoth);
    m.SetScrollMode(smAuto);
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setChildrenCollapsible(true);
    auto* textSide = new QWidget(Splitter);
    auto* textLayout = new QVBoxLayout(textSide);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(0);
    Text->setParent(textSide);
    textLayout->addWidget(Text, 1);
    FindBar = new TgwFindBar(*Text, textSide);
    textLayout->addWidget(FindBar);
    Preview = new TSchemePreview(Splitter);
    Splitter->addWidget(textSide);
    Splitter->addWidget(Preview);
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({kTextWidth, kPreviewWidth});
    layout->addWidget(Splitter, 1);
    Text->installEventFilter(this);
    Status = new TDesignStatus(this);
    layout->addWidget(Status);
    Assist = new TDesignAssist(*Text, *Status, *Preview, this);
    // The text keeps its room when the gutter grows: the picture gives it up.
    Assist->OnGutterResized = [this](int delta) {
        QList<int> sizes = Splitter->sizes();
        if (sizes.size() != 2 || sizes[1] == 0)
            return;
        const int moved = std::clamp(delta, -sizes[0], sizes[1]);
        Splitter->setSizes({sizes[0] + moved, sizes[1] - moved});
    };
    m.OnMoveCursor = [this](TgwCustomMemo&) { ShowCaretPosition(); };
    m.OnStatusChange = [this](TgwCustomMemo&) { ShowCaretPosition(); };

    TStyleList& styles = Text->Styles();
    SourceStyle = styles.Add(QColor(0, 204, 0), Qt::white, fsBold);
    JointStyle = styles.Add(QColor(255, 0, 255), Qt::white, fsBold);
    GateStyle = styles.Add(QColor(128, 0, 0), Qt::white, fsBold);
    InputStyle = styles.Add(QColor(128, 0, 0), Qt::white, 0);
    TerminalStyle = styles.Add(QColor(0, 0, 128), Qt::white, fsBold);
    ErrorStyle = styles.Add(QColor(255, 255, 0), QColor(255, 0, 0), fsBold);
    FTextModified = false;
    m.OnLinesChange = [this](TgwCustomMemo&, const TLinesChange& change) { LinesChange(change); };
    m.OnChange = [this](TgwCustomMemo&) { TextChange(); };
    Solver.OnDone = [this](const TSolveRunner::TAnswer& answer) { SolveDone(answer); };

    gwFileMan1.CheckMsg = tr("Логическая схема не была записана на диск. Записать?");
    gwFileMan1.DefaultExt = QStringLiteral("*.ls");
    gwFileMan1.Filter = tr("Логические схемы (*.ls)|*.ls|Все файлы (*.*)|*.*");
    gwFileMan1.FilterIndex = 1;
    gwFileMan1.HelpContext = 0;
    gwFileMan1.OpenTitle = tr("Загрузка логической схемы");
    gwFileMan1.SaveTitle = tr("Сохранение логической схемы");
    gwFileMan1.MultiFile = false;
    gwFileMan1.OpenOptions = ofPathMustExist | ofFileMustExist;
    gwFileMan1.SaveOptions = ofOverwritePrompt | ofPathMustExist;
    gwFileMan1.OnReadyCreate = [this](TgwFileMan&, QString& name) { gwFileMan1ReadyCreate(name); };
    gwFileMan1.OnReadyOpen = [this](TgwFileMan&, const QString& name, std::unique_ptr<QByteArray>&) {
        return gwFileMan1ReadyOpen(name);
    };
    gwFileMan1.OnReadySave = [this](TgwFileMan&, const QString& name) { return gwFileMan1ReadySave(name); };
    gwFileMan1.OnNameChanged = [this](TgwFileMan&, const QString& name) { gwFileMan1NameChanged(name); };

    SetCaption(kStartCaption);
    setFocusProxy(Text);
}

void TDesignForm::CreateToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(34);
    ToolBar1->setContentsMargins(2, 2, 2, 2);
    ToolBar1->setIconSize(QSize(kIcon, kIcon));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFocusPolicy(Qt::NoFocus);
    auto button = [this](const char* name, int picture, const QString& hint, void (TDesignForm::*click)()) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QLatin1String(name));
        b->setIcon(ToolIcon(picture));
        b->setIconSize(QSize(kIcon, kIcon));
        b->setFixedSize(30, 27);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        if (!hint.isEmpty())
            b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, [this, click] { platform::Guarded([&] { (this->*click)(); }); });
        ToolBar1->addWidget(b);
        return b;
    };
    auto separator = [this] {
        auto* gap = new QWidget(ToolBar1);
        gap->setFixedSize(8, 27);
        ToolBar1->addWidget(gap);
    };
    NewBtn = button("NewBtn", 0, tr("Новая схема"), &TDesignForm::NewBtnClick);
    OpenBtn = button("OpenBtn", 1, tr("Загрузить схему"), &TDesignForm::OpenBtnClick);
    RecentMenu = new QMenu(OpenBtn);
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    connect(RecentMenu, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    OpenBtn->setMenu(RecentMenu);
    OpenBtn->setPopupMode(QToolButton::MenuButtonPopup);
    OpenBtn->setFixedSize(42, 27);
    FillRecentMenu();
    SaveBtn = button("SaveBtn", 2, tr("Сохранить схему"), &TDesignForm::SaveBtnClick);
    SaveAsBtn = button("SaveAsBtn", 3, tr("Сохранить схему как"), &TDesignForm::SaveAsBtnClick);
    separator();
    TestBtn = button("TestBtn", 4, tr("Проверить схему"), &TDesignForm::TestBtnClick);
    separator();
    HelpBtn = button("HelpBtn", 5, QString(), &TDesignForm::HelpBtnClick);
    separator();
    PenBtn = button("PenBtn", 6, tr("Место пера после каждой строки (Ctrl+P)"), &TDesignForm::PenBtnClick);
    PenBtn->setCheckable(true);
}

void TDesignForm::SetCaption(const QString& caption)
{
    FCaption = caption;
    // Qt reads "[*]" in a title as its own placeholder; doubled it shows as written.
    QString shown = caption;
    shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(shown);
}

int TDesignForm::StyleOfLine(const QString& line) const
{
    switch (line.front().unicode()) {
    case u'#':
    case u'$': return InputStyle;
    case u'@': return GateStyle;
    case u'j': return JointStyle;
    case u's': return SourceStyle;
    case u't': return TerminalStyle;
    default: return 0;
    }
}

void TDesignForm::TextChange()
{
    if (!FTextModified)
        SetCaption(FCaption + kMarker);
    FTextModified = true;
    gwFileMan1.SetModified();
    // The search was for the text as it was tested.
    if (Solver.Running()) {
        Solver.Cancel();
        Status->SetResult(tr("Поиск решения прерван: схема изменена"));
    } else {
        Status->MarkStale();
    }
}

void TDesignForm::RecolourLine(int i)
{
    TgwCustomMemo& m = Text->Memo();
    const QString& line = m.Line(i);
    // An empty line keeps what it had, so an emptied error line stays marked.
    if (line.isEmpty())
        return;
    const int style = StyleOfLine(line);
    if (m.LineStyle(i) != style)
        m.SetLineStyle(i, style);
}

// Only the lines the change touched get their colour again, and the error line wherever the
// change moved it: the colours of all other lines are still right.
void TDesignForm::LinesChange(const TLinesChange& change)
{
    TgwCustomMemo& m = Text->Memo();
    int error = FErrorLine;
    FErrorLine = -1;
    if (error > change.Last - change.Moved)
        error += change.Moved;
    else if (error >= change.First)
        error = -1;  // among the touched lines
    const int last = std::min(change.Last, m.LineCount() - 1);
    for (int i = std::max(0, change.First); i <= last; ++i)
        RecolourLine(i);
    if (error >= 0 && error < m.LineCount())
        RecolourLine(error);
    Assist->UpdateGutterWidth();
    Assist->TextChanged();
}

void TDesignForm::NewBtnClick()
{
    gwFileMan1.New();
}

void TDesignForm::OpenBtnClick()
{
    gwFileMan1.InitialDir = platform::SchemeFolders().StartFolder(false);
    gwFileMan1.Open();
}

void TDesignForm::OpenRecent(const QString& fileName)
{
    gwFileMan1.InitialDir = platform::SchemeFolders().StartFolder(false);
    // A file that is gone says so once and leaves the list.
    if (!gwFileMan1.Open(fileName) && !QFileInfo::exists(fileName))
        platform::SchemeFolders().ForgetRecent(fileName);
}

void TDesignForm::FillRecentMenu()
{
    RecentMenu->clear();
    const QStringList files = platform::SchemeFolders().RecentFiles();
    const QStringList names = recentnames::MenuNames(files);
    for (int i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        QAction* a = RecentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(names[i]));
        a->setToolTip(file);
        a->setData(file);
        connect(a, &QAction::triggered, this, [this, file] { platform::Guarded([&] { OpenRecent(file); }); });
    }
    if (files.isEmpty())
        RecentMenu->addAction(tr("Недавних файлов нет"))->setEnabled(false);
}

void TDesignForm::SaveBtnClick()
{
    gwFileMan1.InitialDir = platform::SchemeFolders().StartFolder(true);
    gwFileMan1.Save();
}

void TDesignForm::SaveAsBtnClick()
{
    gwFileMan1.InitialDir = platform::SchemeFolders().StartFolder(true);
    gwFileMan1.SaveAs();
}

void TDesignForm::TestBtnClick()
{
    if (!FHost)
        return;
    try {
        FHost->LoadScheme(Text->Lines().ToStringList(), false);
    } catch (const EAbort&) {
        return;
    } catch (const std::exception& e) {
        TgwCustomMemo& m = Text->Memo();
        const int line = FHost->CurrentSchemeLine();
        QString message = platform::ExceptionMessage(e);
        // A fault found after the lines were read names no line of this text.
        if (line >= 0 && line < m.LineCount()) {
            m.SetLineStyle(line, ErrorStyle);
            FErrorLine = line;
            GoToLine(line);
            message = tr("Строка %1: %2").arg(line + 1).arg(message);
        }
        message = platform::ErrorReportText(message);
        Status->SetResult(message, TDesignStatus::TKind::Bad);
        Status->SetWarnings({});
        if (isVisible())
            Text->setFocus();
        // Shown here rather than thrown on through the window toolkit's frames.
        platform::Dialogs().MessageTitled(this, platform::TMsgKind::Error, platform::AppTitle(), message,
                                          platform::TMsgButtons::Ok);
        return;
    }
    Status->SetWarnings(SchemeWarnings(Text->Lines().ToStringList()));
    if (!Solver.Solve) {
        Status->SetResult(tr("Ошибок нет"), TDesignStatus::TKind::Good);
        return;
    }
    Status->SetResult(tr("Ошибок нет; ищется решение…"));
    Solver.Start(Text->Lines().ToStringList());
}

QStringList TDesignForm::SchemeWarnings(const QStringList& lines)
{
    // A translation of its own, set up as the game's: the game window's stays untouched.
    TLogSchemeModel model;
    schemecheck::ApplyGameSettings(model);
    if (!schemecheck::LoadLikeGame(model, lines).Ok)
        return {};
    QStringList out;
    for (const schemecheck::TWarning& w : schemecheck::Warnings(model))
        out << (w.Line >= 0 ? tr("Строка %1: %2").arg(w.Line + 1).arg(w.Text) : w.Text);
    return out;
}

QString TDesignForm::MovesText(int n)
{
    const int mod10 = n % 10, mod100 = n % 100;
    if (mod10 == 1 && mod100 != 11)
        return tr("Схема решается за %1 ход").arg(n);
    if (mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14))
        return tr("Схема решается за %1 хода").arg(n);
    return tr("Схема решается за %1 ходов").arg(n);
}

void TDesignForm::SolveDone(const TSolveRunner::TAnswer& answer)
{
    using TOutcome = TSolveRunner::TOutcome;
    switch (answer.Outcome) {
    case TOutcome::Solved: Status->SetSolution(MovesText(int(answer.Clicks.size())), answer.Clicks); break;
    case TOutcome::Unsolvable: Status->SetResult(tr("Схему нельзя решить"), TDesignStatus::TKind::Bad); break;
    case TOutcome::BudgetExhausted: Status->SetResult(tr("Поиск прерван: слишком много состояний")); break;
    case TOutcome::Cancelled: return;
    case TOutcome::Failed:
        Status->SetResult(answer.Error.isEmpty() ? tr("Поиск решения не удался") : answer.Error,
                          TDesignStatus::TKind::Bad);
        return;
    }
    Status->SetDetails(tr("Просмотрено состояний: %1, поиск занял %2 с")
                           .arg(answer.States)
                           .arg(QLocale().toString(answer.Milliseconds / 1000.0, 'f', 2)));
}

void TDesignForm::GoToLine(int line)
{
    TgwCustomMemo& m = Text->Memo();
    Text->UpdateLayout();
    const int rows = std::max(1, m.PageRows());
    if (line < m.TopLine() || line >= m.TopLine() + rows)
        m.SetTopLine(std::clamp(line - rows / 2, 0, std::max(0, m.LineCount() - rows)));
    m.PlaceCaret(0, line);
    m.CollapseSelection();
    Text->UpdateLayout();
}

void TDesignForm::ShowCaretPosition()
{
    const TgwCustomMemo& m = Text->Memo();
    Status->SetPosition(m.CaretY() + 1, m.CaretX() + 1);
    if (Assist)
        Assist->CaretMoved();
}

void TDesignForm::PenBtnClick()
{
    Assist->SetPenGutter(!Assist->PenGutter());
    PenBtn->setChecked(Assist->PenGutter());
}

void TDesignForm::HelpBtnClick()
{
    if (FHelpForm)
        FHelpForm->ShowHelp(QStringLiteral("RSCHEMELANG"));
}

void TDesignForm::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    const bool ctrl = shift & Qt::ControlModifier;
    if (key == Qt::Key_F3 || (ctrl && key == Qt::Key_O))
        OpenBtnClick();
    // Ctrl+Shift+S is Save As, the one key for it; Ctrl+S with or without Alt is Save.
    if (key == Qt::Key_F2 || (ctrl && key == Qt::Key_S && !(shift & Qt::ShiftModifier)))
        SaveBtnClick();
    if (ctrl && key == Qt::Key_S && (shift & Qt::ShiftModifier))
        SaveAsBtnClick();
    if (ctrl && key == Qt::Key_N)
        NewBtnClick();
    if (key == Qt::Key_F9)
        TestBtnClick();
    if (key == Qt::Key_F1)
        HelpBtnClick();
    if (ctrl && key == Qt::Key_A)
        Text->SelectAll();
    if (ctrl && key == Qt::Key_F)
        FindBar->Open();
}

bool TDesignForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Text && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        bool taken = false;
        platform::Guarded([&] { taken = Assist->KeyDown(k->key(), k->modifiers()); });
        if (taken) {
            PenBtn->setChecked(Assist->PenGutter());
            return true;
        }
        platform::Guarded([&] { FormKeyDown(k->key(), k->modifiers()); });
    }
    return QWidget::eventFilter(watched, e);
}

void TDesignForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (e->spontaneous())
        return;
    if (FHost)
        FHost->SetGateLabels(true);
    // The place the user gave the window last, while it is on a screen; else the first place.
    const QRect kept = platform::SchemeFolders().DesignerGeometry();
    const QScreen* there = kept.isNull() ? nullptr : QGuiApplication::screenAt(kept.center());
    if (there) {
        setGeometry(kept);
    } else {
        const int frameExtra = frameGeometry().height() - geometry().height();
        move(0, 0);
        if (const QScreen* s = screen())
            resize(width(), s->geometry().height() - 40 - frameExtra);
    }
    const int preview = width() - kTextWidth;
    Splitter->setSizes({kTextWidth, preview >= kMinPreviewWidth ? preview : 0});
    FPlacedGeometry = geometry();
}

void TDesignForm::RememberPlace()
{
    if (!FPlacedGeometry.isNull() && geometry() != FPlacedGeometry) {
        platform::SchemeFolders().SetDesignerGeometry(geometry());
        FPlacedGeometry = geometry();
    }
}

void TDesignForm::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (e->spontaneous())
        return;
    RememberPlace();
    if (FHost)
        FHost->SetGateLabels(false);
}

void TDesignForm::closeEvent(QCloseEvent* e)
{
    if (!gwFileMan1.CloseQuery()) {
        e->ignore();
        return;
    }
    Solver.Cancel();
    // The game comes back while this window still counts as shown; hiding follows.
    if (FHost)
        FHost->EndDesignMode();
    e->accept();
}

void TDesignForm::gwFileMan1ReadyCreate(QString&)
{
    Text->Clear();
    FEncoding = platform::TTextEncoding::Cp1251;
    FTextModified = false;
}

bool TDesignForm::gwFileMan1ReadyOpen(const QString& fName)
{
    // The file is read whole before the editor is touched: a failed open leaves the text, the
    // caption and the change marker as they were.
    QString text, error;
    platform::TTextEncoding encoding = platform::TTextEncoding::Cp1251;
    if (!platform::ReadTextFile(fName, text, &error, &encoding)) {
        platform::Dialogs().Message(this, platform::TMsgKind::Error, FailureText(FormatMsg(kReadFailed, fName), error),
                                    platform::TMsgButtons::Ok);
        return false;
    }
    QStringList lines = platform::SplitLines(text);
    if (lines.isEmpty())
        lines.append(QString());
    Text->Clear();
    Text->SetLines(lines);
    FEncoding = encoding;
    FTextModified = false;
    platform::SchemeFolders().FileUsed(fName, true);
    return true;
}

bool TDesignForm::gwFileMan1ReadySave(const QString& fName)
{
    // The file is written back in the encoding it was read in, so an author's UTF-8 file stays UTF-8;
    // a Windows-1251 one becomes UTF-8 when the author says so for characters it cannot hold.
    const QString text = platform::JoinLinesCrLf(Text->Lines().ToStringList());
    platform::TTextEncoding encoding = FEncoding;
    if (!ChooseSchemeEncoding(this, text, encoding))
        return false;
    QString error;
    if (!platform::WriteTextFile(fName, text, &error, encoding)) {
        platform::Dialogs().Message(this, platform::TMsgKind::Error, FailureText(FormatMsg(kWriteFailed, fName), error),
                                    platform::TMsgButtons::Ok);
        return false;
    }
    FEncoding = encoding;
    if (FTextModified)
        SetCaption(FCaption.chopped(kMarker.size()));
    FTextModified = false;
    platform::SchemeFolders().FileUsed(fName, true);
    return true;
}

QString TDesignForm::FailureText(const QString& message, const QString& reason)
{
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}

void TDesignForm::gwFileMan1NameChanged(const QString& fName)
{
    SetCaption(kNamePrefix + TgwFileMan::ExtractFileName(fName));
    FTextModified = false;
}
