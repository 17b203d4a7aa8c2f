// The game window's own file manager: the hidden key that plays a scheme file chosen in the
// open dialog, outside the level order.
#pragma once

#include "designer/fileman.h"
#include "platform/codec.h"

#include <QString>
#include <QStringList>
#include <functional>

class TGameSchemeFiles {
public:
    // programDir: where the open dialog starts.
    TGameSchemeFiles(QWidget* owner, const QString& programDir, IFileManUI* ui = nullptr);

    TgwFileMan gwFileMan1;

    // Sets the game up for the lines with the crystal shown; throws on a faulty text.
    std::function<void(const QStringList& lines)> LoadScheme;
    // When set, plays the lines of the named file in place of LoadScheme; false when they could
    // not be set up (the game has said why).
    std::function<bool(const QString& fileName, const QStringList& lines)> PlayScheme;
    // The lines the game is playing (what a save would write).
    std::function<QStringList()> SchemeLines;
    // The game window's caption.
    std::function<void(const QString& caption)> SetCaption;

    // Shows the open dialog and plays the chosen file; false when nothing new is played. A file
    // that cannot be read is passed over without a word.
    // The dialog starts in the folder used last by any scheme file dialog.
    bool OpenAndPlay();

private:
    bool gwFileMan1ReadyOpen(const QString& fName);
    bool gwFileMan1ReadySave(const QString& fName);
    void gwFileMan1NameChanged(const QString& fName);

    QWidget* FOwner;
    // How the file played last was encoded, and so how a save writes it.
    platform::TTextEncoding FEncoding = platform::TTextEncoding::Cp1251;
};
