// Panel frame styles shared by every panel of the program; anything but bvNone takes BevelWidth.
#pragma once

#include <QtGlobal>

enum TBevelCut : quint8 { bvNone, bvLowered, bvRaised, bvSpace };
