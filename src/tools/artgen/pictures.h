// The game's pictures: each has its resource name and the code that paints it.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace artgen {

struct Picture {
    QString name;  // resource alias, e.g. "RSWITCHOFF"; its size is in platform/picturesizes.h
    std::function<QImage()> make;
    // Empty for the pictures every language shares (and the Russian ones with words); "en" for
    // the English set of the pictures with words, which the game takes from ":/bitmaps/en".
    QString language = QString();
};

std::vector<Picture> AllPictures();

}  // namespace artgen

namespace artgen {

// The program's icon: the crystal on a transparent square of size x size pixels.
QImage AppIcon(int size);

}  // namespace artgen
