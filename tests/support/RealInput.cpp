/*
 * Each function runs one command on the desktop through PrivateDesktop::client() and drops its
 * exit code, so input that failed shows only by its missing effect.
 */
#include "RealInput.h"

void Click(const PrivateDesktop& desktop, QPoint screenPoint, int button)
{
    // A right click at (40, 25) runs "xdotool mousemove 40 25 sleep 0.2 click 3"; the pause
    // separates the pointer's arrival from the button press.
    desktop.client(QStringLiteral("xdotool"),
                   {QStringLiteral("mousemove"), QString::number(screenPoint.x()), QString::number(screenPoint.y()),
                    QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QString::number(button)});
}

void Type(const PrivateDesktop& desktop, const QString& text)
{
    desktop.client(QStringLiteral("xdotool"),
                   {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), text});
}

void PressKey(const PrivateDesktop& desktop, const QString& keyName)
{
    desktop.client(QStringLiteral("xdotool"), {QStringLiteral("key"), keyName});
}

QString Clipboard(const PrivateDesktop& desktop)
{
    return desktop.client(QStringLiteral("xclip"),
                          {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
}
