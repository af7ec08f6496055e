// Finding a window's parts as Qt's own tests do: by their object names, the
// names of their roles ("gapSlider", "plot", "readoutValue", ...), given
// where each part is made.
#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace tests::support {

// The descendant of `parent` named `name` that is a T. A part that is not
// there throws, which fails the test that asked for it (GoogleTest reports
// the message) and ends a soak or benchmark with it. Where a part may
// rightly be missing (no plot before the first SOLVE), call findChild.
template <class T> T *widget(const QObject &parent, const char *name)
{
    T *found = parent.findChild<T *>(QLatin1String(name));
    if (!found)
        throw std::logic_error(std::string("no ") + T::staticMetaObject.className() + " named \"" +
                               name + "\"");
    return found;
}

} // namespace tests::support
