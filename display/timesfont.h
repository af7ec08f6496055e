// The serif face of the window's labels and plate bars.
#pragma once

#include <QFont>

// "Times" at a size in points; fontconfig maps it to a Times-metric face
// (Nimbus Roman from the URW base fonts).
inline QFont timesFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Times"));
    font.setStyleHint(QFont::Serif);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}
