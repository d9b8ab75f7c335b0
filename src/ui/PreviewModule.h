// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPluginLoader>
#include <QString>

class PreviewEngine;

// The preview's module, loaded on the first call of engine() and kept until
// the program ends.
class PreviewModule
{
public:
    // The module file; empty where the program has none.
    explicit PreviewModule(QString path);
    ~PreviewModule();
    PreviewModule(const PreviewModule&) = delete;
    PreviewModule& operator=(const PreviewModule&) = delete;

    // The module installed beside the program.
    static QString installedPath();

    // The engine, loaded now where it is not yet; null where it cannot run
    // here, and whyNot() says why.
    PreviewEngine* engine();
    const QString& whyNot() const { return m_whyNot; }
    // The engine for offscreen shows alone, which need no display; null
    // where it cannot run here, and whyNotOffscreen() says why.
    PreviewEngine* offscreenEngine();
    const QString& whyNotOffscreen() const { return m_whyNotOffscreen; }

private:
    void load();

    QString m_path;
    bool m_tried = false;
    PreviewEngine* m_engine = nullptr;
    PreviewEngine* m_offscreenEngine = nullptr;
    QString m_whyNot;
    QString m_whyNotOffscreen;
    QPluginLoader m_loader;
};
