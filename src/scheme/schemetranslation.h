// The translation of scheme text into a pipe map: one walk over the lines that places a scheme
// model's gates, binds their pins and puts in the pipe lines that connect them.
#pragma once

#include <QStringList>
#include <vector>

class TLogSchemeModel;
struct TPenPlace;

// Translates scheme for model, whose gates were removed: the gates go onto the model, the map
// into map with one tag per line (the scheme line that made it), the pen's place after each
// scheme line into pens. An error (ELogSchemeError, EOverflowError) propagates with map and tags
// holding the map as it stood then, and pens the places of the lines before it.
void TranslateScheme(TLogSchemeModel& model, const QStringList& scheme, QStringList& map, std::vector<int>& tags,
                     std::vector<TPenPlace>& pens);
