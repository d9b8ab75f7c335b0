// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

// A dial-up service: the names of the entries it can dial, read without
// waiting for the service, and one asynchronous dial at a time. A dial that
// fails says nothing; a dial that succeeds raises connected() on the
// user-interface thread. The connection this object made is hung up when it
// is destroyed.
class DialUp : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts reading the names of the entries and returns at once; they come
    // with entryNamesRead(), always later from the event loop.
    virtual void readEntryNames() = 0;
    // Hangs up the connection made before, if any, then starts dialling.
    virtual void dial(const QString& entryName, const QString& userName,
                      const QString& password) = 0;

Q_SIGNALS:
    // At most 20 names, none empty, in the service's order; empty when the
    // service cannot be asked or does not answer.
    void entryNamesRead(const QStringList& names);
    void connected();

protected:
    // Raises entryNamesRead(names) on the next turn of the event loop.
    void reportEntryNamesLater(const QStringList& names)
    {
        QMetaObject::invokeMethod(
            this, [this, names] { Q_EMIT entryNamesRead(names); }, Qt::QueuedConnection);
    }
};

// Used where no dial-up service answers: there is nothing to dial.
class NoDialUp : public DialUp
{
    Q_OBJECT

public:
    using DialUp::DialUp;
    void readEntryNames() override { reportEntryNamesLater({}); }
    void dial(const QString&, const QString&, const QString&) override {}
};
