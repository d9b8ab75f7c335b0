#pragma once

#include <QString>

// The desktop's "open" request: a file path or an address handed to the
// program the user's desktop associates with it. The result is not looked at.
class Shell
{
public:
    virtual ~Shell() = default;
    virtual void open(const QString& target) = 0;
};

class DesktopShell : public Shell
{
public:
    void open(const QString& target) override;
};
