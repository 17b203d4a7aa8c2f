// The about box: the program's name, purpose and version, two links, the system and the free
// memory, all worked out once when the box is created.
#pragma once

#include <QDialog>

class QLabel;
class TgwURLLabel;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // The version shown: the build's version, or "unknown" when the build has none.
    static QString ProgramVersion();

    QLabel* Version() const { return FVersion; }
    QLabel* OSLabel() const { return FOSLabel; }
    QLabel* MemLabel() const { return FMemLabel; }
    TgwURLLabel* MailLabel() const { return FMail; }
    TgwURLLabel* WebLabel() const { return FWeb; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* FVersion;
    QLabel* FOSLabel;
    QLabel* FMemLabel;
    TgwURLLabel* FMail;
    TgwURLLabel* FWeb;
};
