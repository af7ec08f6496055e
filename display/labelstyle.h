// The look shared by the window's text labels.
#pragma once

#include "results/window/look.h"

#include <QFont>
#include <QPoint>

class QLabel;

namespace display {

// "Times" at a size in points; fontconfig maps it to a Times-metric face
// (Nimbus Roman from the URW base fonts).
QFont timesFont(int pointSize, bool bold);

// Gives the label its font, a white background and the padding of a classic
// label, sizes it to its text and puts its top-left corner at pos.
void placeLabel(QLabel *label, const QFont &font, QPoint pos);

// A text of the window's own (results/window/look.h): its first face
// at its size and weight, with the generic family as Qt's style hint.
QFont windowFont(const results::window::look::TextLook &look);

// placeLabel in the text's font, the words in its colour.
void placeLabel(QLabel *label, const results::window::look::TextLook &look, QPoint pos);

} // namespace display
