#include "gates/logelement.h"

#include "pipes/pipeline.h"
#include "platform/draw.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHideEvent>
#include <QHashFunctions>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kAqua(0, 255, 255);

// Everything a gate control's paint reads. Equal looks paint equal pixels, so a level's many
// equal gates, and the same gates when a level is loaded again, draw once.
struct TLook {
    int Kind = 0;
    int Width = 0;
    int Height = 0;
    int Inputs = 0;
    int Outputs = 0;
    bool Symbol = false;
    bool HasColor = false;
    quint64 Color = 0;
    qint64 Picture = 0;  // the gate picture's cache key, 0 for none
    qint64 Tile = 0;     // the background tile's cache key, 0 for a plain colour
    QPoint TileAt;       // the tile's origin within one tile
    bool HasBkColor = false;
    quint64 BkColor = 0;
    QString Caption;
    QString Labels;  // empty when the gate shows none
    QFont Font;      // the control's, which the caption's is made from
    size_t Hash = 0;

    bool operator==(const TLook& o) const
    {
        return Hash == o.Hash && Kind == o.Kind && Width == o.Width && Height == o.Height && Inputs == o.Inputs &&
               Outputs == o.Outputs && Symbol == o.Symbol && HasColor == o.HasColor && Color == o.Color &&
               Picture == o.Picture && Tile == o.Tile && TileAt == o.TileAt && HasBkColor == o.HasBkColor &&
               BkColor == o.BkColor && Caption == o.Caption && Labels == o.Labels && Font == o.Font;
    }
};

struct TKeptPicture {
    TLook Look;
    QImage Image;
    quint64 Used = 0;
};

// Bounds on the kept pictures: a gate is a few kilobytes, a huge one is not worth keeping.
constexpr size_t MaxKept = 256;
constexpr qsizetype MaxKeptBytes = 16 << 20;
constexpr qsizetype MaxPictureBytes = 1 << 20;

struct TKeptPictures {
    std::vector<TKeptPicture> Pictures;
    qsizetype Bytes = 0;
    quint64 Clock = 0;
    qint64 Hits = 0;
    bool On = true;
};

TKeptPictures& Kept()
{
    static TKeptPictures kept;
    return kept;
}

quint64 ColorKey(const QColor& c)
{
    return quint64(c.rgba64());
}
}  // namespace

QString SymbolFontText(const QString& text)
{
    // Latin letters in the order of the alphabet, as the symbol font draws them.
    static const char16_t upper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    static const char16_t lower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    QString r = text;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(upper[u - u'A']);
        else if (u >= u'a' && u <= u'z')
            c = QChar(lower[u - u'a']);
    }
    return r;
}

TgwLogElement::TgwLogElement(TLogGate* gate, QWidget* parent, bool ownHooks)
    : QWidget(parent), FGate(gate), FOwnHooks(ownHooks)
{
    // Every paint covers the whole control, so the panel need not paint what lies under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FBkColor = palette().color(QPalette::Button);
    if (FGate) {
        if (FOwnHooks) {
            FGate->OnInvalidate = [this](TLogGate&) { GateChanged(); };
            FGate->OnDestroy = [this](TLogGate&) { GateDestroyed(); };
        }
        SyncGeometry();
    }
}

TgwLogElement::~TgwLogElement()
{
    if (FGate && FOwnHooks) {
        FGate->OnInvalidate = nullptr;
        FGate->OnDestroy = nullptr;
    }
}

void TgwLogElement::SetGate(TLogGate* gate)
{
    if (gate == FGate)
        return;
    if (FGate && FOwnHooks) {
        FGate->OnInvalidate = nullptr;
        FGate->OnDestroy = nullptr;
    }
    FGate = gate;
    if (FGate) {
        if (FOwnHooks) {
            FGate->OnInvalidate = [this](TLogGate&) { GateChanged(); };
            FGate->OnDestroy = [this](TLogGate&) { GateDestroyed(); };
        }
        SyncGeometry();
    }
    update();
}

void TgwLogElement::SetAside(bool aside)
{
    if (aside == FAside)
        return;
    FAside = aside;
    setAttribute(Qt::WA_OpaquePaintEvent, !aside);
    setAttribute(Qt::WA_TransparentForMouseEvents, aside);
    if (aside) {
        if (FGate && FOwnHooks) {
            FGate->OnInvalidate = nullptr;
            FGate->OnDestroy = nullptr;
        }
        FGate = nullptr;
        // As for a hide: a truth table shown for it, or a hover waiting on it, goes.
        QHideEvent notice;
        QCoreApplication::sendEvent(this, &notice);
    }
}

void TgwLogElement::GateChanged()
{
    SyncGeometry();
    if (InsidePanel())
        update();
}

void TgwLogElement::SyncGeometry()
{
    if (FGate)
        setGeometry(FGate->Left(), FGate->Top(), std::max(FGate->Width(), 0), std::max(FGate->Height(), 0));
}

void TgwLogElement::SetColor(const QColor& v)
{
    if (v == FColor)
        return;
    FColor = v;
    update();
}

void TgwLogElement::SetBkColor(const QColor& v)
{
    if (v == FBkColor)
        return;
    FBkColor = v;
    update();
}

void TgwLogElement::SetBkBitmap(const QImage& v)
{
    FBkBitmap = v.isNull() ? QImage() : v.convertToFormat(QImage::Format_RGB32);
    update();
}

void TgwLogElement::SetPicture(const QImage& v)
{
    FPicture = v;
    update();
}

QString TgwLogElement::CaptionText() const
{
    if (!FGate)
        return {};
    return FGate->SymbolFont() ? SymbolFontText(FGate->Caption()) : FGate->Caption();
}

QFont TgwLogElement::CaptionFont() const
{
    QFont f = font();
    // Any of our fonts has the Greek letters; keep the size, take a family sure to have them.
    if (FGate && FGate->SymbolFont())
        f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    return f;
}

QPoint TgwLogElement::TileOrigin() const
{
    // Continue the panel's tile without a seam: its picture starts at the panel's margin.
    QPoint origin = -pos();
    if (auto* panel = qobject_cast<TgwPipeline*>(parentWidget()))
        origin += QPoint(panel->Network().Margin(), panel->Network().Margin());
    return origin;
}

QImage TgwLogElement::Render(QPoint tileOrigin) const
{
    QImage img(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    Paint(&img, tileOrigin);
    return img;
}

void TgwLogElement::SetKeepPictures(bool on)
{
    TKeptPictures& kept = Kept();
    kept.On = on;
    if (!on) {
        kept.Pictures.clear();
        kept.Bytes = 0;
    }
}

qint64 TgwLogElement::KeptPaints()
{
    return Kept().Hits;
}

void TgwLogElement::paintEvent(QPaintEvent*)
{
    if (FAside)
        return;
    const QPoint origin = TileOrigin();
    TKeptPictures& kept = Kept();
    const int W = width(), H = height();
    const qsizetype bytes = qsizetype(W) * H * 4;
    // A kept picture is drawn at one pixel a pixel, in the screen's resolution; anything else
    // draws afresh.
    if (!kept.On || !FGate || W <= 0 || H <= 0 || bytes > MaxPictureBytes || devicePixelRatio() != 1) {
        Paint(this, origin);
        return;
    }

    TLook look;
    look.Kind = int(FGate->Kind());
    look.Width = W;
    look.Height = H;
    look.Inputs = FGate->InputCount();
    look.Outputs = FGate->OutputCount();
    look.Symbol = FGate->SymbolFont();
    look.HasColor = FColor.isValid();
    look.Color = look.HasColor ? ColorKey(FColor) : 0;
    look.Picture = FPicture.isNull() ? 0 : FPicture.cacheKey();
    if (FBkBitmap.width() != 0) {
        const int tw = FBkBitmap.width(), th = std::max(FBkBitmap.height(), 1);
        look.Tile = FBkBitmap.cacheKey();
        look.TileAt = QPoint((origin.x() % tw + tw) % tw, (origin.y() % th + th) % th);
    } else {
        look.HasBkColor = FBkColor.isValid();
        look.BkColor = look.HasBkColor ? ColorKey(FBkColor) : 0;
    }
    look.Caption = FGate->Caption();
    if (FGate->HasLabels())
        look.Labels = FGate->Labels();
    look.Font = font();
    look.Hash = qHashMulti(0, look.Kind, look.Width, look.Height, look.Inputs, look.Outputs, look.Symbol, look.Color,
                           look.Picture, look.Tile, look.TileAt.x(), look.TileAt.y(), look.BkColor, look.Caption,
                           look.Labels, look.Font.pointSizeF(), look.Font.pixelSize(), look.Font.weight());

    TKeptPicture* found = nullptr;
    for (TKeptPicture& k : kept.Pictures)
        if (k.Look == look) {
            found = &k;
            break;
        }
    if (found) {
        ++kept.Hits;
    } else {
        QImage img(W, H, QImage::Format_RGB32);
        // Text is laid out for the device's resolution: a picture made for another would differ.
        if (img.logicalDpiX() != logicalDpiX() || img.logicalDpiY() != logicalDpiY()) {
            Paint(this, origin);
            return;
        }
        Paint(&img, origin);
        while (!kept.Pictures.empty() &&
               (kept.Pictures.size() >= MaxKept || kept.Bytes + img.sizeInBytes() > MaxKeptBytes)) {
            auto oldest =
                std::min_element(kept.Pictures.begin(), kept.Pictures.end(),
                                 [](const TKeptPicture& a, const TKeptPicture& b) { return a.Used < b.Used; });
            kept.Bytes -= oldest->Image.sizeInBytes();
            *oldest = std::move(kept.Pictures.back());
            kept.Pictures.pop_back();
        }
        kept.Bytes += img.sizeInBytes();
        kept.Pictures.push_back({std::move(look), std::move(img), 0});
        found = &kept.Pictures.back();
    }
    found->Used = ++kept.Clock;
    QPainter p(this);
    p.drawImage(0, 0, found->Image);
}

bool TgwLogElement::InsidePanel() const
{
    const QWidget* panel = parentWidget();
    return !panel || geometry().intersects(panel->rect());
}

bool TgwLogElement::event(QEvent* event)
{
    // Showing a control posts it a repaint of itself. Outside its panel that repaint shows
    // nothing, yet each marked control makes the next paint pass look through all its
    // siblings, which for a scheme of many gates grows with their square. Moving the control
    // into view repaints it anyway.
    if (event->type() == QEvent::UpdateLater && !InsidePanel())
        return true;
    return QWidget::event(event);
}

void TgwLogElement::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        update();
}

void TgwLogElement::Paint(QPaintDevice* device, QPoint tileOrigin) const
{
    platform::TCanvas c(device);
    const int W = width(), H = height();
    if (FBkBitmap.width() != 0)
        c.FillTiled(0, 0, W, H, FBkBitmap, tileOrigin);
    else
        c.FillRect(0, 0, W, H, FBkColor);
    if (!FGate)
        return;

    if (FPicture.isNull()) {
        c.Rectangle(4, 0, W - 4, H, kBlack, FColor);
    } else {
        c.Rectangle(4, 0, W - 4, H, kBlack, QColor());
        c.Painter().drawImage(5, 1, FPicture);
    }

    QFont captionFont = CaptionFont();
    int captionRight = W - 4;
    const QString caption = CaptionText();
    const bool inverted = FGate->KindRow() && FGate->KindRow()->InvertedOutput;
    if (inverted) {
        // A longer label (another language's) would run under the inversion circle: it then
        // keeps left of it, made smaller where it must.
        auto advance = [&] { return QFontMetrics(captionFont).horizontalAdvance(caption); };
        auto size = [&] {
            return captionFont.pixelSize() > 0 ? qreal(captionFont.pixelSize()) : captionFont.pointSizeF();
        };
        if (W / 2 + (advance() + 1) / 2 > W - 12) {
            captionRight = W - 12;
            while (advance() > captionRight - 4 && size() > 6) {
                if (captionFont.pixelSize() > 0)
                    captionFont.setPixelSize(captionFont.pixelSize() - 1);
                else
                    captionFont.setPointSizeF(captionFont.pointSizeF() - 0.5);
            }
        }
    }
    c.Painter().setFont(captionFont);
    c.TextCentred(4, 0, captionRight, H, caption, kBlack);

    for (int k = 1; k <= FGate->InputCount(); ++k) {
        const int y = LogPinPos(H, FGate->InputCount(), k);
        for (int i = 0; i < 4; ++i)
            c.Line(1 + i, y - 3 + i, 1 + i, y + 4 - i, kBlack);
    }
    for (int k = 1; k <= FGate->OutputCount(); ++k) {
        const int y = LogPinPos(H, FGate->OutputCount(), k);
        for (int i = 0; i < 4; ++i)
            c.Line(W - 4 + i, y - 3 + i, W - 4 + i, y + 4 - i, kBlack);
    }
    if (inverted) {
        const int y = LogPinPos(H, FGate->OutputCount(), 1);
        c.Ellipse(W - 12, y - 6, W, y + 6, kBlack, kWhite);
    }

    if (FGate->HasLabels() && !FGate->Labels().isEmpty()) {
        c.Painter().setFont(font());
        const QFontMetrics fm(font());
        const int tw = fm.horizontalAdvance(FGate->Labels()), th = fm.height();
        c.Rectangle(W - tw - 6, 0, W, th + 4, kBlack, kAqua);
        c.TextCentred(W - tw - 5, 2, W - 1, th + 2, FGate->Labels(), kBlack);
    }
}
