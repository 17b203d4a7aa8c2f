#include "platform/keylayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace platform {

int LatinKeyAtKeycode(quint32 keycode)
{
    // The rows of the main block as XKB numbers them (evdev codes and the older ones agree here).
    struct TRow {
        quint32 First;
        const char* Keys;
    };
    static constexpr TRow kRows[] = {
        {10, "1234567890-="}, {24, "QWERTYUIOP[]"}, {38, "ASDFGHJKL;'`"}, {51, "\\ZXCVBNM,./"}};
    for (const TRow& row : kRows) {
        const quint32 n = quint32(qstrlen(row.Keys));
        if (keycode >= row.First && keycode < row.First + n)
            return row.Keys[keycode - row.First];
    }
    return 0;
}

int ShortcutKey(const QKeyEvent& e)
{
    const int key = e.key();
    if (!(e.modifiers() & Qt::ControlModifier))
        return key;
    // Latin keys, and the keys that are no characters (arrows, F1 ...), are what they say.
    const bool letterOfItsOwn = (key >= 0x80 && key < Qt::Key_Escape) || key == 0 || key == Qt::Key_unknown;
    if (!letterOfItsOwn)
        return key;
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return key;
    const int latin = LatinKeyAtKeycode(e.nativeScanCode());
    return latin ? latin : key;
}

namespace {

class TLatinShortcutKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        // The shortcut override is left as it is: Qt's own shortcuts match their keys by every
        // level of the key themselves (Ctrl+Shift+3 where Shift+3 types «№»).
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const int key = ShortcutKey(*k);
        if (key == k->key())
            return false;
        // The same event with the Latin key, delivered (and passed on to the parents) in its place;
        // the original goes no further.
        QKeyEvent latin(type, key, k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(), k->nativeModifiers(),
                        k->text(), k->isAutoRepeat(), k->count(), k->device());
        QCoreApplication::sendEvent(watched, &latin);
        e->accept();
        return true;
    }
};

}  // namespace

void UseLatinShortcutKeys(QApplication& app)
{
    static QPointer<TLatinShortcutKeys> installed;
    if (installed && installed->parent() == &app)
        return;
    installed = new TLatinShortcutKeys(&app);
    app.installEventFilter(installed);
}

}  // namespace platform
