// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>

// A failure that ends the handler in which it happens and reaches the user
// in the standard error box with its message.
class Failure : public std::exception
{
public:
    explicit Failure(QString message) : m_message(std::move(message)) {}

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "Quarnel failure"; }

private:
    QString m_message;
};
