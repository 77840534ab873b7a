#pragma once
// Opening a web address in the user's browser, without a shell; replaceable in tests.

#include <QUrl>

#include <functional>

using TUrlOpener = std::function<bool(const QUrl& url)>;

bool OpenUrl(const QUrl& url);
// An empty opener restores QDesktopServices::openUrl.
void SetUrlOpener(TUrlOpener opener);
