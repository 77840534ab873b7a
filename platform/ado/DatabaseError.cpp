/*
 * Carries an error's message as UTF-8 inside the standard exception, with an optional reason that
 * Detail prefers over the message.
 */
#include "ado/ADODB.h"

EDatabaseError::EDatabaseError(const QString& message, QString reason)
    : std::runtime_error(message.toStdString()), reason_(std::move(reason))
{
}

QString EDatabaseError::Message() const
{
    return QString::fromUtf8(what());
}

QString EDatabaseError::Reason() const
{
    return reason_;
}

QString EDatabaseError::Detail() const
{
    return reason_.isEmpty() ? Message() : reason_;
}
