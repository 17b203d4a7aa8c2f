// The gate's view: a child control of the scheme panel that paints one TLogGate with its body,
// caption, pin arrowheads, the inversion circle and the name label.
#pragma once

#include "gates/loggate.h"

#include <QColor>
#include <QImage>
#include <QWidget>

class TgwLogElement : public QWidget {
    Q_OBJECT
public:
    // Shows gate (not owned); follows its geometry and repaints on its changes. With
    // ownHooks false the gate's view hooks stay with whoever set them, who then passes the
    // gate's notices on through GateChanged and GateDestroyed.
    explicit TgwLogElement(TLogGate* gate, QWidget* parent = nullptr, bool ownHooks = true);
    ~TgwLogElement() override;

    TLogGate* Gate() const { return FGate; }
    // Shows another gate (or none) from now on; the control is otherwise as it was.
    void SetGate(TLogGate* gate);
    // Something the gate draws, or its geometry, changed.
    void GateChanged();
    // The gate is being freed: the control shows the background alone from now on.
    void GateDestroyed() { FGate = nullptr; }
    // Put aside, still shown, until its panel hides it or hands it to another gate: it drops its
    // gate without asking for a repaint, paints nothing (the panel shows through), takes no
    // pointer and tells those watching it for hiding that it shows nothing now.
    void SetAside(bool aside);
    bool Aside() const { return FAside; }

    const QColor& Color() const { return FColor; }
    void SetColor(const QColor& v);
    const QColor& BkColor() const { return FBkColor; }
    void SetBkColor(const QColor& v);
    const QImage& BkBitmap() const { return FBkBitmap; }
    void SetBkBitmap(const QImage& v);
    const QImage& Picture() const { return FPicture; }
    void SetPicture(const QImage& v);

    // The text drawn as caption: an adder's letters become Greek, so its S shows as a sigma.
    QString CaptionText() const;
    // The font the caption is drawn in.
    QFont CaptionFont() const;

    // Paints the gate into a picture of its size; the tile is aligned to tileOrigin.
    QImage Render(QPoint tileOrigin = {}) const;
    // Copies the gate's geometry onto the control.
    void SyncGeometry();

    // Whether paints copy a kept picture of an equal look instead of drawing again (on by
    // default; off, every paint draws).
    static void SetKeepPictures(bool on);
    // How many paints so far copied a kept picture.
    static qint64 KeptPaints();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Whether any of the control can show: a control wholly outside its panel cannot.
    bool InsidePanel() const;
    void Paint(QPaintDevice* device, QPoint tileOrigin) const;
    QPoint TileOrigin() const;

    TLogGate* FGate;
    bool FOwnHooks;
    bool FAside = false;
    QColor FColor{255, 255, 255};
    QColor FBkColor;
    QImage FBkBitmap;
    QImage FPicture;
};

// The letters of a text as the symbol font shows them (Latin letters to Greek ones).
QString SymbolFontText(const QString& text);
