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
    static constexpr int ParameterCount = 5;

    QString backgroundImage;
    QString effect;
    QString frameCount;
    QString frameRate;
    QString colour;
    std::array<QString, ParameterCount> parameters;
    // The slide's frame count and rate were given, by the start, a first
    // showing, the user or an opened page: showing the slide keeps both.
    bool framesGiven = false;

    // Parameter k, 1 to 5.
    QString& param(int k) { return parameters.at(std::size_t(k - 1)); }
    const QString& param(int k) const { return parameters.at(std::size_t(k - 1)); }

    // Two records are the same slide when they hold the same values.
    bool operator==(const SlideRecord& other) const
    {
        return backgroundImage == other.backgroundImage && effect == other.effect &&
               frameCount == other.frameCount && frameRate == other.frameRate &&
               colour == other.colour && parameters == other.parameters;
    }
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

// The one applet being edited: every value is text, held exactly as typed
// or set, but for the choice of the browser player.
struct AppletDocument
{
    AppletSettings settings;
    SlideTable slides;
    // The page loads the browser player, which plays it where Java does not.
    bool webPlayer = false;

    bool operator==(const AppletDocument&) const = default;
};

// The alignment words of the list's entries 0, 1 and 2, as the page carries them.
inline constexpr std::array<QStringView, 3> alignmentWords{u"left", u"right", u"center"};
// The entry of an alignment word, or -1 for none.
int alignmentIndex(QStringView word);

// The values every slide takes when the program starts.
void initialiseSlides(SlideTable& slides);

// What the editor shows when the program starts, before anything is stored.
AppletDocument startDocument();
// The message field's text at the start, offered while "No text" is checked.
inline constexpr QStringView startMessageDraft = u"place your message here";

// The values Reset All gives the slides and the applet-wide settings; the
// font and the browser player stay.
void resetDocument(AppletDocument& document);
