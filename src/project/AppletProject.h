// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

struct AppletSettings
{
    QString width = QStringLiteral("1");
    QString height = QStringLiteral("1");
    QString slideCount = QStringLiteral("1");
    QString slideRate;
    QString link;
    QString alignment;
    QString pageTitle;
    QString message;
    QString textSpeed = QStringLiteral("0");
    QString fontSize = QStringLiteral("24");
    QString fontColour = QStringLiteral("White");
    QString fontStyle = QStringLiteral("0");

    bool operator==(const AppletSettings&) const = default;
};

struct SlideRecord
{
    QString backgroundImage;
    QString effect;
    QString frameCount;
    QString frameRate;
    QString colour;
    QString param1;
    QString param2;
    QString param3;
    QString param4;
    QString param5;

    // Parameter k, 1 to 5.
    QString& param(int k);
    const QString& param(int k) const;

    bool operator==(const SlideRecord&) const = default;
};

// Slides numbered 1 to 255; slide 255 exists but is never in use, as the
// slide count stops at 254.
struct SlideTable
{
    static constexpr int Size = 255;
    std::array<SlideRecord, Size> records;

    SlideRecord& operator[](int number) { return records.at(std::size_t(number - 1)); }
    const SlideRecord& operator[](int number) const { return records.at(std::size_t(number - 1)); }

    bool operator==(const SlideTable&) const = default;
};

// The one applet being edited, with the values that live beside it for the
// run. Every value is text, held exactly as typed or set.
struct AppletProject
{
    AppletSettings settings;
    SlideTable slides;
    std::uint8_t currentSlide = 1;

    QString programDirectory;
    // Where the class files and the help page come from when the program
    // directory lacks them: the user's applet folder, then, for the help
    // page, the installed data folder. Empty where there is none.
    QString appletDirectory;
    QString installedDataDirectory;
    QString workingDirectory;
    QString previousWorkingDirectory;
    QString lastTextFile;
    bool testPending = false;
    QString pendingWebAddress;

    SlideRecord& current() { return slides[currentSlide]; }
};

// The alignment words of the list's entries 0, 1 and 2, as the page carries them.
inline constexpr std::array<QStringView, 3> alignmentWords{u"left", u"right", u"center"};
// The entry of an alignment word, or -1 for none.
int alignmentIndex(QStringView word);

// The values every slide takes when the program starts.
void initialiseSlides(AppletProject& project);

// The values Reset All gives the slides and the applet-wide settings.
void resetProject(AppletProject& project);
