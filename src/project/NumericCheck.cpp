// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/NumericCheck.h"

#include "project/IntegerConversion.h"

// Decides whether a field's text may stay, which an empty result means, or which bound replaces
// it, and words the message for the range. With 1 to 254, "300" becomes "254" and "abc" becomes
// "1"; so does "99999999999", which does not fit 32 bits and counts as no number.
std::optional<QString> correctedFieldText(const QString& text, int minimum, int maximum)
{
    if (text == QLatin1String(" ") || text.isEmpty())
        return std::nullopt;
    const std::optional<std::int32_t> value = parseInteger(text);
    if (!value || *value < minimum)
        return QString::number(minimum);
    if (*value > maximum)
        return QString::number(maximum);
    return std::nullopt;
}

QString rangeMessage(int minimum, int maximum)
{
    return QStringLiteral("You must enter a numeric value between %1 and %2")
        .arg(minimum)
        .arg(maximum);
}
