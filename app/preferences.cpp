/*
 * Each getter asks the one QSettings object afresh, so no second copy here can fall out of step
 * with what a setter wrote.
 */
#include "app/preferences.h"

#include "display/qtext.h"

namespace app {

namespace {
const QString kOrganisation = QStringLiteral("blgrowth");
const QString kProgram = QStringLiteral("blgrowth");
const QString kSpan = QStringLiteral("figure/span");
const QString kLive = QStringLiteral("inputs/live");
} // namespace

Preferences::Preferences() : settings_(kOrganisation, kProgram) {}

results::figure::Span Preferences::span() const
{
    const std::string key = settings_.value(kSpan).toString().toStdString();
    // A key that spanNamed() does not know gives the first entry of spanChoices, so reordering
    // that table changes the default.
    return results::figure::spanNamed(key).value_or(results::figure::spanChoices[0].span);
}

void Preferences::setSpan(results::figure::Span span)
{
    settings_.setValue(kSpan, display::qtext(results::figure::spanKey(span)));
}

bool Preferences::live() const
{
    return settings_.value(kLive, false).toBool();
}

void Preferences::setLive(bool live)
{
    settings_.setValue(kLive, live);
}

} // namespace app
