#pragma once
// Web addresses the way they may appear in a message or a log line: without
// their user information, since a password written into an address must
// never reach the screen or a log, and elided in the middle when very long,
// keeping the scheme, the host and the file name readable.

#include <QString>

class QUrl;

QString addressText(const QUrl &url);
// The same for an address as it was written, whether it parses or not.
QString addressText(const QString &address);
// `text` (Qt's own message about a request, say) with every spelling of
// `url` in it put the way addressText() gives it.
QString withAddressText(QString text, const QUrl &url);
