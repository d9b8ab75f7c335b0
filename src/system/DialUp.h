// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

// A dial-up service: the names of the entries it can dial, read once, and
// one asynchronous dial at a time. A dial that fails says nothing; a dial
// that succeeds raises connected() on the user-interface thread. The
// connection this object made is hung up when it is destroyed.
class DialUp : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // At most 20 names, none empty, in the service's order; empty when the
    // service cannot be asked.
    virtual QStringList entryNames() = 0;
    // Hangs up the connection made before, if any, then starts dialling.
    virtual void dial(const QString& entryName, const QString& userName,
                      const QString& password) = 0;

Q_SIGNALS:
    void connected();
};

// Used where no dial-up service answers: there is nothing to dial.
class NoDialUp : public DialUp
{
    Q_OBJECT

public:
    using DialUp::DialUp;
    QStringList entryNames() override { return {}; }
    void dial(const QString&, const QString&, const QString&) override {}
};

// The desktop's dial-up service: NetworkManager where it answers, else none.
std::unique_ptr<DialUp> createDialUp();
