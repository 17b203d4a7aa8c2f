// The game's scheme panel, with its settings and pictures, in a shown parent of the field's size.
#pragma once

#include "game/mainform.h"
#include "game/polygon.h"
#include "platform/resourcebitmap.h"

#include <QCoreApplication>
#include <QWidget>

struct TGamePanel {
    QWidget parent;
    TLogSchemeModel* model = nullptr;
    QWidget* panel;
    TGamePanel()
    {
        parent.resize(gamepolygon::Width, TMainForm::FieldHeight);
        panel = gamepolygon::Create(&parent, 0, TMainForm::FieldHeight, model, platform::LoadResourceBitmap("RBACK"),
                                    platform::LoadResourceBitmap("RLOGEL"));
        parent.show();
        QCoreApplication::processEvents();
    }
};
