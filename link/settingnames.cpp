/*
 * Names settings for messages, using captions kept in one function-local static that whoever shows
 * the settings installs. Each name is composed on request, so the captions installed at that
 * moment apply.
 */
#include "settingnames.h"

#include <QStringList>

#include "device_types.h"

namespace {

SettingNames::Captions &captions()
{
    static SettingNames::Captions installed;
    return installed;
}

} // namespace

void SettingNames::setCaptions(Captions given)
{
    captions() = std::move(given);
}

QString SettingNames::withCaption(const QString &caption, int id)
{
    const QString key = keyTextsOf({id});
    return caption.isEmpty() ? key : QStringLiteral("%1 (%2)").arg(caption, key);
}

QString SettingNames::of(int id)
{
    // With no captions installed, or an empty caption, the key text stands alone.
    return withCaption(captions() ? captions()(id) : QString(), id);
}

QString SettingNames::of(const QList<int> &ids)
{
    QStringList names;
    names.reserve(ids.size());
    for (const int id : ids)
        names << of(id);
    return names.join(QLatin1String(", "));
}
